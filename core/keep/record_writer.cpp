/*
 * Writes the records of a kept business as JSON objects. A writeRecord overload for the record's
 * type wraps the writer in KeptFields, whose chained calls add members in the order they are made.
 * Nested records and lists go through key(), which hands back the writer for another overload or
 * writeList to fill. Text values pass through writeText and times through writeTime, so bad bytes
 * and unreadable times are each handled in one place.
 */
#include "keep/record_writer.h"

#include "format/code_points.h"

namespace ondaro {
namespace {

// Whether every byte belongs to a well-formed UTF-8 character, as the JSON parser
// demands of a text; ASCII, most of what is kept, is passed over a byte at a time.
bool isWellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const DecodedPoint decoded = decodeAt(text, i);
    // A well-formed character outside ASCII takes at least two bytes, so a length of one here
    // means the byte starts none. "é" takes two bytes and is stepped over whole.
    if (decoded.length == 1) return false;
    i += decoded.length;
  }
  return true;
}

}  // namespace

void writeText(JsonWriter& out, std::string_view text) {
  // Sound text goes out as it stands; the costlier trip through code points and back is kept for
  // text that needs mending.
  if (isWellFormed(text)) return out.value(text);
  out.value(toUtf8(codePoints(text)));
}

void writeTime(JsonWriter& out, Timestamp at) {
  if (at.valid()) return out.value(at.ms());
  out.null();
}

KeptFields& KeptFields::text(std::string_view name, std::string_view value) {
  writeText(object_.key(name), value);
  return *this;
}

// Presence is tested, not content: an empty text that is present is still written, which keeps it
// apart from an absent one.
KeptFields& KeptFields::optionalText(std::string_view name, const std::optional<std::string>& value) {
  if (value) text(name, *value);
  return *this;
}

KeptFields& KeptFields::texts(std::string_view name, const std::vector<std::string>& values) {
  JsonWriter& out = object_.key(name);
  JsonArray array(out);
  for (const std::string& value : values) writeText(out, value);
  return *this;
}

// The member is named even when the time is invalid, so it is there with a number or null, unlike
// an absent optional.
KeptFields& KeptFields::time(std::string_view name, Timestamp at) {
  writeTime(object_.key(name), at);
  return *this;
}

KeptFields& KeptFields::whole(std::string_view name, std::int64_t value) {
  object_.field(name, value);
  return *this;
}

// The test is for presence, so an amount of 0 is written and stays distinct from no amount.
KeptFields& KeptFields::optionalWhole(std::string_view name, const std::optional<std::int64_t>& value) {
  if (value) whole(name, *value);
  return *this;
}

KeptFields& KeptFields::number(std::string_view name, double value) {
  object_.field(name, value);
  return *this;
}

// A reader must take a missing flag as false, since false leaves no trace.
KeptFields& KeptFields::flag(std::string_view name, bool value) {
  if (value) object_.field(name, true);
  return *this;
}

void writeRecord(JsonWriter& out, const Business& business) {
  KeptFields(out).text("name", business.name).text("ownerName", business.ownerName).text("city", business.city);
}

void writeRecord(JsonWriter& out, const Stage& stage) {
  KeptFields fields(out);
  fields.text("id", stage.id).text("name", stage.name);
  if (stage.lock) fields.text("lock", toText(*stage.lock));
}

void writeRecord(JsonWriter& out, const Team& team) {
  KeptFields(out).text("id", team.id).text("name", team.name).texts("stageIds", team.stageIds);
}

void writeRecord(JsonWriter& out, const Member& member) {
  KeptFields(out)
      .text("id", member.id)
      .text("name", member.name)
      .text("teamId", member.teamId)
      .flag("pending", member.pending)
      .optionalText("phone", member.phone);
}

void writeRecord(JsonWriter& out, const Client& client) {
  KeptFields(out).text("id", client.id).text("name", client.name).text("phone", client.phone).text("terms", client.terms);
}

