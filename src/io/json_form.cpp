// SPDX-License-Identifier: GPL-3.0-or-later
// Written by hand rather than through QJsonObject, which would sort the
// members by name.

#include "io/output_forms.h"

namespace quorvel::io {

std::string JsonString(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      default:
        if (byte < 0x20) {
          json += "\\u00";
          json += Hex[byte >> 4];
          json += Hex[byte & 0xF];
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

namespace {

template <class Texts>
std::string JsonArray(const Texts& texts) {
  std::string json = "[";
  bool first = true;
  for (const std::string& text : texts) {
    if (!first) json += ", ";
    json += JsonString(text);
    first = false;
  }
  return json + "]";
}

}  // namespace

std::string JsonForm(const WindowState& state, std::string_view laterMembers) {
  std::string json = "{\n  \"grid\": [\n";
  for (int row = 0; row < GridSize; ++row) {
    json += "    " + JsonArray(state.grid[row]) + (row + 1 < GridSize ? ",\n" : "\n");
  }
  json += "  ],\n";
  auto member = [&json](std::string_view name, const std::string& value, bool last = false) {
    json += "  " + JsonString(name) + ": " + value + (last ? "\n" : ",\n");
  };
  member("counts", JsonArray(state.counts));
  member("all_hauls", JsonString(state.allHauls));
  member("mean", JsonString(state.mean));
  member("variance", JsonString(state.variance));
  member("total_caught", JsonString(state.totalCaught));
  member("hauls_with_catches", JsonString(state.haulsWithCatches));
  member("trials_label", JsonString(state.trialsLabel));
  member("test_label", JsonString(state.testLabel));
  member("over_200_warning", state.over200Warning ? "true" : "false");
  member("catches_exceed_hauls_warning", state.catchesExceedHaulsWarning ? "true" : "false");
  member("errors", JsonArray(state.errors), laterMembers.empty());
  return json + std::string(laterMembers) + "}\n";
}

}  // namespace quorvel::io
