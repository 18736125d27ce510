/*
 * Checks the JSON writer by parsing its output with a separate parser and comparing values, so
 * spacing and the style of escapes are free to vary. Objects and arrays are scopes over one shared
 * writer and are finished when they are destroyed, so each test lets its scopes end before it
 * reads the text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "views/json_writer.h"

namespace ondaro {
namespace {

using Json = nlohmann::json;

// Whatever people type reaches the page as the same text, and nothing in it can end a
// string or open a field.
TEST(JsonWriterTest, TextsReadBackAsTheyWereHeld) {
  // The text with a nul needs its explicit length of 12 (four characters, the nul, seven more),
  // because a plain literal would stop at the nul.
  const std::string texts[] = {
      "plain",
      "",
      R"(a "quoted" \ back\slash)",
      "\"},\"injected\":{\"",
      std::string("nul \0 inside", 12),
      "tab\tnew\nline\rcarriage\x01\x1f",
      "₹1,250 · “done” — ok…",
      "\u202eevil\u2066 \u2028 line",
      "</script><script>alert(1)</script>",
      "😀 and 𝄞",
  };
  for (const std::string& text : texts) {
    JsonWriter out;
    // The temporary object ends with this statement, which completes the JSON before text() is
    // read below.
    JsonObject(out).field("text", text);
    const Json read = Json::parse(out.text());
    // A quote left unescaped could let "injected" in as a second member, so the count is checked
    // as well as the value.
    ASSERT_EQ(read.size(), 1u) << out.text();
    EXPECT_EQ(read["text"], text) << out.text();
  }
}

TEST(JsonWriterTest, NumbersFlagsAndAbsentValues) {
  JsonWriter out;
  {
    JsonObject object(out);
    object.field("most", std::numeric_limits<std::uint64_t>::max())
        .field("least", std::numeric_limits<std::int64_t>::min())
        .field("count", std::size_t{3})
        .field("minus", -7)
        .field("half", 42.5)
        .field("infinite", std::numeric_limits<double>::infinity())
        .field("nan", std::numeric_limits<double>::quiet_NaN())
        .field("yes", true)
        .field("no", false)
        .field("none", nullptr)
        .field("absent", std::optional<std::string>())
        .field("present", std::optional<std::string>("x"));
  }
  const Json read = Json::parse(out.text());
  // The largest value, 18446744073709551615, has no exact double, so a detour through floating
  // point would show here.
  EXPECT_EQ(read["most"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(read["least"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(read["count"], 3);
  EXPECT_EQ(read["minus"], -7);
  EXPECT_EQ(read["half"], 42.5);
  EXPECT_TRUE(read["infinite"].is_null());
  EXPECT_TRUE(read["nan"].is_null());
  EXPECT_EQ(read["yes"], true);
  EXPECT_EQ(read["no"], false);
  EXPECT_TRUE(read["none"].is_null());
  EXPECT_TRUE(read["absent"].is_null());
  EXPECT_EQ(read["present"], "x");
}

// Scopes close in order, and a piece written before is spliced in as one value.
TEST(JsonWriterTest, NestedScopesAndRememberedPieces) {
  JsonWriter piece;
  JsonObject(piece).field("kept", 1);
  const std::string kept(piece.text());

  JsonWriter out;
  {
    JsonObject view(out);
    {
      JsonArray rows(view.key("rows"));
      rows.add("a").add(2);
      JsonObject(rows.out()).field("inner", true);
      // An array closed with nothing added must still leave [] as one element between its
      // neighbours.
      JsonArray(rows.out());
      rows.out().raw(kept);
    }
    view.field("after", "x");
  }
  EXPECT_EQ(Json::parse(out.text()), Json::parse(R"({"rows": ["a", 2, {"inner": true}, [], {"kept": 1}], "after": "x"})"));
}

}  // namespace
}  // namespace ondaro