void writeRecord(JsonWriter& out, const Order& order) {
  KeptFields fields(out);
  fields.text("id", order.id)
      .text("clientId", order.clientId)
      .text("title", order.title)
      .whole("valuePaise", order.valuePaise)
      .text("stageId", order.stageId)
      .time("due", order.due)
      .time("createdAt", order.createdAt);
  // key() has named the member, so its value must be the very next thing written; the nested
  // overload does that at once.
  if (order.track) writeRecord(fields.key("track"), *order.track);
  fields.flag("cancelled", order.cancelled).optionalText("cancelReason", order.cancelReason);
  if (order.billing) writeRecord(fields.key("billing"), *order.billing);
  // Payments and messages are written even when empty, whereas track and billing are left out when
  // unset.
  writeList(fields.key("payments"), order.payments);
  writeList(fields.key("messages"), order.messages);
}

void writeRecord(JsonWriter& out, const Track& track) {
  KeptFields(out).text("driver", track.driver).time("eta", track.eta).text("note", track.note).number("pct", track.pct);
}

// The billed value comes from the billing itself, not from the order's valuePaise, so the two may
// differ.
void writeRecord(JsonWriter& out, const Billing& billing) {
  KeptFields(out)
      .time("billedAt", billing.billedAt)
      .whole("billedValuePaise", billing.billedValuePaise)
      .text("billRef", billing.billRef);
}

void writeRecord(JsonWriter& out, const Payment& payment) {
  KeptFields(out)
      .whole("amountPaise", payment.amountPaise)
      .text("method", toText(payment.method))
      .time("at", payment.at)
      .text("by", payment.by)
      .optionalText("note", payment.note);
}

void writeRecord(JsonWriter& out, const ThreadMessage& message) {
  KeptFields(out)
      .text("kind", toText(message.kind))
      .text("author", message.author)
      .time("at", message.at)
      .text("text", message.text)
      .flag("broadcast", message.broadcast);
}

// Kind and status go out as texts, so what is kept does not hang on how the enums are numbered.
void writeRecord(JsonWriter& out, const Request& request) {
  KeptFields(out)
      .text("id", request.id)
      .text("byMemberId", request.byMemberId)
      .text("kind", toText(request.kind))
      .text("text", request.text)
      .optionalText("detail", request.detail)
      .flag("urgent", request.urgent)
      .optionalWhole("amountPaise", request.amountPaise)
      .optionalText("orderId", request.orderId)
      .text("status", toText(request.status))
      .time("at", request.at)
      .optionalText("expenseId", request.expenseId);
}

void writeRecord(JsonWriter& out, const Expense& expense) {
  KeptFields(out)
      .text("id", expense.id)
      .text("label", expense.label)
      .whole("amountPaise", expense.amountPaise)
      .time("at", expense.at)
      .optionalText("teamId", expense.teamId);
}

void writeRecord(JsonWriter& out, const Channel& channel) {
  KeptFields fields(out);
  fields.text("teamId", channel.teamId);
  writeList(fields.key("messages"), channel.messages);
}

void writeRecord(JsonWriter& out, const Broadcast& broadcast) {
  KeptFields fields(out);
  fields.text("author", broadcast.author).time("at", broadcast.at).text("text", broadcast.text);
  // No teamIds at all and an empty list are different values: the first leaves the member out, the
  // second writes a list with nothing in it.
  if (broadcast.teamIds) fields.texts("teamIds", *broadcast.teamIds);
}

// readLogEntry asks for these same five names, so renaming one here means renaming it there.
void writeRecord(JsonWriter& out, const LogEntry& entry) {
  KeptFields(out)
      .time("at", entry.at)
      .text("actor", entry.actor)
      .text("kind", toText(entry.kind))
      .text("text", entry.text)
      .optionalText("orderId", entry.orderId);
}

void writeRecord(JsonWriter& out, const Toast& toast) {
  KeptFields(out).text("text", toast.text).optionalText("teamId", toast.teamId);
}

}  // namespace ondaro
