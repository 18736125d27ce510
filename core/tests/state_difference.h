/*
 * Walks two app states in step and returns the first difference as one line of text, or an empty
 * string when there is none. Each static entry point makes a fresh object, runs dataset() or
 * state() on it and hands back found_. From there sameList() goes through records by index,
 * record() through a record's fields, and same() compares two values and words a mismatch with
 * shown(). They share found_: once it is set, later comparisons leave it alone, so the order of
 * the calls decides which difference gets named.
 */
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/app_state.h"

namespace ondaro {

// Compares two states field by field and names the first field that differs, such as
// "orders[3].messages[1].text: \"a\" ≠ \"b\"", so that a failure says where to look.
// Derived indexes and tallies are rebuilt from the records and not compared.
class StateDifference {
 public:
  // Empty when the two states hold the same business.
  static std::string between(const AppState& a, const AppState& b) {
    StateDifference d;
    d.state(a, b);
    return d.found_;
  }

  // Empty when the two states hold the same ten collections of a dataset, whatever
  // else (persona, toasts, seen marks, log, load instant) differs.
  static std::string inDataset(const AppState& a, const AppState& b) {
    StateDifference d;
    d.dataset(a, b);
    return d.found_;
  }

  // Empty when the two states hold the same business as a file written out carries it:
  // the ten collections and the audit log.
  static std::string inExport(const AppState& a, const AppState& b) {
    StateDifference d;
    d.dataset(a, b);
    // The log comes after the ten collections, so a changed record is named ahead of a log entry
    // that differs along with it.
    d.sameList("log", a.log, b.log);
    return d.found_;
  }

 private:
  static std::string shown(const std::string& text) { return "\"" + text + "\""; }
  static std::string shown(Timestamp at) { return at.valid() ? std::to_string(at.ms()) + " ms" : "invalid"; }
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw out of the
  // comparison. The cut at 80 bytes keeps the failure on a short line, so two documents that
  // differ only further in are reported as different yet print the same text.
  static std::string shown(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).substr(0, 80);
  }
  static std::string shown(bool flag) { return flag ? "true" : "false"; }
  // A plain int argument would be ambiguous between this overload, the bool one and the double
  // one, so a field of that type needs a cast or an overload of its own.
  static std::string shown(std::int64_t number) { return std::to_string(number); }
  // Seventeen significant digits tell any two different doubles apart, where std::to_string stops
  // at six decimals: 0.1 prints as 0.10000000000000001.
  static std::string shown(double number) {
    std::ostringstream text;
    text.precision(17);
    text << number;
    return text.str();
  }
  // Takes any enum that has a toText(); one without it fails to compile as soon as a record
  // compares such a field.
  template <class Enum>
    requires std::is_enum_v<Enum>
  static std::string shown(Enum value) { return std::string(toText(value)); }
  static std::string shown(const std::vector<std::string>& texts) {
    std::string list = "[";
    // The list starts as "[", so a size above 1 means an element is already in and a comma is due:
    // two texts give ["a", "b"], none gives [].
    for (const auto& text : texts) list += (list.size() > 1 ? ", " : "") + shown(text);
    return list + "]";
  }

  // The general case, for any type with an == and a shown() overload. It does nothing once a
  // difference is held, which lets callers list field after field without checking in between. A
  // NaN is never equal to itself, so it is reported even when both sides hold one.
  template <class T>
  void same(const std::string& path, const T& a, const T& b) {
    if (found_.empty() && !(a == b)) found_ = path + ": " + shown(a) + " ≠ " + shown(b);
  }
  // Chosen over the general template for optionals. Presence is compared first, so a value is only
  // read when both sides have one; two absent values count as equal. The inner call resolves again
  // by the held type, so an optional Track or Billing is still compared field by field.
  template <class T>
  void same(const std::string& path, const std::optional<T>& a, const std::optional<T>& b) {
    if (!found_.empty()) return;
    if (a.has_value() != b.has_value()) {
      found_ = path + ": " + (a ? "present" : "absent") + " ≠ " + (b ? "present" : "absent");
    } else if (a) {
      same(path, *a, *b);
    }
  }
  // Compares by position, so the same records in another order count as different. Sizes are
  // checked first, which also keeps b[i] in range; lists of 3 and 4 orders give "orders: 3 records
  // ≠ 4" and no record is looked at.
  template <class Records>
  void sameList(const std::string& path, const Records& a, const Records& b) {
    if (!found_.empty()) return;
    if (a.size() != b.size()) {
      found_ = path + ": " + std::to_string(a.size()) + " records ≠ " + std::to_string(b.size());
      return;
    }
    for (std::size_t i = 0; i < a.size() && found_.empty(); ++i) record(path + "[" + std::to_string(i) + "]", a[i], b[i]);
  }

