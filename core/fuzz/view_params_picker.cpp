/*
 * Builds one parameter object for the screens out of the fuzzer's bytes, mixing values that fit
 * the current state with ones that are malformed, out of range or of the wrong type.
 * pickViewParams assembles the object, and the small helpers above it each draw one kind of value
 * from the same provider. Since every draw uses up shared bytes, the order of the calls decides
 * what a given input means.
 */
#include "view_params_picker.h"

#include <cstdio>

#include "action_picker.h"

namespace ondaro::fuzzing {
namespace {

using Json = ViewParams;

// The upper bound is inclusive, so one draw past the last index stands for an id that may name
// nothing. With three records, 0 to 2 give their ids and 3 gives a picked text; with an empty list
// the text is the only outcome, and no element is touched.
template <class Records>
std::string anyId(FuzzedDataProvider& bytes, const Records& records) {
  const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, records.size());
  return at < records.size() ? records[at].id : pickText(bytes);
}

std::string chip(FuzzedDataProvider& bytes, const AppState& state) {
  // Two values beyond the stages stand for the fixed chips: with four stages, 4 is All and 5 is
  // Needs reply.
  const auto at = bytes.ConsumeIntegralInRange<std::size_t>(0, state.stages.size() + 1);
  if (at < state.stages.size()) return state.stages[at].id;
  return at == state.stages.size() ? "All" : "Needs reply";
}

std::string path(FuzzedDataProvider& bytes, const AppState& state) {
  // Values 5 to 7 share the default, so three of the eight choices are free text that need not
  // look like a path.
  switch (bytes.ConsumeIntegralInRange(0, 7)) {
    case 0: return "/";
    case 1: return "/order/" + anyId(bytes, state.orders);
    case 2: return "/teams/" + anyId(bytes, state.teams);
    case 3: return "/teams";
    case 4: return bytes.PickValueInArray({"/books", "/clients", "/workflow", "/requests", "/business"});
    default: return pickText(bytes);
  }
}

// Covers what a count might wrongly be, a negative, a huge unsigned number or a fraction, besides
// a plain 0 to 50.
Json count(FuzzedDataProvider& bytes) {
  switch (bytes.ConsumeIntegralInRange(0, 3)) {
    case 0: return -1;
    case 1: return bytes.ConsumeIntegral<std::uint64_t>();
    case 2: return 2.5;
    default: return bytes.ConsumeIntegralInRange(0, 50);
  }
}

// Months 0 and 13 and days 0 and 32 lie just outside the calendar on purpose, and nothing is
// padded with zeros, so 2025-3-7 can come out as well.
std::string day(FuzzedDataProvider& bytes) {
  if (bytes.ConsumeBool()) return pickText(bytes);
  return std::to_string(bytes.ConsumeIntegralInRange(1900, 2200)) + "-" + std::to_string(bytes.ConsumeIntegralInRange(0, 13)) +
         "-" + std::to_string(bytes.ConsumeIntegralInRange(0, 32));
}

// A date as a date input writes it, mostly a real one around the samples' dates so that
// ranges hold records, now and then empty, broken or impossible.
std::string isoDay(FuzzedDataProvider& bytes) {
  switch (bytes.ConsumeIntegralInRange(0, 5)) {
    case 0: return "";
    case 1: return day(bytes);
    case 2: return bytes.PickValueInArray({"2025-02-30", "2025-13-01", "1 Dec 2025", "2025-12-1", "９９９９-01-01"});
    // Days stop at 28 so that the date exists in whichever month is drawn. The text takes ten
    // characters and the terminator, which fills the buffer exactly.
    default: {
      char text[11];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", bytes.ConsumeIntegralInRange(2025, 2026),
                    bytes.ConsumeIntegralInRange(1, 12), bytes.ConsumeIntegralInRange(1, 28));
      return text;
    }
  }
}

Json connection(FuzzedDataProvider& bytes) {
  if (bytes.ConsumeBool()) return pickText(bytes);
  return bytes.PickValueInArray({"connecting", "connected", "offline"});
}

