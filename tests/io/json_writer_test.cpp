// SPDX-License-Identifier: GPL-3.0-or-later
// JSON written value by value: escapes, the two layouts, nesting, null.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <limits>
#include <string>

#include "io/json_lines.h"
#include "io/json_writer.h"

namespace quorvel::io {
namespace {

// This parses with Qt's QJsonDocument. A parse error is recorded as a test failure naming the
// error and the text, but the document is still returned, so the checks that use it still run.
QJsonDocument Parsed(const std::string& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " in " << json;
  return document;
}

// Each byte is cast to unsigned char so that UTF-8 bytes of 0x80 and above don't read as negative
// and get counted as control characters.
bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

TEST(JsonWriter, EscapesEveryControlCharacterQuoteAndBackslash) {
  const char* const escapes[0x20] = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f",
  };
  // Each control character sits between 'a' and 'b', so a stray or missing byte around the escape
  // shows. The result is then put in an array and parsed back, to check that it decodes to the
  // same three bytes.
  for (int c = 0; c < 0x20; ++c) {
    JsonWriter json(JsonLayout::OneLine);
    const std::string text = "a" + std::string(1, static_cast<char>(c)) + "b";
    json.String(text);
    const std::string written = json.Take();
    EXPECT_EQ(written, "\"a" + std::string(escapes[c]) + "b\"") << "character " << c;
    EXPECT_EQ(Parsed("[" + written + "]").array().at(0).toString().toStdString(), text) << "character " << c;
  }
  // Member names go through the same escaping as string values. Bytes of 0x7F and above are
  // written unchanged.
  JsonWriter json(JsonLayout::OneLine);
  json.BeginObject();
  json.Member("say \"x\"\n");
  json.String("back\\slash, \"quoted\", caf\xC3\xA9, \x7F");
  json.EndObject();
  EXPECT_EQ(json.Take(), "{\"say \\\"x\\\"\\n\": \"back\\\\slash, \\\"quoted\\\", caf\xC3\xA9, \x7F\"}")
      << "names are strings too; UTF-8 and DEL stand as they are";
}

// The same values in both layouts: every container kind, nested, empty.
void WriteSample(JsonWriter& json) {
  // Lines puts each item on its own line, indented by nesting. A container with no spread stays on
  // one line. Wrapped keeps the first item beside the bracket, starts each later item on a new
  // indented line, and closes right after the last item.
  json.BeginObject(Spread::Lines);
  json.Member("grid");
  json.BeginArray(Spread::Lines);
  // These inner arrays have no spread, so even in the Pretty layout they stay on one line, as
  // ["a", " b "] and [].
  json.BeginArray();
  json.String("a");
  json.String(" b ");
  json.EndArray();
  json.BeginArray();
  json.EndArray();
  json.EndArray();
  json.Member("nothing");
  json.Null();
  json.Member("cells");
  json.BeginArray(Spread::Wrapped);
  // Reals are written in their shortest round-trip form: 1.0 becomes 1, and 0.1 + 0.2 becomes
  // 0.30000000000000004.
  for (const double x : {1.0, 2.5, 0.1 + 0.2}) {
    json.BeginObject();
    json.Member("x");
    json.Real(x);
    json.EndObject();
  }
  json.EndArray();
  json.Member("target");
  json.BeginObject();
  json.Member("value");
  // Verbatim text is written as given. This number has more digits than a double can hold, and it
  // keeps every one of them.
  json.Verbatim("50.000000000000000001");
  json.Member("results");
  // A Wrapped array still breaks its line inside an object written on one line, giving "results":
  // [true, and then false on the next line, indented four spaces.
  json.BeginArray(Spread::Wrapped);
  json.Bool(true);
  json.Bool(false);
  json.EndArray();
  json.EndObject();
  json.Member("inner");
  // Lines nested inside Lines indents two more spaces per level: "deep" at four and -7 at six.
  json.BeginObject(Spread::Lines);
  json.Member("deep");
  json.BeginArray(Spread::Lines);
  json.Integer(-7);
  json.EndArray();
  json.EndObject();
  json.Member("empty_object");
  // Empty containers come out as {} and [] with no line break, whatever their spread.
  json.BeginObject(Spread::Lines);
  json.EndObject();
  json.Member("empty_list");
  json.BeginArray(Spread::Wrapped);
  json.EndArray();
  json.EndObject();
}

TEST(JsonWriter, PrettyLayoutPlacesEachContainerAsItsSpreadSays) {
  JsonWriter json(JsonLayout::Pretty);
  WriteSample(json);
  // Take returns the whole text. Nothing follows the closing brace, not even a newline.
  EXPECT_EQ(json.Take(),
            "{\n"
            "  \"grid\": [\n"
            "    [\"a\", \" b \"],\n"
            "    []\n"
            "  ],\n"
            "  \"nothing\": null,\n"
            "  \"cells\": [{\"x\": 1},\n"
            "    {\"x\": 2.5},\n"
            "    {\"x\": 0.30000000000000004}],\n"
            "  \"target\": {\"value\": 50.000000000000000001, \"results\": [true,\n"
            "    false]},\n"
            "  \"inner\": {\n"
            "    \"deep\": [\n"
            "      -7\n"
            "    ]\n"
            "  },\n"
            "  \"empty_object\": {},\n"
            "  \"empty_list\": []\n"
            "}");
}

TEST(JsonWriter, OneLineLayoutIsThePrettyOneWithoutItsLineBreaks) {
  JsonWriter pretty(JsonLayout::Pretty);
  WriteSample(pretty);
  JsonWriter oneLine(JsonLayout::OneLine);
  WriteSample(oneLine);
  const std::string line = oneLine.Take();
  EXPECT_EQ(line,
            "{\"grid\": [[\"a\", \" b \"], []], \"nothing\": null, \"cells\": [{\"x\": 1}, {\"x\": 2.5}, "
            "{\"x\": 0.30000000000000004}], \"target\": {\"value\": 50.000000000000000001, \"results\": [true, "
            "false]}, \"inner\": {\"deep\": [-7]}, \"empty_object\": {}, \"empty_list\": []}");
  // Folding the Pretty text with OneLineJson gives exactly the OneLine writer's bytes. So the two
  // layouts differ only in the whitespace at line breaks.
  EXPECT_EQ(line, OneLineJson(pretty.Take()));
  EXPECT_TRUE(Parsed(line).isObject());
}

TEST(JsonWriter, NumbersAndNulls) {
  JsonWriter json(JsonLayout::OneLine);
  json.BeginArray();
  // 17.0 is written as 17 and 1e-5 as 1e-05. Infinity, NaN and an empty optional are all written
  // as null, and the lowest int64 is written in full.
  json.Real(17.0);
  json.Real(-0.5);
  json.Real(1e-5);
  json.Real(std::numeric_limits<double>::infinity());
  json.Real(std::numeric_limits<double>::quiet_NaN());
  json.RealOrNull(std::nullopt);
  json.RealOrNull(80.615);
  json.Integer(std::numeric_limits<std::int64_t>::min());
  json.IntegerOrNull(std::nullopt);
  json.IntegerOrNull(802);
  json.EndArray();
  const std::string written = json.Take();
  EXPECT_EQ(written, "[17, -0.5, 1e-05, null, null, null, 80.615, -9223372036854775808, null, 802]")
      << "JSON has no infinity or NaN";
  // The nulls still count as elements, so the parsed array has ten entries.
  EXPECT_EQ(Parsed(written).array().size(), 10);
}

TEST(JsonWriter, VerbatimValuesKeepTheirTextAndLoseTheirControlCharacters) {
  const struct {
    const char* name;
    std::string json;
    std::string written;
  } cases[] = {
      {"number", "50.000000000000000001", "50.000000000000000001"},
      {"object as a line gave it", R"({"n": 4, "m": [1, 2]})", R"({"n": 4, "m": [1, 2]})"},
      {"raw control characters in a string", std::string("\"a\x01\tb\""), R"("a\u0001\tb")"},
      {"escaped quote and backslash stay", R"(["x\"\u0001\\", "\u0069d"])", R"(["x\"\u0001\\", "\u0069d"])"},
      {"a raw line end after an escaped backslash", "\"\\\\\n\"", R"("\\\n")"},
  };
  for (const auto& c : cases) {
    JsonWriter json(JsonLayout::OneLine);
    json.BeginObject();
    json.Member("id");
    json.Verbatim(c.json);
    json.EndObject();
    const std::string written = json.Take();
    EXPECT_EQ(written, "{\"id\": " + c.written + "}") << c.name;
    // Every case must leave no raw byte below 0x20 and must still parse as a JSON object.
    EXPECT_FALSE(HasControlCharacter(written)) << c.name;
    EXPECT_TRUE(Parsed(written).isObject()) << c.name;
  }
}

}  // namespace
}  // namespace quorvel::io
