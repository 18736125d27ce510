/*
 * Writes the business held in an AppState as dataset JSON laid out for reading. datasetText opens
 * the document through Collections and passes each list to a writer for one record, which appends
 * straight to the shared output string. Orders, and channels that have messages, spread over
 * several lines and nest lists of their own; the other records take one line each. Optional values
 * are mostly left out when absent, while an instant that is not valid is written as null. The
 * viewer and the seen marks are not written.
 */
#include "export/dataset_text.h"

#include <cstdio>

#include "export/json_layout.h"
#include "time/local_time.h"

namespace ondaro {
namespace {

using Layout = JsonLayoutObject::Layout;

// An instant the loader reads back exactly: ISO 8601 in UTC for the years it reads that
// way, milliseconds since the epoch for the far past and future, null for none.
void writeInstant(std::string& out, Timestamp at) {
  if (!at.valid()) {
    out += "null";
    return;
  }
  const CivilTime t = civilFromUtcMs(at.ms());
  // Outside 0 to 9999 the year would not fit the four digits of the text form.
  if (t.year < 0 || t.year > 9999) return writeJsonWhole(out, at.ms());
  // The longest text is 24 characters, an opening quote, 19 for date and time and 4 for the
  // fraction, so it fits with its terminator.
  char text[32];
  int length = std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                             t.minute, t.second);
  // The fraction appears only when needed: 1765000000000 gives 2025-12-06T05:46:40Z, and 7 ms
  // later gives 2025-12-06T05:46:40.007Z.
  if (t.millisecond != 0) {
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%03d", t.millisecond);
  }
  // The length counted so far is what gets copied, and the Z and closing quote go straight to the
  // output.
  out.append(text, static_cast<std::size_t>(length));
  out += "Z\"";
}

// The name is written even when the instant is not valid, so the member is there with the value
// null.
void instant(JsonLayoutObject& record, std::string_view name, Timestamp at) { writeInstant(record.key(name), at); }

void optionalText(JsonLayoutObject& record, std::string_view name, const std::optional<std::string>& value) {
  // Only a missing value is left out; a present but empty string is still written.
  if (value) record.text(name, *value);
}

// Flags are written only when set: an absent flag reads as false.
void flag(JsonLayoutObject& record, std::string_view name, bool value) {
  if (value) record.flag(name);
}

void writeBusiness(std::string& out, const Business& b) {
  JsonLayoutObject(out, Layout::OneLine).text("name", b.name).text("ownerName", b.ownerName).text("city", b.city);
}

// The unnamed last parameter is the indent. The record writers share one signature so that
// writeJsonRecordList can call any of them, but only orders and channels use it.
void writeStage(std::string& out, const Stage& s, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("id", s.id).text("name", s.name);
  if (s.lock) record.text("lock", toText(*s.lock));
}

void writeTeam(std::string& out, const Team& t, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("id", t.id).text("name", t.name).texts("stageIds", t.stageIds);
  if (t.colour) record.text("colour", toText(*t.colour));
}

void writeMember(std::string& out, const Member& m, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("id", m.id).text("name", m.name).text("teamId", m.teamId);
  flag(record, "pending", m.pending);
  optionalText(record, "phone", m.phone);
  optionalText(record, "role", m.role);
}

void writeClient(std::string& out, const Client& c, std::size_t) {
  JsonLayoutObject(out, Layout::OneLine).text("id", c.id).text("name", c.name).text("phone", c.phone).text("terms", c.terms);
}

void writeMessage(std::string& out, const ThreadMessage& m, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("kind", toText(m.kind)).text("author", m.author);
  instant(record, "at", m.at);
  record.text("text", m.text);
  flag(record, "broadcast", m.broadcast);
}

void writePayment(std::string& out, const Payment& p, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.whole("amountPaise", p.amountPaise).text("method", toText(p.method));
  instant(record, "at", p.at);
  record.text("by", p.by);
  optionalText(record, "note", p.note);
}

void writeOrder(std::string& out, const Order& o, std::size_t indent) {
  JsonLayoutObject record(out, Layout::Spread, indent);
  record.text("id", o.id).text("clientId", o.clientId).text("title", o.title).whole("valuePaise", o.valuePaise);
  record.text("stageId", o.stageId);
  instant(record, "due", o.due);
  instant(record, "createdAt", o.createdAt);
  if (o.track) {
    // No call closes an object, so its lifetime has to: the block ends the nested one before the
    // order's next member is written.
    JsonLayoutObject track(record.key("track"), Layout::OneLine);
    track.text("driver", o.track->driver);
    instant(track, "eta", o.track->eta);
    track.text("note", o.track->note);
    writeJsonNumber(track.key("pct"), o.track->pct);
  }
  flag(record, "cancelled", o.cancelled);
  optionalText(record, "cancelReason", o.cancelReason);
  if (o.billing) {
    JsonLayoutObject billing(record.key("billing"), Layout::OneLine);
    instant(billing, "billedAt", o.billing->billedAt);
    billing.whole("billedValuePaise", o.billing->billedValuePaise).text("billRef", o.billing->billRef);
  }
  // Both lists are written even when empty. They take the order's member indent so that their
  // records line up beneath it.
  writeJsonRecordList(record.key("payments"), o.payments, record.memberIndent(), writePayment);
  writeJsonRecordList(record.key("messages"), o.messages, record.memberIndent(), writeMessage);
}

void writeRequest(std::string& out, const Request& r, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("id", r.id).text("byMemberId", r.byMemberId).text("kind", toText(r.kind)).text("text", r.text);
  optionalText(record, "detail", r.detail);
  flag(record, "urgent", r.urgent);
  // This tests for presence, not for a value above zero, so an amount of 0 is still written.
  if (r.amountPaise) record.whole("amountPaise", *r.amountPaise);
  optionalText(record, "orderId", r.orderId);
  record.text("status", toText(r.status));
  instant(record, "at", r.at);
  optionalText(record, "expenseId", r.expenseId);
}

void writeExpense(std::string& out, const Expense& e, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("id", e.id).text("label", e.label).whole("amountPaise", e.amountPaise);
  instant(record, "at", e.at);
  optionalText(record, "teamId", e.teamId);
}

// A channel with messages spreads over lines as an order does; an empty one takes one.
void writeChannel(std::string& out, const Channel& c, std::size_t indent) {
  JsonLayoutObject record(out, c.messages.empty() ? Layout::OneLine : Layout::Spread, indent);
  record.text("teamId", c.teamId);
  writeJsonRecordList(record.key("messages"), c.messages, record.memberIndent(), writeMessage);
}

void writeBroadcast(std::string& out, const Broadcast& b, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  record.text("author", b.author);
  instant(record, "at", b.at);
  record.text("text", b.text);
  // A broadcast with an empty list of teams still gets the member, which keeps it distinct from
  // one with no list at all.
  if (b.teamIds) record.texts("teamIds", *b.teamIds);
}

void writeLogEntry(std::string& out, const LogEntry& e, std::size_t) {
  JsonLayoutObject record(out, Layout::OneLine);
  instant(record, "at", e.at);
  record.text("actor", e.actor).text("kind", toText(e.kind)).text("text", e.text);
  optionalText(record, "orderId", e.orderId);
}

// The document's members stand a blank line apart, as in the samples.
class Collections {
 public:
  // The constructor and destructor write the outer braces, so the text is complete JSON only once
  // this object is gone. The string is held by reference and must outlive it.
  explicit Collections(std::string& out) : out_(out) { out_ += "{\n"; }
  ~Collections() { out_ += "\n}\n"; }