  // These two plain overloads win over the general template for the same argument types. Without
  // them a Track or Billing would need its own == and shown(), and a mismatch could not name the
  // field inside it.
  void same(const std::string& path, const Track& a, const Track& b) { record(path, a, b); }
  void same(const std::string& path, const Billing& a, const Billing& b) { record(path, a, b); }

  // The record() overloads name their fields by hand. A field added to a model type goes unnoticed
  // here, and the states still compare as equal, until it gets a line in its overload.
  void record(const std::string& p, const Business& a, const Business& b) {
    same(p + ".name", a.name, b.name);
    same(p + ".ownerName", a.ownerName, b.ownerName);
    same(p + ".city", a.city, b.city);
  }
  void record(const std::string& p, const Stage& a, const Stage& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".name", a.name, b.name);
    same(p + ".lock", a.lock, b.lock);
  }
  void record(const std::string& p, const Team& a, const Team& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".name", a.name, b.name);
    same(p + ".stageIds", a.stageIds, b.stageIds);
    same(p + ".colour", a.colour, b.colour);
  }
  void record(const std::string& p, const Member& a, const Member& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".name", a.name, b.name);
    same(p + ".teamId", a.teamId, b.teamId);
    same(p + ".pending", a.pending, b.pending);
    same(p + ".phone", a.phone, b.phone);
    same(p + ".role", a.role, b.role);
  }
  void record(const std::string& p, const Client& a, const Client& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".name", a.name, b.name);
    same(p + ".phone", a.phone, b.phone);
    same(p + ".terms", a.terms, b.terms);
  }
  void record(const std::string& p, const Track& a, const Track& b) {
    same(p + ".driver", a.driver, b.driver);
    same(p + ".eta", a.eta, b.eta);
    same(p + ".note", a.note, b.note);
    same(p + ".pct", a.pct, b.pct);
  }
  void record(const std::string& p, const Billing& a, const Billing& b) {
    same(p + ".billedAt", a.billedAt, b.billedAt);
    same(p + ".billedValuePaise", a.billedValuePaise, b.billedValuePaise);
    same(p + ".billRef", a.billRef, b.billRef);
  }
  void record(const std::string& p, const Payment& a, const Payment& b) {
    same(p + ".amountPaise", a.amountPaise, b.amountPaise);
    same(p + ".method", a.method, b.method);
    same(p + ".at", a.at, b.at);
    same(p + ".by", a.by, b.by);
    same(p + ".note", a.note, b.note);
  }
  void record(const std::string& p, const ThreadMessage& a, const ThreadMessage& b) {
    same(p + ".kind", a.kind, b.kind);
    same(p + ".author", a.author, b.author);
    same(p + ".at", a.at, b.at);
    same(p + ".text", a.text, b.text);
    same(p + ".broadcast", a.broadcast, b.broadcast);
  }
  void record(const std::string& p, const Order& a, const Order& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".clientId", a.clientId, b.clientId);
    same(p + ".title", a.title, b.title);
    same(p + ".valuePaise", a.valuePaise, b.valuePaise);
    same(p + ".stageId", a.stageId, b.stageId);
    same(p + ".due", a.due, b.due);
    same(p + ".createdAt", a.createdAt, b.createdAt);
    same(p + ".track", a.track, b.track);
    same(p + ".cancelled", a.cancelled, b.cancelled);
    same(p + ".cancelReason", a.cancelReason, b.cancelReason);
    same(p + ".billing", a.billing, b.billing);
    sameList(p + ".payments", a.payments, b.payments);
    sameList(p + ".messages", a.messages, b.messages);
  }
  void record(const std::string& p, const Request& a, const Request& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".byMemberId", a.byMemberId, b.byMemberId);
    same(p + ".kind", a.kind, b.kind);
    same(p + ".text", a.text, b.text);
    same(p + ".detail", a.detail, b.detail);
    same(p + ".urgent", a.urgent, b.urgent);
    same(p + ".amountPaise", a.amountPaise, b.amountPaise);
    same(p + ".orderId", a.orderId, b.orderId);
    same(p + ".status", a.status, b.status);
    same(p + ".at", a.at, b.at);
    same(p + ".expenseId", a.expenseId, b.expenseId);
  }
  void record(const std::string& p, const Expense& a, const Expense& b) {
    same(p + ".id", a.id, b.id);
    same(p + ".label", a.label, b.label);
    same(p + ".amountPaise", a.amountPaise, b.amountPaise);
    same(p + ".at", a.at, b.at);
    same(p + ".teamId", a.teamId, b.teamId);
  }
  void record(const std::string& p, const Channel& a, const Channel& b) {
    same(p + ".teamId", a.teamId, b.teamId);
    sameList(p + ".messages", a.messages, b.messages);
  }
  void record(const std::string& p, const Broadcast& a, const Broadcast& b) {
    same(p + ".author", a.author, b.author);
    same(p + ".at", a.at, b.at);
    same(p + ".text", a.text, b.text);
    same(p + ".teamIds", a.teamIds, b.teamIds);
  }
  void record(const std::string& p, const LogEntry& a, const LogEntry& b) {
    same(p + ".at", a.at, b.at);
    same(p + ".actor", a.actor, b.actor);
    same(p + ".kind", a.kind, b.kind);
    same(p + ".text", a.text, b.text);
    same(p + ".orderId", a.orderId, b.orderId);
  }
  void record(const std::string& p, const Toast& a, const Toast& b) {
    same(p + ".text", a.text, b.text);
    same(p + ".teamId", a.teamId, b.teamId);
  }

  // Pairs the marks by position, so it relies on all() listing both sets in the same order. The
  // size check assigns found_ without looking at it first, so the caller must make sure that no
  // difference is held yet.
  void seen(const SeenMarks& a, const SeenMarks& b) {
    const auto marksA = a.all();
    const auto marksB = b.all();
    if (marksA.size() != marksB.size()) {
      found_ = "seen: " + std::to_string(marksA.size()) + " marks ≠ " + std::to_string(marksB.size());
      return;
    }
    for (std::size_t i = 0; i < marksA.size(); ++i) {
      same("seen[" + std::to_string(i) + "].key", marksA[i].first, marksB[i].first);
      same("seen[" + marksA[i].first + "]", marksA[i].second, marksB[i].second);
    }
  }

  // The order here is the order of reporting: when both a stage and an order differ, the stage is
  // named.
  void dataset(const AppState& a, const AppState& b) {
    record("business", a.business, b.business);
    sameList("stages", a.stages, b.stages);
    sameList("teams", a.teams, b.teams);
    sameList("members", a.members, b.members);
    sameList("clients", a.clients, b.clients);
    sameList("orders", a.orders, b.orders);
    sameList("requests", a.requests, b.requests);
    sameList("expenses", a.expenses, b.expenses);
    sameList("channels", a.channels, b.channels);
    sameList("broadcasts", a.broadcasts, b.broadcasts);
  }

  // Adds to the dataset what else a state holds. The two direct found_ checks are needed because
  // seen() and the raw comparison write found_ themselves and would otherwise replace an earlier,
  // more telling difference. Both raw pointers are dereferenced, so neither state may have a null
  // one when the comparison gets that far.
  void state(const AppState& a, const AppState& b) {
    dataset(a, b);
    same("viewer", a.viewer, b.viewer);
    sameList("toasts", a.toasts, b.toasts);
    if (found_.empty()) seen(a.seen, b.seen);
    if (found_.empty() && *a.raw != *b.raw) found_ = "raw: " + shown(a.raw->json()) + " ≠ " + shown(b.raw->json());
    same("now", a.now, b.now);
    sameList("log", a.log, b.log);
  }

  // Empty means no difference so far; a reported one always has at least its path and the ≠ sign.
  std::string found_;
};

}  // namespace ondaro