// Up to three entries. A well-formed one is an object whose two ids are drawn separately, so they
// may be equal or name nothing; the others are a bare text or the array [7], which have no from or
// to at all.
Json movedIds(FuzzedDataProvider& bytes, const AppState& state) {
  Json moved = Json::array();
  for (int n = bytes.ConsumeIntegralInRange(0, 3); n > 0; --n) {
    if (bytes.ConsumeBool()) {
      moved.push_back({{"from", anyId(bytes, state.orders)}, {"to", anyId(bytes, state.orders)}});
    } else {
      moved.push_back(bytes.ConsumeBool() ? Json(pickText(bytes)) : Json::array({7}));
    }
  }
  return moved;
}

std::string rupees(FuzzedDataProvider& bytes) {
  if (bytes.ConsumeBool()) return pickText(bytes);
  return bytes.PickValueInArray({"", "0", "1,200.50", "99999999999999999999", "-5", "1.234", "₹ 4,000"});
}

}  // namespace

// The limits are drawn before the rest, so their number shifts the bytes that all later members
// get. Once the bytes run out, FuzzedDataProvider answers with the lowest value of a range, the
// first entry of an array or false, so even an empty input yields a complete object.
Json pickViewParams(FuzzedDataProvider& bytes, const AppState& state) {
  Json limits = Json::array();
  for (int n = bytes.ConsumeIntegralInRange(0, 6); n > 0; --n) limits.push_back(count(bytes));
  // Braced lists are evaluated left to right, so members draw in the order written; adding or
  // moving one changes what saved inputs produce for those after it. Some members switch type
  // deliberately, such as a number for current or a 7 among the ids of leftOut.
  return {{"orderId", anyId(bytes, state.orders)},
          {"openId", anyId(bytes, state.orders)},
          {"teamId", anyId(bytes, state.teams)},
          {"selectedTeamId", anyId(bytes, state.teams)},
          {"targetStageId", anyId(bytes, state.stages)},
          {"chip", chip(bytes, state)},
          {"mode", bytes.PickValueInArray({"inbox", "board", "today", "calendar", "other"})},
          {"period", bytes.PickValueInArray({"Week", "Month", "Year"})},
          {"path", path(bytes, state)},
          {"day", day(bytes)},
          {"due", day(bytes)},
          {"text", pickText(bytes)},
          // Also as the host tells of a session the server ended.
          {"reason", bytes.ConsumeBool() ? pickText(bytes) : "Signed out: " + pickText(bytes)},
          {"client", pickText(bytes)},
          {"name", pickText(bytes)},
          {"role", pickText(bytes)},
          {"colour", bytes.PickValueInArray({"indigo", "clay", "sage", "stone", "charcoal", "", "pink"})},
          {"title", pickText(bytes)},
          {"amountText", rupees(bytes)},
          {"rupees", rupees(bytes)},
          {"value", rupees(bytes)},
          {"current", bytes.ConsumeBool() ? Json(pickText(bytes)) : Json(3)},
          {"urgent", bytes.ConsumeBool()},
          {"wide", bytes.ConsumeBool()},
          {"root", bytes.ConsumeBool()},
          {"first", count(bytes)},
          {"count", count(bytes)},
          {"limit", count(bytes)},
          {"limits", limits},
          {"leftOut", Json::array({anyId(bytes, state.teams), 7})},
          {"connection", connection(bytes)},
          {"waiting", count(bytes)},
          {"signedIn", bytes.PickValueInArray({std::string(), std::string(kOwnerViewer), anyId(bytes, state.members)})},
          {"connected", bytes.ConsumeBool()},
          {"connectedTo", pickText(bytes)},
          {"kept", bytes.ConsumeBool()},
          {"address", pickText(bytes)},
          {"code", pickText(bytes)},
          {"refusal", pickText(bytes)},
          {"person", anyId(bytes, state.members)},
          {"expires", count(bytes)},
          {"moved", movedIds(bytes, state)},
          {"fromText", isoDay(bytes)},
          {"toText", isoDay(bytes)},
          {"from", isoDay(bytes)},
          {"to", isoDay(bytes)},
          {"kind", bytes.PickValueInArray({"bill", "books", "other"})},
          {"file", pickText(bytes)},
          {"files", count(bytes)},
          {"folder", bytes.ConsumeBool() ? Json("Documents") : Json(pickText(bytes))},
          {"problem", bytes.ConsumeBool() ? Json(pickText(bytes)) : Json(nullptr)}};
}

}  // namespace ondaro::fuzzing
