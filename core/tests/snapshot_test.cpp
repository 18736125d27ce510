/*
 * Checks that a business survives being written to bytes and read back, and that bytes which are
 * not a whole, known snapshot are refused with a reason. States go through saveSnapshot and
 * loadSnapshot, and StateDifference, whose empty result means no difference, compares both ends.
 * The refusal tests need bytes saveSnapshot would not give, so they patch a good snapshot or build
 * a FlatBuffer directly. A snapshot is a size-prefixed FlatBuffer followed by the dataset's text,
 * and several cases depend on where those parts lie.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "keep/snapshot.h"
#include "keep/snapshot_writer.h"
#include "reduce_fixture.h"
#include "state_difference.h"

namespace ondaro {
namespace {

using reducing::Json;
using reducing::kLoadedAt;

// A state whose every optional member is set and every flag raised, with times the
// dataset could not read, times before 1970, texts the JSON writer must escape and
// money at the ends of its range.
AppState everyFieldSet() {
  AppState s;
  s.business = Business{"Kulfi \"Ghar\" \\ घर", "Asha", "Pune\n"};
  // The second stage has no lock while the others carry one each, so both the absent and the
  // present form are written.
  s.stages = {Stage{"new", "New", StageLock::New}, Stage{"s100", "Packed 😀", std::nullopt},
              Stage{"d", "Done", StageLock::Delivered}, Stage{"b", "Billed", StageLock::Billed},
              Stage{"p", "Paid", StageLock::Paid}};
  s.teams = {Team{"kitchen", "Kitchen", {"s100", "d"}, AvatarColour::Sage}, Team{"idle", "Idle", {}}};
  s.members = {Member{"m-ravi", "Ravi", "kitchen", true, "+91 1", "Head cook"}, Member{"m-sita", "Sita", "kitchen", false, std::nullopt}};
  s.clients = {Client{"c100", "Hotel", "", "—"}};
  Order order;
  order.id = "o1";
  order.clientId = "c100";
  order.title = "Tab\there";
  order.valuePaise = INT64_MAX;
  // No stage has this id. The snapshot has to give the state back as it was, not repair or refuse
  // references that lead nowhere.
  order.stageId = "gone";
  order.due = Timestamp::invalid();
  // One day before 1970, in milliseconds, so the sign has to survive.
  order.createdAt = Timestamp(-86'400'000);
  // The last value has more digits than a short decimal form would keep, so it comes back equal
  // only if the double is stored exactly.
  order.track = Track{"Ravi", Timestamp::invalid(), "via \u0001", 33.3333333333333357};
  order.cancelled = true;
  order.cancelReason = "";
  order.billing = Billing{Timestamp(INT64_MIN), INT64_MIN, "B/1"};
  order.payments = {Payment{-500, PaymentMethod::UPI, Timestamp(kLoadedAt), "Asha", "Reversed"},
                    Payment{500, PaymentMethod::Cash, Timestamp(kLoadedAt), "Asha", std::nullopt}};
  order.messages = Thread{{MessageKind::Photo, "Ravi", Timestamp(kLoadedAt), "caption", true},
                          {MessageKind::Money, "Asha", Timestamp::invalid(), "", false}};
  // The copy drops the optional members and the payments, so one list holds an order with them
  // next to one without; a reader that carried values over from the previous order would show up
  // here.
  Order plain = order;
  plain.id = "o2";
  plain.track.reset();
  plain.cancelled = false;
  plain.cancelReason.reset();
  plain.billing.reset();
  plain.payments = {};
  s.orders = List<Order>{order, plain};
  // The 0 is an amount that is set, whereas the second request has none. A format that leaves out
  // zeros as defaults must still tell the two apart.
  s.requests = {Request{"r100", "m-ravi", RequestKind::Expense, "Ice", "dry", true, 0, "o1", RequestStatus::Approved,
                        Timestamp(kLoadedAt), "none"},
                Request{"r101", "m-sita", RequestKind::Other, "Leave", std::nullopt, false, std::nullopt, std::nullopt,
                        RequestStatus::Declined, Timestamp::invalid(), std::nullopt}};
  s.expenses = {Expense{"e1", "Ice", -1, Timestamp(0), "kitchen"}, Expense{"e2", "Rent", 1, Timestamp(1), std::nullopt}};
  s.channels = {Channel{"kitchen", Thread{{MessageKind::Text, "Asha", Timestamp(kLoadedAt), "all", true}}},
                Channel{"idle", Thread{}}};
  // The first broadcast lists its teams and the second has no list at all, which is a different
  // state from an empty list.
  s.broadcasts = {Broadcast{"Asha", Timestamp(kLoadedAt), "all", std::vector<Id>{"kitchen", "idle"}},
                  Broadcast{"Asha", Timestamp::invalid(), "old", std::nullopt}};
  s.viewer = "m-sita";
  s.toasts = {Toast{"Kitchen pinged — Tab", "kitchen"}, Toast{"Saved", std::nullopt}};
  s.seen = SeenMarks().with("o:o1", Timestamp(kLoadedAt)).with("c:kitchen", Timestamp::invalid());
  // The keys are out of alphabetical order on purpose to the check: the ordered JSON type keeps
  // them as z, a, m, and the round trip must too.
  s.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(R"({"z": 1, "a": [{"at": "-3d"}], "m": null})"));
  s.now = Timestamp(kLoadedAt);
  s.log = {LogEntry{Timestamp(kLoadedAt), "Asha", LogKind::Workflow, "Workflow: added", std::nullopt},
           LogEntry{Timestamp::invalid(), "Ravi", LogKind::Money, "Paid", "o1"}};
  return s;
}

// Sends a state through the bytes and back. A refusal is thrown as an exception, so a test fails
// with the reader's own message instead of using a business that was not read.
KeptBusiness reloaded(const AppState& state, const IdCounter& ids) {
  auto loaded = loadSnapshot(saveSnapshot(state, ids));
  if (auto* error = std::get_if<std::string>(&loaded)) throw std::runtime_error(*error);
  return std::get<KeptBusiness>(std::move(loaded));
}

TEST(SnapshotTest, GivesBackEveryFieldAndTheCounter) {
  struct Case {
    const char* name;
    AppState state;
    int counter;
  };
  // The counters include both ends of what is accepted: 100 is the lowest value the reader takes,
  // and 2,147,483,647 is the largest a 32-bit int holds.
  const std::vector<Case> cases{
      {"every field set", everyFieldSet(), 4711},
      {"nothing at all", AppState{}, 100},
      {"kulfi as loaded", *reducing::loadState(reducing::sampleJson("kulfi")), 100},
      {"tiffin as loaded", *reducing::loadState(reducing::sampleJson("tiffin")), 2'147'483'647},
  };
  for (const Case& c : cases) {
    const KeptBusiness kept = reloaded(c.state, IdCounter(c.counter));
    EXPECT_EQ(StateDifference::between(c.state, kept.state), "") << c.name;
    EXPECT_EQ(kept.ids.peek(), c.counter) << c.name;
  }
}

TEST(SnapshotTest, AStateReadBackWritesTheSameBytes) {
  // Comparing bytes also covers anything the comparison of states might not look at, and shows
  // that writing gives the same result for equal states.
  const std::string bytes = saveSnapshot(everyFieldSet(), IdCounter(120));
  const KeptBusiness kept = reloaded(everyFieldSet(), IdCounter(120));
  EXPECT_EQ(saveSnapshot(kept.state, kept.ids), bytes);
}

TEST(SnapshotTest, KeepsTheDatasetAsLoadedWhateverItHolds) {
  for (const char* raw : {R"({"text": "}]\"{[", "kulfi": "कुल्फी 😀", "n": [1.5e3, null]})", "[]", R"("text")", "7"}) {
    AppState s = everyFieldSet();
    s.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(raw));
    EXPECT_EQ(StateDifference::between(s, reloaded(s, IdCounter()).state), "") << raw;
  }
  // A dataset can also be held apart, with the state keeping a name for it instead of its content.
  // The last name is built with an explicit length because it starts with a zero byte, at which a
  // plain C string would end.
  for (const std::string& name : std::vector<std::string>{"9e7799e5e1e4859b3735f02f18d3bba5", "", std::string("\0\xff name", 7)}) {
    AppState s = everyFieldSet();
    s.raw = std::make_shared<const DatasetAsLoaded>(DatasetAsLoaded::keptApartAs(name));
    const KeptBusiness kept = reloaded(s, IdCounter());
    EXPECT_EQ(StateDifference::between(s, kept.state), "") << "held apart as " << name;
    // Must stop the test when the name is absent, since the next line dereferences the pointer.
    ASSERT_NE(kept.state.raw->keptApartName(), nullptr) << "held apart as " << name;
    EXPECT_EQ(*kept.state.raw->keptApartName(), name);
  }
  AppState deep = everyFieldSet();
  // 99 nested lists inside the object make 100 levels, and the member after them shows that what
  // follows the deep value is kept as well.
  const std::string levels = std::string(99, '[') + std::string(99, ']');
  deep.raw = std::make_shared<const DatasetAsLoaded>(Json::parse(R"({"deep": )" + levels + R"(, "after": 1})"));
  EXPECT_EQ(StateDifference::between(deep, reloaded(deep, IdCounter()).state), "");
}

// Only a native caller can put bytes that are not UTF-8 into a state (the page parses
// every text it hands the core): they come back as they were, and each view writes them
// as U+FFFD.
TEST(SnapshotTest, TextsComeBackByteForByte) {
  AppState s = everyFieldSet();
  s.viewer = std::string("m-\xff") + "x";
  // The length of 12 counts the zero byte in the middle; without it the name would end after "nul
  // ".
  s.business.name = std::string("nul \0 inside", 12);
  const KeptBusiness kept = reloaded(s, IdCounter());
  EXPECT_EQ(kept.state.viewer, s.viewer);
  EXPECT_EQ(kept.state.business.name, s.business.name);
}

namespace fb = flatbuffers;

// Writes a snapshot with a version of the caller's choosing: the buffer first, then the dataset's
// text, whose length is recorded inside the buffer. The state's raw must be set, as it is
// dereferenced here. The bytes are copied into the string before the builder that owns them goes
// away.
std::string written(const AppState& state, const IdCounter& ids, int version) {
  const std::string dataset = state.raw->text();
  fb::FlatBufferBuilder builder;
  kept::FinishSizePrefixedSnapshotBuffer(builder, writeSnapshot(builder, state, ids, version, dataset.size()));
  return std::string(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()) + dataset;
}

// A root that holds its version and nothing else, as a newer format might; laid out as
// format 1 was, without its length in front, when not `sizePrefixed`.
std::string onlyAVersion(int version, bool sizePrefixed = true) {
  fb::FlatBufferBuilder builder;
  const auto start = builder.StartTable();
  // FlatBuffers leaves out a member equal to the default given last, so a version of 0 would not
  // be stored by this call; the callers pass 1, 2 and 7.
  builder.AddElement<std::int32_t>(kept::Snapshot::VT_VERSION, version, 0);
  const auto root = fb::Offset<kept::Snapshot>(builder.EndTable(start));
  // The length in front takes four bytes and so moves the identifier from byte 4 to byte 8. The
  // reader has to recognise both places to name format 1 instead of calling it something unknown.
  if (sizePrefixed) {
    builder.FinishSizePrefixed(root, kept::SnapshotIdentifier());
  } else {
    builder.Finish(root, kept::SnapshotIdentifier());
  }
  return std::string(reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());
}

// The texts of a snapshot are stored with their length before them: one is found (and
// replaced by another of the same length) by that.
std::string withTextReplaced(std::string bytes, const std::string& was, const std::string& now) {
  // FlatBuffers stores a text as a four-byte little-endian length, the bytes and a closing zero,
  // so "photo" is looked for as 5, 0, 0, 0, then its letters, then 0. Only the lowest length byte
  // is filled in, so `was` must be shorter than 256 bytes.
  std::string stored(4, '\0');
  stored[0] = static_cast<char>(was.size());
  stored += was;
  const auto at = bytes.find(stored + '\0');
  // A second match would make it unclear which member gets changed, so the helper throws instead
  // of patching the first one found.
  if (at == std::string::npos || bytes.find(stored + '\0', at + 1) != std::string::npos) {
    throw std::runtime_error("\"" + was + "\" is not stored exactly once");
  }
  // Skips the four length bytes and leaves them as they are, which is why `now` must be as long as
  // `was`: another length would contradict the stored one and shift the offsets behind it.
  bytes.replace(at + 4, was.size(), now);
  return bytes;
}

TEST(SnapshotTest, ABrokenSnapshotGivesAMessageThatSaysWhy) {
  const std::string good = saveSnapshot(everyFieldSet(), IdCounter(150));
  std::string offsetBroken = good;
  // Bytes 0 to 3 are the length in front, so byte 4 begins the offset to the root table.
  offsetBroken[4] = '\xff';
  std::string lengthBroken = good;
  // Byte 3 is the highest of the little-endian length, so 0x7f there claims a buffer of about two
  // thousand million bytes.
  lengthBroken[3] = '\x7f';
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // The version has to be judged before the rest of the content: a root holding only version 7 is
  // reported as newer, while the same root with version 2 is damaged. The dataset's length must
  // match exactly, so one extra byte is refused just like one too few. Replacement words are
  // padded to the length of the original, such as "gossipxx" for "workflow".
  const std::vector<Case> cases{
      {"empty", "", "it is not a kept business"},
      {"text", "kulfi and more text", "it is not a kept business"},
      {"a dataset", reducing::sampleJson("kulfi").dump(), "it is not a kept business"},
      {"the text form of old", R"({"kind": "ondaro.snapshot", "version": 1, "idCounter": 100})", "it is not a kept business"},
      {"the root pointing outside", offsetBroken, "it is damaged"},
      {"a length past its end", lengthBroken, "it is damaged: it has been cut short"},
      {"its dataset cut short", good.substr(0, good.size() - 1), "it is damaged: its dataset has been cut short"},
      {"its dataset longer than it says", good + " ", "it is damaged: its dataset has been cut short"},
      {"newer version", written(everyFieldSet(), IdCounter(150), 3),
       "it is of format version 3, newer than this version of Ondaro reads (2)"},
      {"newer version laid out otherwise", onlyAVersion(7), "format version 7, newer than this version"},
      {"this version missing its members", onlyAVersion(2), "it is damaged"},
      {"format 1 as it was laid out", onlyAVersion(1, false),
       "it is of format version 1, which this version of Ondaro no longer reads"},
      {"format 1 with its length in front", written(everyFieldSet(), IdCounter(150), 1),
       "it is of format version 1, which this version of Ondaro no longer reads"},
      {"version zero", written(everyFieldSet(), IdCounter(150), 0), "its format version 0 does not exist"},
      {"counter below its start", written(everyFieldSet(), IdCounter(99), 2), "idCounter must be a whole number from 100"},
      {"unknown log kind", withTextReplaced(good, "workflow", "gossipxx"),
       "a log entry's kind \"gossipxx\" is not one this version of Ondaro knows"},
      {"unknown message kind", withTextReplaced(good, "photo", "video"), "a message's kind \"video\""},
      {"unknown lock", withTextReplaced(good, "delivered", "devoured!"), "a stage's lock"},
  };
  for (const Case& c : cases) {
    auto loaded = loadSnapshot(c.bytes);
    const auto* message = std::get_if<std::string>(&loaded);
    ASSERT_NE(message, nullptr) << c.what << " was read as a business";
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the common opening, and the next check looks for the particular reason anywhere in it.
    EXPECT_EQ(message->rfind("The kept business cannot be read: ", 0), 0U) << c.what << ": " << *message;
    EXPECT_NE(message->find(c.message), std::string::npos) << c.what << ": " << *message;
  }
}

// A write cut short by a crash or a full disc leaves a prefix, and a disc can turn any
// byte: every prefix is refused, and no turned byte stops the reader.
TEST(SnapshotTest, ACutShortSnapshotIsRefusedAndNoTurnedByteCrashes) {
  const AppState state = everyFieldSet();
  const std::string good = saveSnapshot(state, IdCounter(150));
  // Runs from no bytes at all up to one byte short of the whole, so the complete snapshot is the
  // only length left out.
  for (std::size_t length = 0; length < good.size(); ++length) {
    auto loaded = loadSnapshot(std::string_view(good).substr(0, length));
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << "cut at " << length << " of " << good.size();
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const char turned : {'\x00', '\x7f', '\xff'}) {
      std::string bytes = good;
      bytes[at] = turned;
      const auto loaded = loadSnapshot(bytes);
      // Being read is allowed here: the byte may already have had that value, or may lie in a text
      // where another value is just as valid. What must still hold for a business that is read is
      // the counter's lower limit of 100.
      if (const auto* kept = std::get_if<KeptBusiness>(&loaded)) {
        EXPECT_GE(kept->ids.peek(), 100) << "byte " << at;
      }
    }
  }
}

}  // namespace
}  // namespace ondaro
