/*
 * Turns a verified snapshot buffer into a KeptBusiness by copying the values out, so the result
 * does not depend on the buffer's bytes. An overloaded `record` reads each kind of table, and
 * `list` picks the right overload for a vector of tables, with `record` calling `list` in turn for
 * nested ones such as an order's payments. Required fields are dereferenced unchecked, so the
 * buffer must have passed the verifier first. Kinds are matched by their text, and an unknown one
 * stops the read with a DatasetError.
 */
#include "keep/snapshot_reader.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "load/dataset_error.h"

namespace ondaro {
namespace {

namespace fb = flatbuffers;

constexpr int kFirstId = 100;

// The verifier has made sure every required text is there.
std::string text(const fb::String* value) { return value->str(); }

// A null pointer means the field was left out; a text that is present but empty comes back as an
// empty string, not as nothing.
std::optional<std::string> optionalText(const fb::String* value) {
  return value ? std::optional<std::string>(value->str()) : std::nullopt;
}

// Takes no null: a caller with an optional list tests the pointer first.
std::vector<std::string> texts(const fb::Vector<fb::Offset<fb::String>>* values) {
  std::vector<std::string> read;
  read.reserve(values->size());
  for (const fb::String* value : *values) read.push_back(value->str());
  return read;
}

// Presence decides, not the value: 0 ms is read as a real time, and only an absent field gives an
// invalid one.
Timestamp time(fb::Optional<std::int64_t> ms) { return ms ? Timestamp(*ms) : Timestamp::invalid(); }

// `what` opens the message, so an unknown lock "x" gives: a stage's lock "x" is not one this
// version of Ondaro knows.
template <class Enum>
Enum named(const fb::String* value, const char* what) {
  if (auto known = fromText<Enum>(value->string_view())) return *known;
  throw DatasetError(std::string(what) + " \"" + value->str() + "\" is not one this version of Ondaro knows");
}

Business record(const kept::Business& in) { return {text(in.name()), text(in.owner_name()), text(in.city())}; }

Stage record(const kept::Stage& in) {
  std::optional<StageLock> lock;
  if (in.lock()) lock = named<StageLock>(in.lock(), "a stage's lock");
  return {text(in.id()), text(in.name()), lock};
}

Team record(const kept::Team& in) {
  std::optional<AvatarColour> colour;
  if (in.colour()) colour = named<AvatarColour>(in.colour(), "a team's colour");
  return {text(in.id()), text(in.name()), texts(in.stage_ids()), colour};
}

// The braces fill the record by position, so this order must match the struct's members; two texts
// swapped here would still compile.
Member record(const kept::Member& in) {
  return {text(in.id()), text(in.name()), text(in.team_id()), in.pending(), optionalText(in.phone()),
          optionalText(in.role())};
}

Client record(const kept::Client& in) { return {text(in.id()), text(in.name()), text(in.phone()), text(in.terms())}; }

Track record(const kept::Track& in) { return {text(in.driver()), time(in.eta()), text(in.note()), in.pct()}; }

Billing record(const kept::Billing& in) { return {time(in.billed_at()), in.billed_value_paise(), text(in.bill_ref())}; }

Payment record(const kept::Payment& in) {
  return {in.amount_paise(), named<PaymentMethod>(in.method(), "a payment's method"), time(in.at()), text(in.by()),
          optionalText(in.note())};
}

ThreadMessage record(const kept::Message& in) {
  return {named<MessageKind>(in.kind(), "a message's kind"), text(in.author()), time(in.at()), text(in.text()),
          in.broadcast()};
}

// Declared ahead of `list`, which finds these overloads of `record` only if they are visible where
// the template is defined.
Order record(const kept::Order& in);
Request record(const kept::Request& in);
Expense record(const kept::Expense& in);
Channel record(const kept::Channel& in);
Broadcast record(const kept::Broadcast& in);
LogEntry record(const kept::LogEntry& in);
Toast record(const kept::Toast& in);

// The record type comes from an unevaluated call, so an empty vector is never dereferenced and
// gives an empty list. The stored order is kept.
template <class Table>
auto list(const fb::Vector<fb::Offset<Table>>* tables) {
  using Record = decltype(record(**tables->begin()));
  std::vector<Record> records;
  records.reserve(tables->size());
  for (const Table* table : *tables) records.push_back(record(*table));
  return List<Record>(std::move(records));
}

Order record(const kept::Order& in) {
  Order order;
  order.id = text(in.id());
  order.clientId = text(in.client_id());
  order.title = text(in.title());
  order.valuePaise = in.value_paise();
  order.stageId = text(in.stage_id());
  order.due = time(in.due());
  order.createdAt = time(in.created_at());
  if (in.track()) order.track = record(*in.track());
  order.cancelled = in.cancelled();
  order.cancelReason = optionalText(in.cancel_reason());
  if (in.billing()) order.billing = record(*in.billing());
  order.payments = list(in.payments());
  order.messages = Thread(list(in.messages()));
  return order;
}

Request record(const kept::Request& in) {
  Request request;
  request.id = text(in.id());
  request.byMemberId = text(in.by_member_id());
  request.kind = named<RequestKind>(in.kind(), "a request's kind");
  request.text = text(in.text());
  request.detail = optionalText(in.detail());
  request.urgent = in.urgent();
  // An amount of 0 is present and kept as 0, apart from a request with no amount.
  if (const auto amount = in.amount_paise()) request.amountPaise = *amount;
  request.orderId = optionalText(in.order_id());
  request.status = named<RequestStatus>(in.status(), "a request's status");
  request.at = time(in.at());
  request.expenseId = optionalText(in.expense_id());
  return request;
}

Expense record(const kept::Expense& in) {
  return {text(in.id()), text(in.label()), in.amount_paise(), time(in.at()), optionalText(in.team_id())};
}

Channel record(const kept::Channel& in) { return {text(in.team_id()), Thread(list(in.messages()))}; }

Broadcast record(const kept::Broadcast& in) {
  // No list and an empty list stay distinct: the first leaves `teamIds` unset, the second sets it
  // to an empty vector.
  std::optional<std::vector<Id>> teamIds;
  if (in.team_ids()) teamIds = texts(in.team_ids());
  return {text(in.author()), time(in.at()), text(in.text()), std::move(teamIds)};
}

LogEntry record(const kept::LogEntry& in) {
  return {time(in.at()), text(in.actor()), named<LogKind>(in.kind(), "a log entry's kind"), text(in.text()),
          optionalText(in.order_id())};
}

Toast record(const kept::Toast& in) { return {text(in.text()), optionalText(in.team_id())}; }

SeenMarks seenMarks(const fb::Vector<fb::Offset<kept::SeenMark>>* marks) {
  std::vector<SeenMarks::Mark> read;
  read.reserve(marks->size());
  for (const kept::SeenMark* mark : *marks) read.emplace_back(text(mark->thread()), time(mark->at()));
  return SeenMarks::of(read);
}

// The upper bound in the message is the limit of the parameter's own type, so only the lower one
// needs a test: 99 throws, 100 passes.
IdCounter idCounter(int next) {
  if (next < kFirstId) {
    throw DatasetError("idCounter must be a whole number from " + std::to_string(kFirstId) + " to " +
                       std::to_string(std::numeric_limits<int>::max()));
  }
  return IdCounter(next);
}

}  // namespace

KeptBusiness readSnapshot(const kept::Snapshot& in) {
  // Read first, so a bad counter is refused before any list is built.
  IdCounter ids = idCounter(in.id_counter());
  AppState state;
  state.business = record(*in.business());
  state.stages = list(in.stages());
  state.teams = list(in.teams());
  state.members = list(in.members());
  state.clients = list(in.clients());
  state.orders = list(in.orders());
  state.requests = list(in.requests());
  state.expenses = list(in.expenses());
  state.channels = list(in.channels());
  state.broadcasts = list(in.broadcasts());
  state.viewer = text(in.viewer());
  state.toasts = list(in.toasts());
  state.seen = seenMarks(in.seen());
  state.now = time(in.now());
  state.log = list(in.log());
  return KeptBusiness{std::move(state), ids};
}

}  // namespace ondaro
