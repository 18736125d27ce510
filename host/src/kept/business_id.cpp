/*
 * Makes business ids, tests their form and takes them back out of file names; generator and test
 * share kIdBytes, so they agree on the length.
 */
#include "business_id.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>

namespace ondaro {
namespace {

constexpr std::size_t kIdBytes = 16;

}  // namespace

std::string new_business_id() {
    std::array<unsigned char, kIdBytes> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The kernel may give fewer bytes than asked or be interrupted by a signal, so each pass
        // asks only for what is still missing.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        // High half first: the byte 0x3a becomes "3a".
        id += kHex[byte >> 4];
        id += kHex[byte & 15];
    }
    return id;
}

bool is_business_id(std::string_view text) {
    return text.size() == kIdBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string business_id_of_file(std::string_view file_name) {
    // Checked before the subtraction below, which would wrap round for a name shorter than the
    // suffix.
    if (!file_name.ends_with(kBusinessFileSuffix)) return {};
    const auto stem = file_name.substr(0, file_name.size() - kBusinessFileSuffix.size());
    return is_business_id(stem) ? std::string(stem) : std::string();
}

}  // namespace ondaro
