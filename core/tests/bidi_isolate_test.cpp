#include <gtest/gtest.h>

#include "views/bidi_isolate.h"
#include "views/handoff_text.h"

namespace ondaro {
namespace {

constexpr const char* kOpen = "\u2068";
constexpr const char* kClose = "\u2069";

std::string wrap(const std::string& text, int opens = 1, int closes = 1) {
  std::string wrapped;
  for (int i = 0; i < opens; ++i) wrapped += kOpen;
  wrapped += text;
  for (int i = 0; i < closes; ++i) wrapped += kClose;
  return wrapped;
}

TEST(BidiIsolateTest, OnlyTextThatCanTurnTheLineIsWrapped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Hotel Sahyadri Grand", "Hotel Sahyadri Grand"},
      {"", ""},
      {"Kulfi 🍦 <img src=x onerror=alert(1)>", "Kulfi 🍦 <img src=x onerror=alert(1)>"},
      {"\u202Eevil", wrap("\u202Eevil")},              // right-to-left override
      {"מלון", wrap("מלון")},                          // a Hebrew name
      {"فندق", wrap("فندق")},                          // an Arabic name
      {"a\u2067b", wrap("a\u2067b", 1, 2)},            // an isolate the text leaves open is closed
      {"\u2069\u202Eb", wrap("\u2069\u202Eb", 2, 1)},  // a stray pop mark closes an isolate of its own
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(isolated(text), shown) << text;
}

TEST(BidiIsolateTest, HandoffLinesIsolateTheStageAndTheReason) {
  EXPECT_EQ(handoffText("Moved back to \u202EMaking — QC failed"), "back to " + wrap("\u202EMaking") + " · QC failed");
  EXPECT_EQ(handoffText("Moved to Ready\u202E"), "handed to " + wrap("Ready\u202E"));
}

}  // namespace
}  // namespace ondaro
