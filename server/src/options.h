#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ondaro::server {

struct Options {
  std::string listen = "127.0.0.1";
  int port = 8787;  // 0: any free port, said in the "listening on" line
  std::string db;   // a libpq connection string; its password comes from PGPASSFILE
  std::int64_t snapshotEvery = 1000;
  int shards = 8;   // worker threads, each with its own database connection
  std::string tlsCert;
  std::string tlsKey;
};

// The options, or the message that says what is wrong with them.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

// Plain WebSocket is offered only to this machine's own loopback addresses.
bool isLoopback(const std::string& address);

inline constexpr const char* kUsage =
    "usage: ondaro-server --db CONNINFO [--listen ADDRESS] [--port N] [--snapshot-every N] [--shards N]\n"
    "                     [--tls-cert FILE --tls-key FILE]   (required for an address that is not loopback)\n";

}  // namespace ondaro::server
