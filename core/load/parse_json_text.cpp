/*
 * Parses JSON text and gives the parser's failures back as messages instead of exceptions,
 * refusing deep nesting before the parser runs.
 */
#include "load/parse_json_text.h"

#include "load/json_depth.h"

namespace ondaro {

std::string parserMessage(const nlohmann::ordered_json::exception& error) {
  std::string message = error.what();
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

std::variant<nlohmann::ordered_json, std::string> parseJsonText(std::string_view text, std::size_t deepest,
                                                                std::string_view subject) {
  // Brackets are counted before the text is known to be valid, so 101 opening ones against a limit
  // of 100 give this message even if the rest is broken.
  if (textNestedDeeperThan(text, deepest)) {
    return std::string(subject) + " nests more than " + std::to_string(deepest) + " levels deep";
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception& error) {
    return parserMessage(error);
  }
}

}  // namespace ondaro
