/*
 * Turns the command line into an Options value or a message for the user. Arguments are read as
 * pairs of name and value, and numbers pass through one range check. Rules that involve several
 * options are tested after the loop, so the order of the pairs does not matter; a repeated option
 * keeps its last value.
 */
#include "options.h"

#include <charconv>
#include <optional>

namespace ondaro::server {
namespace {

// The whole text must be a number within the bounds, both included: "80" passes, while "", " 80",
// "+80" and "80x" give nothing.
std::optional<std::int64_t> number(const std::string& text, std::int64_t least, std::int64_t most) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

}  // namespace

bool isLoopback(const std::string& address) {
  return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // This comes before the name is checked, so a lone "--help" is answered with "--help needs a
    // value".
    if (i + 1 >= args.size()) return name + " needs a value";
    const std::string& value = args[++i];
    if (name == "--listen") {
      options.listen = value;
    } else if (name == "--port") {
      const auto port = number(value, 0, 65535);
      if (!port) return "--port must be a number from 0 to 65535, not \"" + value + "\"";
      options.port = static_cast<int>(*port);
    } else if (name == "--db") {
      options.db = value;
    } else if (name == "--snapshot-every") {
      const auto every = number(value, 1, 100'000'000);
      if (!every) return "--snapshot-every must be a positive number, not \"" + value + "\"";
      options.snapshotEvery = *every;
    } else if (name == "--shards") {
      const auto shards = number(value, 1, 256);
      if (!shards) return "--shards must be a number from 1 to 256, not \"" + value + "\"";
      options.shards = static_cast<int>(*shards);
    } else if (name == "--tls-cert") {
      options.tlsCert = value;
    } else if (name == "--tls-key") {
      options.tlsKey = value;
    } else {
      return "unknown option " + name;
    }
  }
  if (options.db.empty()) return "--db is required: the PostgreSQL connection string";
  if (options.tlsCert.empty() != options.tlsKey.empty()) return "--tls-cert and --tls-key go together";
  if (!isLoopback(options.listen) && options.tlsCert.empty()) {
    return "listening on " + options.listen + " needs --tls-cert and --tls-key: plain WebSocket is only for loopback";
  }
  return options;
}

}  // namespace ondaro::server
