/*
 * Cuts a leading bracketed tag up to the first "] " and returns a message without one unchanged.
 */
#include "load/parser_message.h"

namespace ondaro {

std::string parserMessage(const nlohmann::ordered_json::exception& error) {
  std::string message = error.what();
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

}  // namespace ondaro
