// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/output_forms.h"

namespace quorvel::io {

namespace {

// Texts is any range of std::string, and each one becomes a JSON string of a single array.
template <class Texts>
void WriteTexts(JsonWriter& json, const Texts& texts) {
  json.BeginArray();
  for (const std::string& text : texts) json.String(text);
  json.EndArray();
}

}  // namespace

void WriteWindowMembers(JsonWriter& json, const WindowState& state) {
  json.Member("grid");
  json.BeginArray(Spread::Lines);
  // Each grid row is an array of its own, and the Lines spread puts each row on its own line.
  for (const auto& row : state.grid) WriteTexts(json, row);
  json.EndArray();
  json.Member("counts");
  WriteTexts(json, state.counts);
  // This writes one member with a text value, so the seven text members below each take one line.
  const auto text = [&json](std::string_view name, const std::string& value) {
    json.Member(name);
    json.String(value);
  };
  text("all_hauls", state.allHauls);
  text("mean", state.mean);
  text("variance", state.variance);
  text("total_caught", state.totalCaught);
  text("hauls_with_catches", state.haulsWithCatches);
  text("trials_label", state.trialsLabel);
  text("test_label", state.testLabel);
  json.Member("over_200_warning");
  json.Bool(state.over200Warning);
  json.Member("catches_exceed_hauls_warning");
  json.Bool(state.catchesExceedHaulsWarning);
  json.Member("errors");
  WriteTexts(json, state.errors);
}

std::string JsonForm(const WindowState& state, const LaterMembers& laterMembers) {
  JsonWriter json(JsonLayout::Pretty);
  json.BeginObject(Spread::Lines);
  WriteWindowMembers(json, state);
  // When laterMembers is set, it adds members after the window members inside the same object.
  // When it is empty, the object holds the window members only.
  if (laterMembers) laterMembers(json);
  json.EndObject();
  // The form ends with a newline.
  return json.Take() + "\n";
}

}  // namespace quorvel::io