  // Returns the output placed just after the colon. The caller must append exactly one value
  // before asking for the next key, because the comma is written at the start of that next call.
  std::string& key(std::string_view name) {
    if (!first_) out_ += ",\n\n";
    first_ = false;
    out_ += "  ";
    writeJsonString(out_, name);
    out_ += ": ";
    return out_;
  }

  template <class Records, class Write>
  void list(std::string_view name, const Records& records, Write write) {
    // The 2 matches the two spaces that key writes before each name, so the records are indented
    // from there.
    writeJsonRecordList(key(name), records, 2, write);
  }

 private:
  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string datasetText(const AppState& s) {
  std::string out;
  {
    // The block makes the destructor add the closing brace before the return. Without it, the
    // string could be moved out first and the brace lost.
    Collections dataset(out);
    writeBusiness(dataset.key("business"), s.business);
    dataset.list("stages", s.stages, writeStage);
    dataset.list("teams", s.teams, writeTeam);
    dataset.list("members", s.members, writeMember);
    dataset.list("clients", s.clients, writeClient);
    dataset.list("orders", s.orders, writeOrder);
    dataset.list("requests", s.requests, writeRequest);
    dataset.list("expenses", s.expenses, writeExpense);
    dataset.list("channels", s.channels, writeChannel);
    dataset.list("broadcasts", s.broadcasts, writeBroadcast);
    dataset.list("log", s.log, writeLogEntry);
  }
  return out;
}

}  // namespace ondaro
