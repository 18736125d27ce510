#include <gtest/gtest.h>

#include "views/handoff_text.h"

namespace ondaro {
namespace {

TEST(HandoffTextTest, ShortFormsOfStageAndMoneyLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"Moved to Ready", "handed to Ready"},
      {"Moved back to Making — QC failed", "back to Making · QC failed"},
      // Only the first dash ends the stage name; the reason keeps its own.
      {"Moved back to Making — QC failed — remake batch", "back to Making · QC failed — remake batch"},
      {"Moved back to Making", "Moved back to Making"},
      {"Order cancelled — client postponed", "cancelled · client postponed"},
      // Each rewrite needs something after its fixed words.
      {"Moved to ", "Moved to "},
      {"Order cancelled — ", "Order cancelled — "},
      {"Moved back to ", "Moved back to "},
      {"Order created", "Order created"},
      {"Request R1 approved", "Request R1 approved"},
      {"Marked billed — ₹7,200 · MKH/041", "Marked billed — ₹7,200 · MKH/041"},
      {"Payment recorded — ₹4,000 · UPI", "Payment recorded — ₹4,000 · UPI"},
      {"moved to Ready", "moved to Ready"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(handoffText(stored), shown) << stored;
}

}  // namespace
}  // namespace ondaro
