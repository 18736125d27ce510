/*
 * Lays an AppState and the id counter's next value into a FlatBuffers builder and returns the root
 * table's offset, which the caller finishes into a buffer. An overloaded `record` writes each kind
 * of record, and `list` writes the records of a collection and then the vector pointing to them.
 * Everything goes in from the leaves up, because FlatBuffers does not allow a string, vector or
 * table to be started while another is being built. All calls share one builder and its pool of
 * repeated strings, so the order of the calls fixes the bytes.
 */
#include "keep/snapshot_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace ondaro {
namespace {

namespace fb = flatbuffers;
using Builder = fb::FlatBufferBuilder;
using Text = fb::Offset<fb::String>;

// Writes a new copy at each call, without looking in the pool that `repeated` uses, so it suits
// texts that seldom recur.
Text text(Builder& b, const std::string& value) { return b.CreateString(value); }

// Kinds, ids and the names of people repeat across thousands of records: each is written
// once and pointed to from every record that holds it.
Text repeated(Builder& b, std::string_view value) { return b.CreateSharedString(value.data(), value.size()); }

// An empty offset makes the generated Create call leave the field out, and the reader then gets a
// null pointer. A present but empty text is still written, so the two stay apart.
Text optionalText(Builder& b, const std::optional<std::string>& value) { return value ? text(b, *value) : Text(); }
Text optionalId(Builder& b, const std::optional<std::string>& id) { return id ? repeated(b, *id) : Text(); }

// The strings are finished first and only their offsets go in the vector. No values gives an empty
// vector rather than an absent field, which the reader relies on for a team's stages.
fb::Offset<fb::Vector<Text>> texts(Builder& b, const std::vector<std::string>& values) {
  std::vector<Text> written;
  written.reserve(values.size());
  for (const auto& value : values) written.push_back(repeated(b, value));
  return b.CreateVector(written);
}

// An invalid time is left out and comes back invalid, while 0 ms is a real value and is written as
// such.
fb::Optional<std::int64_t> time(Timestamp at) { return at.valid() ? fb::Optional<std::int64_t>(at.ms()) : fb::nullopt; }

// Every text and list a record points to is written before the record, one at a time
// and in the order of its fields: written inside the call's arguments, the order would be
// the compiler's to choose, and the same business would not give the same bytes natively
// and in the page.

fb::Offset<kept::Business> record(Builder& b, const Business& business) {
  const auto name = text(b, business.name);
  const auto ownerName = text(b, business.ownerName);
  const auto city = text(b, business.city);
  return kept::CreateBusiness(b, name, ownerName, city);
}

fb::Offset<kept::Stage> record(Builder& b, const Stage& stage) {
  const auto id = repeated(b, stage.id);
  const auto name = text(b, stage.name);
  // Kinds are stored by the text `toText` gives, not by number, so changing that text makes the
  // reader refuse snapshots already kept unless `fromText` still accepts the old one.
  const auto lock = stage.lock ? repeated(b, toText(*stage.lock)) : Text();
  return kept::CreateStage(b, id, name, lock);
}

fb::Offset<kept::Team> record(Builder& b, const Team& team) {
  const auto id = repeated(b, team.id);
  const auto name = text(b, team.name);
  const auto stageIds = texts(b, team.stageIds);
  const auto colour = team.colour ? repeated(b, toText(*team.colour)) : Text();
  return kept::CreateTeam(b, id, name, stageIds, colour);
}

fb::Offset<kept::Member> record(Builder& b, const Member& member) {
  const auto id = repeated(b, member.id);
  const auto name = repeated(b, member.name);
  const auto teamId = repeated(b, member.teamId);
  const auto phone = optionalText(b, member.phone);
  const auto role = optionalText(b, member.role);
  return kept::CreateMember(b, id, name, teamId, member.pending, phone, role);
}

fb::Offset<kept::Client> record(Builder& b, const Client& client) {
  const auto id = repeated(b, client.id);
  const auto name = text(b, client.name);
  const auto phone = text(b, client.phone);
  const auto terms = text(b, client.terms);
  // These four offsets have one type, so the compiler would not notice two swapped; their order
  // must follow the generated signature.
  return kept::CreateClient(b, id, name, phone, terms);
}

fb::Offset<kept::Track> record(Builder& b, const Track& track) {
  const auto driver = repeated(b, track.driver);
  const auto note = text(b, track.note);
  // `time` returns a plain value and writes nothing to the builder, so it can stay among the
  // arguments without affecting the order of the bytes.
  return kept::CreateTrack(b, driver, time(track.eta), note, track.pct);
}

fb::Offset<kept::Billing> record(Builder& b, const Billing& billing) {
  const auto billRef = text(b, billing.billRef);
  return kept::CreateBilling(b, time(billing.billedAt), billing.billedValuePaise, billRef);
}

fb::Offset<kept::Payment> record(Builder& b, const Payment& payment) {
  const auto method = repeated(b, toText(payment.method));
  const auto by = repeated(b, payment.by);
  const auto note = optionalText(b, payment.note);
  return kept::CreatePayment(b, payment.amountPaise, method, time(payment.at), by, note);
}

fb::Offset<kept::Message> record(Builder& b, const ThreadMessage& message) {
  const auto kind = repeated(b, toText(message.kind));
  const auto author = repeated(b, message.author);
  const auto body = text(b, message.text);
  return kept::CreateMessage(b, kind, author, time(message.at), body, message.broadcast);
}

// `list` must see these before its definition, since overloads in an unnamed namespace are not
// found later by argument type.
fb::Offset<kept::Order> record(Builder& b, const Order& order);
fb::Offset<kept::Request> record(Builder& b, const Request& request);
fb::Offset<kept::Expense> record(Builder& b, const Expense& expense);
fb::Offset<kept::Channel> record(Builder& b, const Channel& channel);
fb::Offset<kept::Broadcast> record(Builder& b, const Broadcast& broadcast);
fb::Offset<kept::LogEntry> record(Builder& b, const LogEntry& entry);
fb::Offset<kept::Toast> record(Builder& b, const Toast& toast);
fb::Offset<kept::SeenMark> record(Builder& b, const SeenMarks::Mark& mark);

// Each record is complete, nested lists included, before the vector of offsets is begun. For an
// order with two payments that means payment, payment, the payments vector, and later the order
// itself.
template <class Records>
auto list(Builder& b, const Records& records) {
  using Written = decltype(record(b, *records.begin()));
  std::vector<Written> written;
  written.reserve(records.size());
  for (const auto& one : records) written.push_back(record(b, one));
  return b.CreateVector(written);
}

fb::Offset<kept::Order> record(Builder& b, const Order& order) {
  const auto id = repeated(b, order.id);
  const auto clientId = repeated(b, order.clientId);
  const auto title = text(b, order.title);
  const auto stageId = repeated(b, order.stageId);
  const auto track = order.track ? record(b, *order.track) : fb::Offset<kept::Track>();
  const auto cancelReason = optionalText(b, order.cancelReason);
  const auto billing = order.billing ? record(b, *order.billing) : fb::Offset<kept::Billing>();
  const auto payments = list(b, order.payments);
  const auto messages = list(b, order.messages);
  return kept::CreateOrder(b, id, clientId, title, order.valuePaise, stageId, time(order.due), time(order.createdAt),
                           track, order.cancelled, cancelReason, billing, payments, messages);
}

fb::Offset<kept::Request> record(Builder& b, const Request& request) {
  const auto id = repeated(b, request.id);
  const auto byMemberId = repeated(b, request.byMemberId);
  const auto kind = repeated(b, toText(request.kind));
  const auto body = text(b, request.text);
  const auto detail = optionalText(b, request.detail);
  // Ids of other records go through the pool: ten requests about one order store its id once,
  // shared with the order's own `id`.
  const auto orderId = optionalId(b, request.orderId);
  const auto status = repeated(b, toText(request.status));
  const auto expenseId = optionalId(b, request.expenseId);
  // The wrapper carries presence apart from the value, so a request for 0 paise has its amount
  // written and one without an amount does not.
  return kept::CreateRequest(b, id, byMemberId, kind, body, detail, request.urgent,
                             request.amountPaise ? fb::Optional<std::int64_t>(*request.amountPaise) : fb::nullopt,
                             orderId, status, time(request.at), expenseId);
}

fb::Offset<kept::Expense> record(Builder& b, const Expense& expense) {
  const auto id = repeated(b, expense.id);
  const auto label = text(b, expense.label);
  const auto teamId = optionalId(b, expense.teamId);
  return kept::CreateExpense(b, id, label, expense.amountPaise, time(expense.at), teamId);
}

fb::Offset<kept::Channel> record(Builder& b, const Channel& channel) {
  const auto teamId = repeated(b, channel.teamId);
  const auto messages = list(b, channel.messages);
  return kept::CreateChannel(b, teamId, messages);
}

fb::Offset<kept::Broadcast> record(Builder& b, const Broadcast& broadcast) {
  const auto author = repeated(b, broadcast.author);
  const auto body = text(b, broadcast.text);
  // Nothing is written for a broadcast without a team list, but an empty list is written as an
  // empty vector; the reader tells them apart by the null pointer.
  const auto teamIds = broadcast.teamIds ? texts(b, *broadcast.teamIds) : fb::Offset<fb::Vector<Text>>();
  return kept::CreateBroadcast(b, author, time(broadcast.at), body, teamIds);
}

fb::Offset<kept::LogEntry> record(Builder& b, const LogEntry& entry) {
  const auto actor = repeated(b, entry.actor);
  const auto kind = repeated(b, toText(entry.kind));
  const auto body = text(b, entry.text);
  const auto orderId = optionalId(b, entry.orderId);
  return kept::CreateLogEntry(b, time(entry.at), actor, kind, body, orderId);
}

fb::Offset<kept::Toast> record(Builder& b, const Toast& toast) {
  const auto body = text(b, toast.text);
  const auto teamId = optionalId(b, toast.teamId);
  return kept::CreateToast(b, body, teamId);
}

fb::Offset<kept::SeenMark> record(Builder& b, const SeenMarks::Mark& mark) {
  const auto key = text(b, mark.first);
  return kept::CreateSeenMark(b, key, time(mark.second));
}

}  // namespace

// `s.raw` is not written here; only its length is, as the caller gives it, which is 0 when the
// dataset is kept apart by name. When the text itself follows the buffer, loadSnapshot compares
// its size with this length, so it must be the exact byte count.
fb::Offset<kept::Snapshot> writeSnapshot(Builder& b, const AppState& s, const IdCounter& ids, int version,
                                         std::uint64_t datasetLength) {
  const auto business = record(b, s.business);
  const auto stages = list(b, s.stages);
  const auto teams = list(b, s.teams);
  const auto members = list(b, s.members);
  const auto clients = list(b, s.clients);
  const auto orders = list(b, s.orders);
  const auto requests = list(b, s.requests);
  const auto expenses = list(b, s.expenses);
  const auto channels = list(b, s.channels);
  const auto broadcasts = list(b, s.broadcasts);
  const auto viewer = text(b, s.viewer);
  const auto toasts = list(b, s.toasts);
  const auto seen = list(b, s.seen.all());
  const auto log = list(b, s.log);
  return kept::CreateSnapshot(b, version, ids.peek(), business, stages, teams, members, clients, orders, requests,
                              expenses, channels, broadcasts, viewer, toasts, seen, time(s.now), log, datasetLength);
}

}  // namespace ondaro
