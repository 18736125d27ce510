/*
 * Pins down the initials and colours given to a name and the tone given to a stage's stamp. Names
 * go straight through avatarLook, whose result is read field by field; stamps are written by a
 * JsonWriter and parsed back, so that test checks the JSON text itself. The tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/records.h"
#include "views/avatar.h"
#include "views/stage_stamp.h"

namespace ondaro {
namespace {

// The name is optional so that a missing name is a case of its own, apart from any text.
struct AvatarCase {
  std::optional<std::string> name;
  std::string initials;
  std::string background;
  std::string color;
};

TEST(AvatarViewTest, InitialsAndColourPairFollowTheNameAlone) {
  const AvatarCase cases[] = {
      {std::nullopt, "?", "#e8e6e3", "#4a463f"},
      {"", "?", "#e8e6e3", "#4a463f"},
      {"Matka Kulfi House", "MK", "#f7efea", "#a25b39"},
      {"Annapurna Tiffins", "AT", "#eef4ef", "#4f7758"},
      {"Meera", "M", "#f1f0fb", "#5a63c4"},
      {"Suresh", "S", "#d5d2ce", "#26241f"},
      // Leading white space starts an empty word, which gives no letter.
      {"  leading space", "LS", "#d5d2ce", "#26241f"},
      {"Meera\u00a0Joshi", "MJ", "#d5d2ce", "#26241f"},
      {"   ", "", "#f7efea", "#a25b39"},
      {"\u00e9mile zola", "\u00c9Z", "#f7efea", "#a25b39"},
      {"\u0438\u0440\u0438\u043d\u0430", "\u0418", "#f1f0fb", "#5a63c4"},
      {"\u092e\u0940\u0930\u093e", "\u092e", "#f7efea", "#a25b39"},
      {"\u1ea1nh tr\u1ea7n", "\u1ea0T", "#d5d2ce", "#26241f"},
      // Outside the Basic Multilingual Plane a character weighs its first UTF-16 unit
      // and stays whole in the initials.
      {"\U0001F600 Smile", "\U0001F600S", "#f1f0fb", "#5a63c4"},
      {"<img src=x onerror=alert(1)>", "<S", "#d5d2ce", "#26241f"},
  };
  for (const auto& c : cases) {
    // The view points into `cases`, which outlives the call, so no text is copied.
    const auto name = c.name ? std::optional<std::string_view>(*c.name) : std::nullopt;
    const AvatarLook look = avatarLook(name);
    const std::string shown = c.name ? "\"" + *c.name + "\"" : "a missing name";
    EXPECT_EQ(look.initials, c.initials) << shown;
    EXPECT_EQ(look.background, c.background) << shown;
    EXPECT_EQ(look.color, c.color) << shown;
  }
}

// The two bad bytes come out as one U+FFFD, not two, and the second word still gives its capital
// N.
TEST(AvatarViewTest, BrokenUtf8StillGivesInitialsAndAColour) {
  const AvatarLook look = avatarLook(std::string_view("\xff\xfe name"));
  EXPECT_EQ(look.initials, "\uFFFDN");
  EXPECT_FALSE(look.background.empty());
}

// A stage without a lock takes the accent tone; the stage's name does not matter, being "Making"
// throughout.
TEST(AvatarViewTest, StageStampToneFollowsTheLock) {
  const std::pair<std::optional<StageLock>, const char*> cases[] = {
      {StageLock::New, "mute"},   {StageLock::Delivered, "ok"}, {StageLock::Billed, "due"},
      {StageLock::Paid, "ok"},    {std::nullopt, "accent"},
  };
  for (const auto& [lock, tone] : cases) {
    JsonWriter out;
    writeStageStamp(out, Stage{"s1", "Making", lock});
    const auto stamp = nlohmann::json::parse(out.text());
    EXPECT_EQ(stamp["tone"], tone);
    EXPECT_EQ(stamp["text"], "Making");
  }
}

}  // namespace
}  // namespace ondaro
