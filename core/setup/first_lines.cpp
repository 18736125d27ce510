/*
 * Builds a fixed catalogue of starting stage lines and finds one by its key. The catalogue is made
 * on the first call to firstLines and kept until the program ends, so references and pointers into
 * it stay good. Callers copy the stages and teams out of it into a state of their own.
 */
#include "setup/first_lines.h"

namespace ondaro {
namespace {

// The lock marks the stage as an anchor, which stageWithLock can find whatever its id or name.
Stage anchor(const char* id, const char* name, StageLock lock) { return Stage{id, name, lock}; }
Stage stage(const char* id, const char* name) { return Stage{id, name, std::nullopt}; }
Team team(const char* id, const char* name, std::vector<Id> stageIds) { return Team{id, name, std::move(stageIds)}; }

// The samples' own lines and teams, without their people: a new owner invites their own.
std::vector<FirstLine> buildLines() {
  // Shared by the lines below, each of which gets its own copy.
  const Stage newStage = anchor("new", "New", StageLock::New);
  const Stage confirmed = stage("confirmed", "Confirmed");
  const Stage delivered = anchor("delivered", "Delivered", StageLock::Delivered);
  const Stage billed = anchor("billed", "Billed", StageLock::Billed);
  const Stage paid = anchor("paid", "Paid", StageLock::Paid);
  // Team stage ids must match ids in the same line, since teams refer to stages by id alone. No
  // team lists new, so it falls to the owner in each line; in tiffin so does confirmed, which in
  // kulfi is the kitchen's.
  return {
      {"basic", "Just the basics", {newStage, confirmed, delivered, billed, paid}, {}},
      {"kulfi",
       "Like Matka Kulfi House",
       {newStage, confirmed, stage("making", "Making"), stage("ready", "Ready"), delivered, billed, paid},
       {team("kitchen", "Kitchen", {"confirmed", "making", "ready"}), team("delivery", "Delivery", {"delivered"}),
        team("accounts", "Accounts", {"billed", "paid"})}},
      {"tiffin",
       "Like Annapurna Tiffins",
       {newStage, confirmed, stage("cooking", "Cooking"), stage("packed", "Packed"),
        stage("outfordelivery", "Out for delivery"), delivered, billed, paid},
       {team("kitchen", "Kitchen", {"cooking", "packed"}), team("riders", "Riders", {"outfordelivery", "delivered"}),
        team("office", "Office", {"billed", "paid"})}},
  };
}

}  // namespace

const std::vector<FirstLine>& firstLines() {
  static const std::vector<FirstLine> lines = buildLines();
  return lines;
}

// The match is exact, case included: "basic" is found, "Basic" gives null.
const FirstLine* firstLineNamed(std::string_view key) {
  for (const FirstLine& line : firstLines()) {
    if (line.key == key) return &line;
  }
  return nullptr;
}

}  // namespace ondaro
