#include "keep/snapshot_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace ondaro {
namespace {

namespace fb = flatbuffers;
using Builder = fb::FlatBufferBuilder;
using Text = fb::Offset<fb::String>;

Text text(Builder& b, const std::string& value) { return b.CreateString(value); }

// Kinds, ids and the names of people repeat across thousands of records: each is written
// once and pointed to from every record that holds it.
Text repeated(Builder& b, std::string_view value) { return b.CreateSharedString(value.data(), value.size()); }

Text optionalText(Builder& b, const std::optional<std::string>& value) { return value ? text(b, *value) : Text(); }
Text optionalId(Builder& b, const std::optional<std::string>& id) { return id ? repeated(b, *id) : Text(); }

fb::Offset<fb::Vector<Text>> texts(Builder& b, const std::vector<std::string>& values) {
  std::vector<Text> written;
  written.reserve(values.size());
  for (const auto& value : values) written.push_back(repeated(b, value));
  return b.CreateVector(written);
}

fb::Optional<std::int64_t> time(Timestamp at) { return at.valid() ? fb::Optional<std::int64_t>(at.ms()) : fb::nullopt; }

fb::Offset<kept::Business> record(Builder& b, const Business& business) {
  return kept::CreateBusiness(b, text(b, business.name), text(b, business.ownerName), text(b, business.city));
}

fb::Offset<kept::Stage> record(Builder& b, const Stage& stage) {
  return kept::CreateStage(b, repeated(b, stage.id), text(b, stage.name),
                           stage.lock ? repeated(b, toText(*stage.lock)) : Text());
}

fb::Offset<kept::Team> record(Builder& b, const Team& team) {
  return kept::CreateTeam(b, repeated(b, team.id), text(b, team.name), texts(b, team.stageIds),
                          team.colour ? repeated(b, toText(*team.colour)) : Text());
}

fb::Offset<kept::Member> record(Builder& b, const Member& member) {
  return kept::CreateMember(b, repeated(b, member.id), repeated(b, member.name), repeated(b, member.teamId),
                            member.pending, optionalText(b, member.phone), optionalText(b, member.role));
}

fb::Offset<kept::Client> record(Builder& b, const Client& client) {
  return kept::CreateClient(b, repeated(b, client.id), text(b, client.name), text(b, client.phone),
                            text(b, client.terms));
}

fb::Offset<kept::Track> record(Builder& b, const Track& track) {
  return kept::CreateTrack(b, repeated(b, track.driver), time(track.eta), text(b, track.note), track.pct);
}

fb::Offset<kept::Billing> record(Builder& b, const Billing& billing) {
  return kept::CreateBilling(b, time(billing.billedAt), billing.billedValuePaise, text(b, billing.billRef));
}

fb::Offset<kept::Payment> record(Builder& b, const Payment& payment) {
  return kept::CreatePayment(b, payment.amountPaise, repeated(b, toText(payment.method)), time(payment.at),
                             repeated(b, payment.by), optionalText(b, payment.note));
}

fb::Offset<kept::Message> record(Builder& b, const ThreadMessage& message) {
  return kept::CreateMessage(b, repeated(b, toText(message.kind)), repeated(b, message.author), time(message.at),
                             text(b, message.text), message.broadcast);
}

fb::Offset<kept::Order> record(Builder& b, const Order& order);
fb::Offset<kept::Request> record(Builder& b, const Request& request);
fb::Offset<kept::Expense> record(Builder& b, const Expense& expense);
fb::Offset<kept::Channel> record(Builder& b, const Channel& channel);
fb::Offset<kept::Broadcast> record(Builder& b, const Broadcast& broadcast);
fb::Offset<kept::LogEntry> record(Builder& b, const LogEntry& entry);
fb::Offset<kept::Toast> record(Builder& b, const Toast& toast);
fb::Offset<kept::SeenMark> record(Builder& b, const SeenMarks::Mark& mark);

template <class Records>
auto list(Builder& b, const Records& records) {
  using Written = decltype(record(b, *records.begin()));
  std::vector<Written> written;
  written.reserve(records.size());
  for (const auto& one : records) written.push_back(record(b, one));
  return b.CreateVector(written);
}

fb::Offset<kept::Order> record(Builder& b, const Order& order) {
  const auto track = order.track ? record(b, *order.track) : fb::Offset<kept::Track>();
  const auto billing = order.billing ? record(b, *order.billing) : fb::Offset<kept::Billing>();
  return kept::CreateOrder(b, repeated(b, order.id), repeated(b, order.clientId), text(b, order.title),
                           order.valuePaise, repeated(b, order.stageId), time(order.due), time(order.createdAt),
                           track, order.cancelled, optionalText(b, order.cancelReason), billing,
                           list(b, order.payments), list(b, order.messages));
}

fb::Offset<kept::Request> record(Builder& b, const Request& request) {
  return kept::CreateRequest(
      b, repeated(b, request.id), repeated(b, request.byMemberId), repeated(b, toText(request.kind)),
      text(b, request.text), optionalText(b, request.detail), request.urgent,
      request.amountPaise ? fb::Optional<std::int64_t>(*request.amountPaise) : fb::nullopt,
      optionalId(b, request.orderId), repeated(b, toText(request.status)), time(request.at),
      optionalId(b, request.expenseId));
}

fb::Offset<kept::Expense> record(Builder& b, const Expense& expense) {
  return kept::CreateExpense(b, repeated(b, expense.id), text(b, expense.label), expense.amountPaise,
                             time(expense.at), optionalId(b, expense.teamId));
}

fb::Offset<kept::Channel> record(Builder& b, const Channel& channel) {
  return kept::CreateChannel(b, repeated(b, channel.teamId), list(b, channel.messages));
}

fb::Offset<kept::Broadcast> record(Builder& b, const Broadcast& broadcast) {
  return kept::CreateBroadcast(b, repeated(b, broadcast.author), time(broadcast.at), text(b, broadcast.text),
                               broadcast.teamIds ? texts(b, *broadcast.teamIds) : fb::Offset<fb::Vector<Text>>());
}

fb::Offset<kept::LogEntry> record(Builder& b, const LogEntry& entry) {
  return kept::CreateLogEntry(b, time(entry.at), repeated(b, entry.actor), repeated(b, toText(entry.kind)),
                              text(b, entry.text), optionalId(b, entry.orderId));
}

fb::Offset<kept::Toast> record(Builder& b, const Toast& toast) {
  return kept::CreateToast(b, text(b, toast.text), optionalId(b, toast.teamId));
}

fb::Offset<kept::SeenMark> record(Builder& b, const SeenMarks::Mark& mark) {
  return kept::CreateSeenMark(b, text(b, mark.first), time(mark.second));
}

}  // namespace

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
