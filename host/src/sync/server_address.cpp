/*
 * Turns the address a person typed into the one URL form the host connects to, or into a sentence
 * that refuses it. The text is lowered, then cut into scheme, authority and path, and the
 * authority into host and port, with each piece checked as it is found. The URL is built anew from
 * the checked pieces instead of passing the typed text on.
 */
#include "server_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace ondaro {
namespace {

constexpr std::size_t kLongestAddress = 2048;
constexpr std::string_view kPath = "/sync";

std::string lower(std::string_view text) {
    std::string lowered(text);
    for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Empty text fails, which is how a missing host, port or address part is caught.
bool all_of(std::string_view text, bool (*allowed)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

bool is_name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}
bool is_ipv6_character(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A dotted IPv4 address whose first number is 127.
bool is_loopback_ipv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    while (true) {
        const auto dot = host.find('.');
        const auto part = host.substr(0, dot);
        int value = -1;
        // With one to three digits, from_chars below cannot fail and gives at most 999.
        if (!all_of(part, is_digit) || part.size() > 3) return false;
        std::from_chars(part.data(), part.data() + part.size(), value);
        if (value > 255) return false;
        if (first < 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4 && first == 127;
}

// The IPv6 form is compared with its brackets on, and in this spelling alone.
bool is_loopback(std::string_view host) {
    return host == "localhost" || host == "[::1]" || is_loopback_ipv4(host);
}

std::string refusal(std::string_view typed, std::string_view why) {
    return "the server address `" + std::string(typed) + "` " + std::string(why);
}

}  // namespace

std::variant<ServerAddress, std::string> server_address(std::string_view typed) {
    if (typed.size() > kLongestAddress) {
        return "the server address is longer than " + std::to_string(kLongestAddress) + " characters";
    }
    const std::string address = lower(typed);
    const auto scheme_end = address.find("://");
    // Without "://" the scheme is empty and refused below, so scheme_end is a real position when
    // the rest is cut.
    const std::string scheme = scheme_end == std::string::npos ? "" : address.substr(0, scheme_end);
    if (scheme != "ws" && scheme != "wss") {
        return refusal(typed, "is not a server address: expected wss://host[:port] (or ws:// to this machine)");
    }
    std::string_view rest = std::string_view(address).substr(scheme_end + 3);
    const auto authority_end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, authority_end);
    const std::string_view path = authority_end == std::string_view::npos ? "" : rest.substr(authority_end);
    if (path != "" && path != "/" && path != kPath) {
        return refusal(typed, "has a path, a query or a fragment: only the server's host and port are given");
    }
    if (authority.find('@') != std::string_view::npos) {
        return refusal(typed, "carries a name or a password: only the server's host and port are given");
    }
    std::string_view host = authority;
    std::optional<std::string_view> port;
    // An IPv6 address has colons of its own, so its closing bracket, not the first colon, marks
    // where a port may start.
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        if (close == std::string_view::npos || !all_of(host.substr(1, close - 1), is_ipv6_character)) {
            return refusal(typed, "does not name a host");
        }
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':') return refusal(typed, "does not name a host");
            port = host.substr(close + 2);
        }
        // The brackets stay on, since both is_loopback and the URL need them.
        host = host.substr(0, close + 1);
    } else {
        const auto colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
        }
        if (!all_of(host, is_name_character)) return refusal(typed, "does not name a host");
    }
    if (port) {
        int number = 0;
        // The number stays 0 when nothing can be read or it overflows, and so is refused. "80x"
        // reads as 80 but fails the digit check, and "host:" has an empty port, which fails it
        // too.
        std::from_chars(port->data(), port->data() + port->size(), number);
        if (!all_of(*port, is_digit) || port->size() > 5 || number < 1 || number > 65535) {
            return refusal(typed, "has no port number from 1 to 65535 after its `:`");
        }
    }
    if (scheme == "ws" && !is_loopback(host)) {
        return refusal(typed, "is not on this machine: a server elsewhere is reached over wss://, which is encrypted");
    }
    std::string url = scheme + "://" + std::string(host);
    if (port) url += ":" + std::string(*port);
    return ServerAddress{url + std::string(kPath)};
}

}  // namespace ondaro
