/*
 * Builds one record from each dataset object through JsonFields, whose accessors check a member
 * and throw with its place. Times must have gone through normaliseTimes first, as a string such as
 * "-3d" is refused here. Larger records call the readers of their parts, so an order pulls in its
 * track, billing, payments and thread. Ids are taken as plain text; no reader looks up the record
 * they point to.
 */
#include "load/read_records.h"

namespace ondaro {
namespace {

// Braced values fill a record by position, here and in the readers below, so they must follow the
// field order in model/records.h; two swapped neighbours of one type would still compile. They are
// read left to right, and the first bad one is reported.
Track readTrack(const JsonFields& in) {
  return Track{in.text("driver"), in.time("eta"), in.text("note"), in.number("pct")};
}

Billing readBilling(const JsonFields& in) {
  return Billing{in.time("billedAt"), in.paise("billedValuePaise"), in.text("billRef")};
}

Payment readPayment(const JsonFields& in) {
  return Payment{in.paise("amountPaise"), in.choice<PaymentMethod>("method"), in.time("at"), in.text("by"),
                 in.optionalText("note")};
}

}  // namespace

Business readBusiness(const JsonFields& in) { return Business{in.text("name"), in.text("ownerName"), in.text("city")}; }

Stage readStage(const JsonFields& in) {
  // Without a lock the field stays empty, and checkLocks passes over the stage.
  return Stage{in.text("id"), in.text("name"), in.optionalChoice<StageLock>("lock")};
}

Team readTeam(const JsonFields& in) {
  return Team{in.text("id"), in.text("name"), in.texts("stageIds"), in.optionalChoice<AvatarColour>("colour")};
}

Member readMember(const JsonFields& in) {
  return Member{in.text("id"), in.text("name"), in.text("teamId"), in.flag("pending"), in.optionalText("phone"),
                in.optionalText("role")};
}

Client readClient(const JsonFields& in) {
  return Client{in.text("id"), in.text("name"), in.text("phone"), in.text("terms")};
}

ThreadMessage readMessage(const JsonFields& in) {
  return ThreadMessage{in.choice<MessageKind>("kind"), in.text("author"), in.time("at"), in.text("text"),
                       in.flag("broadcast")};
}

// The "messages" member of an order or a channel.
static Thread readThread(const JsonFields& in) {
  // Extends the parent's place, so a fault in the second message of the third order is reported
  // under "orders[2].messages[1]".
  return Thread(readList<ThreadMessage>(in.array("messages"), in.path() + ".messages", readMessage));
}

Order readOrder(const JsonFields& in) {
  Order order;
  order.id = in.text("id");
  order.clientId = in.text("clientId");
  order.title = in.text("title");
  order.valuePaise = in.paise("valuePaise");
  order.stageId = in.text("stageId");
  order.due = in.time("due");
  order.createdAt = in.time("createdAt");
  // An absent track or billing leaves its field empty, but one that is present must be complete,
  // since readTrack and readBilling have no optional members.
  if (auto track = in.optionalObject("track")) order.track = readTrack(*track);
  order.cancelled = in.flag("cancelled");
  order.cancelReason = in.optionalText("cancelReason");
  if (auto billing = in.optionalObject("billing")) order.billing = readBilling(*billing);
  // Required even for an order without payments: an empty list is accepted, a missing one throws.
  order.payments = readList<Payment>(in.array("payments"), in.path() + ".payments", readPayment);
  order.messages = readThread(in);
  return order;
}

Request readRequest(const JsonFields& in) {
  Request request;
  request.id = in.text("id");
  request.byMemberId = in.text("byMemberId");
  request.kind = in.choice<RequestKind>("kind");
  request.text = in.text("text");
  request.detail = in.optionalText("detail");
  request.urgent = in.flag("urgent");
  request.amountPaise = in.optionalPaise("amountPaise");
  request.orderId = in.optionalText("orderId");
  // A text outside the enumeration throws, for the first request with "requests[0].status has the
  // unknown value" and the text.
  request.status = in.choice<RequestStatus>("status");
  request.at = in.time("at");
  request.expenseId = in.optionalText("expenseId");
  return request;
}

Expense readExpense(const JsonFields& in) {
  return Expense{in.text("id"), in.text("label"), in.paise("amountPaise"), in.time("at"), in.optionalText("teamId")};
}

Channel readChannel(const JsonFields& in) {
  return Channel{in.text("teamId"), readThread(in)};
}

Broadcast readBroadcast(const JsonFields& in) {
  return Broadcast{in.text("author"), in.time("at"), in.text("text"), in.optionalTexts("teamIds")};
}

LogEntry readLogEntry(const JsonFields& in) {
  return LogEntry{in.time("at"), in.text("actor"), in.choice<LogKind>("kind"), in.text("text"),
                  in.optionalText("orderId")};
}

}  // namespace ondaro
