/*
 * Turns fuzzer bytes into one JSON action. pickAction draws a number for the action type, and the
 * helpers draw its fields, taking ids and names from the current state so that many actions hit
 * real records. All draws come from one provider in sequence, so adding, removing or reordering a
 * draw changes what every later byte means. Once the bytes run out, ranged draws give their lowest
 * value and coin flips give false.
 */
#include "action_picker.h"

#include "samples.h"

#include <array>
#include <string>

namespace ondaro::fuzzing {
namespace {

using Json = nlohmann::ordered_json;

// Any id of the records, or (for the value past the last) one that names nothing.
template <class Records>
std::string pickId(FuzzedDataProvider& bytes, const Records& records) {
  // The range includes its upper end, so one value past the last record stands for an id that
  // names nothing. With no records that is the only possible draw.
  const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, records.size());
  if (at < records.size()) return records[at].id;
  return bytes.ConsumeBool() ? "" : "nobody";
}

// Works like pickId, but its unmatched id is never empty.
std::string pickTeamId(FuzzedDataProvider& bytes, const AppState& state) {
  const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, state.teams.size());
  return at < state.teams.size() ? state.teams[at].id : "nobody";
}

// Mixes zero, the full range of ±10^15 paise, its two exact ends, and ordinary amounts. Draws 3
// and 4 both reach the default, so two in five are positive sums of up to 10,000,000 paise, or
// ₹1,00,000.
Json pickAmount(FuzzedDataProvider& bytes) {
  switch (bytes.ConsumeIntegralInRange(0, 4)) {
    case 0: return 0;
    case 1: return bytes.ConsumeIntegralInRange<std::int64_t>(-1'000'000'000'000'000, 1'000'000'000'000'000);
    case 2: return bytes.ConsumeBool() ? 1'000'000'000'000'000 : -1'000'000'000'000'000;
    default: return bytes.ConsumeIntegralInRange<std::int64_t>(1, 10'000'000);
  }
}

// Covers an unanswered choice as null besides the two answers.
Json pickChoice(FuzzedDataProvider& bytes) {
  switch (bytes.ConsumeIntegralInRange(0, 2)) {
    case 0: return nullptr;
    case 1: return "keep";
    default: return "reverse";
  }
}

// The value is an argument, so its bytes are consumed before the coin is flipped, even when it is
// then dropped. A dropped value leaves the field present as null, not absent.
Json optional(FuzzedDataProvider& bytes, Json value) { return bytes.ConsumeBool() ? value : Json(); }

// The prefix tells the two kinds of thread apart: "o:" goes with an order id, "c:" with a team id.
Json pickThreadKey(FuzzedDataProvider& bytes, const AppState& state) {
  if (bytes.ConsumeBool()) return "o:" + pickId(bytes, state.orders);
  return "c:" + pickTeamId(bytes, state);
}

// A name someone already goes by, or any text.
std::string pickPersonName(FuzzedDataProvider& bytes, const AppState& state) {
  // Two values lie past the members: with two members, 0 and 1 are their names, 2 is the owner's
  // and 3 is free text. Reusing names lets additions and renames collide with existing people.
  const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, state.members.size() + 1);
  if (at < state.members.size()) return state.members[at].name;
  return at == state.members.size() ? state.business.ownerName : pickText(bytes);
}

Json pickColour(FuzzedDataProvider& bytes) {
  return optional(bytes, bytes.PickValueInArray({"indigo", "clay", "sage", "stone", "charcoal", "pink"}));
}

Json pickViewer(FuzzedDataProvider& bytes, const AppState& state) {
  // One draw in four is the owner; the others go through pickId and may name nobody.
  return bytes.ConsumeIntegralInRange(0, 3) == 0 ? std::string(kOwnerViewer) : pickId(bytes, state.members);
}

}  // namespace

