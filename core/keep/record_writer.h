#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "model/thread.h"
#include "views/json_writer.h"

namespace ondaro {

// Writes the members of one object of a kept business. Every text goes out as UTF-8
// the parser accepts: a byte that starts no character is written as U+FFFD. Times
// are milliseconds since the epoch, or null for a time that could not be read.
// Optional members are left out when absent and flags when false, as the dataset
// does, so that the dataset's readers read them back.
class KeptFields {
 public:
  explicit KeptFields(JsonWriter& out) : object_(out) {}

  KeptFields& text(std::string_view name, std::string_view value);
  KeptFields& optionalText(std::string_view name, const std::optional<std::string>& value);
  KeptFields& texts(std::string_view name, const std::vector<std::string>& values);
  KeptFields& time(std::string_view name, Timestamp at);
  KeptFields& whole(std::string_view name, std::int64_t value);
  KeptFields& optionalWhole(std::string_view name, const std::optional<std::int64_t>& value);
  KeptFields& number(std::string_view name, double value);
  KeptFields& flag(std::string_view name, bool value);
  // Names a member whose value the caller writes next, through the writer returned.
  JsonWriter& key(std::string_view name) { return object_.key(name); }

 private:
  JsonObject object_;
};

void writeText(JsonWriter& out, std::string_view text);
void writeTime(JsonWriter& out, Timestamp at);

// Each record as the dataset writes it, its times resolved.
void writeRecord(JsonWriter& out, const Business& business);
void writeRecord(JsonWriter& out, const Stage& stage);
void writeRecord(JsonWriter& out, const Team& team);
void writeRecord(JsonWriter& out, const Member& member);
void writeRecord(JsonWriter& out, const Client& client);
void writeRecord(JsonWriter& out, const Order& order);
void writeRecord(JsonWriter& out, const Track& track);
void writeRecord(JsonWriter& out, const Billing& billing);
void writeRecord(JsonWriter& out, const Payment& payment);
void writeRecord(JsonWriter& out, const ThreadMessage& message);
void writeRecord(JsonWriter& out, const Request& request);
void writeRecord(JsonWriter& out, const Expense& expense);
void writeRecord(JsonWriter& out, const Channel& channel);
void writeRecord(JsonWriter& out, const Broadcast& broadcast);
void writeRecord(JsonWriter& out, const LogEntry& entry);
void writeRecord(JsonWriter& out, const Toast& toast);

// A list of records as an array, in list order.
template <class Records>
void writeList(JsonWriter& out, const Records& records) {
  JsonArray array(out);
  for (const auto& record : records) writeRecord(out, record);
}

}  // namespace ondaro
