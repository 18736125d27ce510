#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ondaro {

// A sync server's address as the host connects to it: `wss://host[:port]/sync`, or `ws://`
// to this machine alone (127.0.0.0/8, ::1, localhost), since nothing else would keep the
// session and the business from whoever is on the network between.
struct ServerAddress {
    std::string url;  // the scheme and host in lower case, the path /sync
};

// The address a person typed: a scheme, a host, an optional port, and no path but "/" or
// "/sync". Anything else gives the sentence that says why, before anything is connected.
std::variant<ServerAddress, std::string> server_address(std::string_view typed);

}  // namespace ondaro
