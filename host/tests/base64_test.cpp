/*
 * Checks decode_base64 from both sides: known pairs and a round trip through base64 must match,
 * and text that is not strict, padded base64 must give nullopt.
 */
#include "base64.h"

#include "keep_test_support.h"

#include <gtest/gtest.h>

namespace ondaro {
namespace {

TEST(Base64, DecodesWhatThePageEncodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"TQ==", "M"}, {"TWE=", "Ma"}, {"TWFu", "Man"}, {"4oK5IMK3", "\u20b9 \u00b7"},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(decode_base64(text), std::string(bytes)) << text;
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
    // Lengths 0, 37 up to 222 give inputs of twice that size, which covers all three remainders
    // modulo 3 and so every padding.
    for (std::size_t length = 0; length <= every_byte.size(); length += 37) {
        const std::string bytes = every_byte.substr(every_byte.size() - length) + every_byte.substr(0, length);
        EXPECT_EQ(decode_base64(base64(bytes)), bytes) << length;
    }
}

TEST(Base64, RefusesAnythingElse) {
    // "TR==" and "TWF=" look well padded but have non-zero bits left over after the last whole
    // byte.
    for (const char* text : {"TQ=", "TQ", "T===", "====", "TR==", "TWF=", "TW=u", "TWFu\n", " TWFu", "TWF-", "TW_u",
                             "TWFu====", "TQ==TWFu"}) {
        EXPECT_EQ(decode_base64(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace ondaro