std::string pickText(FuzzedDataProvider& bytes) {
  // Covers empty and blank text, Devanagari, markup, a line break, great length, joined emoji and
  // direction-changing characters.
  static const std::array<std::string, 8> kTexts{
      "Dry ice", "", "   ", "कुल्फी तैयार है", "<b>bold</b> & \"quoted\"", "line\nbreak", std::string(200, 'x'),
      "😀👩‍👩‍👧‍👦₹—·…\u202e\u200f"};
  if (bytes.ConsumeBool()) return kTexts[bytes.ConsumeIntegralInRange<std::size_t>(0, kTexts.size() - 1)];
  const std::string raw = bytes.ConsumeRandomLengthString(300);
  // Dumping with the replace handler turns invalid bytes into U+FFFD where the default handler
  // would throw, and parsing the result gives back a valid string. Replacements take three bytes,
  // so the text can outgrow the 300 bytes drawn.
  return Json::parse(Json(raw).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

Json pickAction(FuzzedDataProvider& bytes, const AppState& s) {
  // The upper bound must grow with the cases: 0 to 31 have their own, and 32 falls to the default.
  // Renumbering gives saved inputs a different meaning.
  switch (bytes.ConsumeIntegralInRange(0, 32)) {
    case 0:
      // The id may be null, that of an existing order, or "o" followed by any text, so duplicates
      // occur. The due date spans the same range of milliseconds that the date labels can show.
      return {{"type", "CREATE_ORDER"},
              {"id", optional(bytes, bytes.ConsumeBool() ? pickId(bytes, s.orders) : "o" + pickText(bytes))},
              {"clientName", pickText(bytes)},
              {"title", pickText(bytes)},
              {"valuePaise", pickAmount(bytes)},
              {"due", bytes.ConsumeIntegralInRange<std::int64_t>(-8'640'000'000'000'000, 8'640'000'000'000'000)}};
    case 1:
      return {{"type", "MOVE_STAGE"},           {"orderId", pickId(bytes, s.orders)},
              {"toStageId", pickId(bytes, s.stages)}, {"reason", optional(bytes, pickText(bytes))},
              {"paymentsChoice", pickChoice(bytes)},  {"billRef", optional(bytes, pickText(bytes))}};
    case 2:
      return {{"type", "CANCEL_ORDER"},
              {"orderId", pickId(bytes, s.orders)},
              {"reason", pickText(bytes)},
              {"paymentsChoice", pickChoice(bytes)}};
    case 3:
      return {{"type", "MARK_BILLED"}, {"orderId", pickId(bytes, s.orders)}, {"billRef", optional(bytes, pickText(bytes))}};
    case 4:
      return {{"type", "RECORD_PAYMENT"},
              {"orderId", pickId(bytes, s.orders)},
              {"amountPaise", pickAmount(bytes)},
              {"method", bytes.PickValueInArray({"UPI", "Cash", "Bank", "Other"})},
              {"note", optional(bytes, pickText(bytes))}};
    case 5: return {{"type", "SETTLE"}, {"orderId", pickId(bytes, s.orders)}};
    case 6:
      return {{"type", "SEND_MESSAGE"},
              {"orderId", pickId(bytes, s.orders)},
              {"kind", bytes.PickValueInArray({"text", "photo", "stage", "money"})},
              {"text", pickText(bytes)}};
    case 7:
      return {{"type", "ADD_REQUEST"},
              {"text", pickText(bytes)},
              {"detail", optional(bytes, pickText(bytes))},
              {"amountPaise", optional(bytes, pickAmount(bytes))},
              {"urgent", bytes.ConsumeBool()},
              {"orderId", optional(bytes, pickId(bytes, s.orders))}};
    case 8: return {{"type", "RESOLVE_REQUEST"}, {"id", pickId(bytes, s.requests)}, {"approve", bytes.ConsumeBool()}};
    case 9:
      return {{"type", "RECORD_REQUEST_EXPENSE"}, {"id", pickId(bytes, s.requests)}, {"skip", bytes.ConsumeBool()}};
    case 10:
      return {{"type", "ADD_EXPENSE"},
              {"label", pickText(bytes)},
              {"amountPaise", pickAmount(bytes)},
              {"teamId", optional(bytes, pickTeamId(bytes, s))}};
    case 11: return {{"type", "SEND_CHANNEL"}, {"teamId", pickTeamId(bytes, s)}, {"text", pickText(bytes)}};
    case 12: {
      // Starts as an array so that a count of zero sends an empty list, not null. The same team
      // can be drawn more than once.
      Json teamIds = Json::array();
      for (int n = bytes.ConsumeIntegralInRange(0, 4); n > 0; --n) teamIds.push_back(pickTeamId(bytes, s));
      return {{"type", "BROADCAST"}, {"text", pickText(bytes)}, {"teamIds", teamIds}};
    }
    case 13: return {{"type", "STAGE_ADD"}, {"name", pickText(bytes)}, {"afterId", pickId(bytes, s.stages)}};
    case 14: return {{"type", "STAGE_RENAME"}, {"id", pickId(bytes, s.stages)}, {"name", pickText(bytes)}};
    case 15:
      // Half the draws are a single step either way; the rest are any 64-bit integer, to reach
      // extreme distances.
      return {{"type", "STAGE_MOVE"},
              {"id", pickId(bytes, s.stages)},
              {"dir", bytes.ConsumeBool() ? bytes.PickValueInArray({-1, 1})
                                          : bytes.ConsumeIntegral<std::int64_t>()}};
    case 16: return {{"type", "STAGE_DELETE"}, {"id", pickId(bytes, s.stages)}};
    case 17:
      return {{"type", "STAGE_TEAM"}, {"id", pickId(bytes, s.stages)}, {"teamId", optional(bytes, pickTeamId(bytes, s))}};
    // Later actions in a run are then applied to a state that may have a different viewer.
    case 18: return {{"type", "SET_VIEWER"}, {"id", pickViewer(bytes, s)}};
    case 19: return {{"type", "SET_SEEN"}, {"key", pickThreadKey(bytes, s)}};
    case 20: return {{"type", "DISMISS_TOAST"}};
    case 21: return {{"type", "BUSINESS_RENAME"}, {"name", pickText(bytes)}};
    case 22: return {{"type", "BUSINESS_CITY"}, {"city", pickText(bytes)}};
    case 23: return {{"type", "OWNER_RENAME"}, {"name", pickPersonName(bytes, s)}};
    case 24: return {{"type", "TEAM_ADD"}, {"name", pickText(bytes)}, {"colour", pickColour(bytes)}};
    case 25: return {{"type", "TEAM_RENAME"}, {"id", pickTeamId(bytes, s)}, {"name", pickText(bytes)}};
    case 26: return {{"type", "TEAM_DELETE"}, {"id", pickTeamId(bytes, s)}};
    case 27:
      return {{"type", "MEMBER_ADD"},
              {"name", pickPersonName(bytes, s)},
              {"role", optional(bytes, pickText(bytes))},
              {"teamId", pickTeamId(bytes, s)}};
    case 28: return {{"type", "MEMBER_JOIN"}, {"id", pickId(bytes, s.members)}};
    case 29: return {{"type", "MEMBER_TEAM"}, {"id", pickId(bytes, s.members)}, {"teamId", pickTeamId(bytes, s)}};
    case 30: return {{"type", "MEMBER_RENAME"}, {"id", pickId(bytes, s.members)}, {"name", pickPersonName(bytes, s)}};
    case 31: return {{"type", "MEMBER_DELETE"}, {"id", pickId(bytes, s.members)}};
    default: {
      const int which = bytes.ConsumeIntegralInRange(0, 2);
      // The chosen sample is copied into the action, so the shared dataset stays untouched. The
      // third choice sends an empty object as the dataset.
      return {{"type", "RESET"}, {"json", which == 0 ? kulfiDataset() : which == 1 ? tiffinDataset() : Json::object()}};
    }
  }
}

}  // namespace ondaro::fuzzing
