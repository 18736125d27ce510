#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/list.h"
#include "model/thread.h"
#include "model/timestamp.h"

namespace ondaro {

// Money in whole paise; 100 paise make a rupee.
using Paise = std::int64_t;
using Id = std::string;

struct Business {
  std::string name;
  std::string ownerName;
  std::string city;
};

struct Stage {
  Id id;
  std::string name;
  std::optional<StageLock> lock;
};

struct Team {
  Id id;
  std::string name;
  std::vector<Id> stageIds;  // in the order they were assigned
  std::optional<AvatarColour> colour = std::nullopt;  // absent: the colour its name gives
};

struct Member {
  Id id;
  std::string name;
  Id teamId;
  bool pending = false;
  std::optional<std::string> phone;
  std::optional<std::string> role = std::nullopt;  // what the person does, one line: "Head cook"
};

struct Client {
  Id id;
  std::string name;
  std::string phone;
  std::string terms;
};

struct Track {
  std::string driver;
  Timestamp eta;
  std::string note;
  double pct = 0;
};

struct Billing {
  Timestamp billedAt;
  Paise billedValuePaise = 0;
  std::string billRef;
};

struct Payment {
  Paise amountPaise = 0;
  PaymentMethod method = PaymentMethod::Other;
  Timestamp at;
  std::string by;
  std::optional<std::string> note;
};

struct Order {
  Id id;
  Id clientId;
  std::string title;
  Paise valuePaise = 0;
  Id stageId;
  Timestamp due;
  Timestamp createdAt;
  std::optional<Track> track;
  bool cancelled = false;
  std::optional<std::string> cancelReason;
  std::optional<Billing> billing;
  List<Payment> payments;
  Thread messages;
};

struct Request {
  Id id;
  Id byMemberId;
  RequestKind kind = RequestKind::Other;
  std::string text;
  std::optional<std::string> detail;
  bool urgent = false;
  std::optional<Paise> amountPaise;
  std::optional<Id> orderId;
  RequestStatus status = RequestStatus::Pending;
  Timestamp at;
  std::optional<Id> expenseId;  // the recorded expense's id, or "none" once the owner chose not to record one
};

struct Expense {
  Id id;
  std::string label;
  Paise amountPaise = 0;
  Timestamp at;
  std::optional<Id> teamId;  // absent: booked to the whole business
};

struct Channel {
  Id teamId;
  Thread messages;
};

struct Broadcast {
  std::string author;
  Timestamp at;
  std::string text;
  std::optional<std::vector<Id>> teamIds;
};

struct LogEntry {
  Timestamp at;
  std::string actor;
  LogKind kind = LogKind::Stage;
  std::string text;
  std::optional<Id> orderId;
};

struct Toast {
  std::string text;
  std::optional<Id> teamId;  // set only on a team ping
};

}  // namespace ondaro
