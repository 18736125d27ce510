/*
 * Finds orders and clients by id and derives what is shown about them, along with the sorted log.
 * Client names and terms both go through clientById, whose index is kept between calls and rebuilt
 * when the client list is another one. Returned pointers lead into the state that was passed in,
 * so they must not outlive its records.
 */
#include "select/orders.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "format/code_points.h"
#include "select/last_result.h"

namespace ondaro {
namespace {

// The first character of every word, at most three, in capitals; words are split at
// white space as the page knows it.
std::string initials(const std::string& name) {
  std::vector<char32_t> prefix;
  bool inWord = false;
  for (const char32_t point : codePoints(name)) {
    const bool space = isWhiteSpace(point);
    if (!space && !inWord) {
      // Breaks at the start of a fourth word: "a b c d" gives "ABC".
      if (prefix.size() == 3) break;
      prefix.push_back(toUpper(point));
    }
    inWord = !space;
  }
  return toUtf8(prefix);
}

}  // namespace

const Order* orderById(const AppState& state, std::string_view orderId) {
  const auto index = state.orders.find(orderId);
  return index ? &state.orders[*index] : nullptr;
}

const Client* clientById(const AppState& state, std::string_view clientId) {
  // Screens look up a client per row: the positions by id are kept for the last list.
  struct Key {
    List<Client> clients;
    bool operator==(const Key& other) const { return clients.sameAs(other.clients); }
  };
  static LastResult<Key, std::unordered_map<std::string, std::size_t>> positions;
  const auto& byId = positions.get(Key{state.clients}, [&] {
    std::unordered_map<std::string, std::size_t> index;
    // Runs from the back so that the first of several clients with one id is written last and
    // wins: positions 4 and 1 leave 1, as a search from the front would find.
    for (std::size_t i = state.clients.size(); i-- > 0;) index[state.clients[i].id] = i;
    return index;
  });
  const auto found = byId.find(std::string(clientId));
  // The index holds positions rather than pointers, so the client is read from the list of the
  // state given here.
  return found == byId.end() ? nullptr : &state.clients[found->second];
}

std::string clientName(const AppState& state, const Order& order) {
  const Client* client = clientById(state, order.clientId);
  return client ? client->name : std::string();
}

std::optional<std::string> clientTerms(const AppState& state, const Order& order) {
  const Client* client = clientById(state, order.clientId);
  if (!client || client->terms.empty() || client->terms == "—") return std::nullopt;
  return client->terms;
}

std::string orderCode(const AppState& state, const Order& order) {
  std::string number;
  for (char c : order.id) {
    if (c >= '0' && c <= '9') number += c;
  }
  // Pads to two digits: "o7" gives "07", an id without digits gives "00", and "o123" keeps "123".
  if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
  return initials(state.business.name) + "·" + number;
}

const ThreadMessage* lastMessage(const Order& order) {
  return order.messages.empty() ? nullptr : &order.messages.back();
}

bool awaitingReply(const AppState& state, const Order& order) {
  if (order.cancelled) return false;
  for (std::size_t i = order.messages.size(); i-- > 0;) {
    const ThreadMessage& message = order.messages[i];
    // The newest human line decides and anything after it that is not human is passed over. The
    // owner is known by display name, so past lines must carry the current name.
    if (isHuman(message.kind)) return message.author != state.business.ownerName;
  }
  return false;
}

std::vector<LogEntry> logNewestFirst(const AppState& state) {
  std::vector<LogEntry> entries(state.log.begin(), state.log.end());
  // The stable sort keeps entries of the same instant in the order the log holds them.
  std::stable_sort(entries.begin(), entries.end(), [](const LogEntry& a, const LogEntry& b) { return a.at > b.at; });
  return entries;
}

}  // namespace ondaro
