/*
 * Checks the address start_url builds from the run options and the last open record. Each table
 * row fills a RunOptions, passes it with the optional record, and compares the whole string, so
 * the variant's base address, the query key and the escaping are all checked together.
 */
#include "start_url.h"

#include <gtest/gtest.h>

namespace ondaro {
namespace {

TEST(StartUrl, TheCommandLineSampleThenTheLastOpenBusinessThenThePagesOwnDefault) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    const LastOpen kept{LastOpen::Kind::kept, id};
    const LastOpen sample{LastOpen::Kind::demo, "tiffin"};
    struct Case {
        const Variant* variant;
        const char* demo;
        std::optional<LastOpen> last;
        std::string url;
    };
    // A non-empty demo beats the record, as "kulfi" does over a kept id. Otherwise the record's
    // kind picks the key: business for kept, demo for demo. In "a b&c" the ampersand becomes %26,
    // so it cannot start a second parameter.
    const Case cases[] = {
        {&production_variant(), "", std::nullopt, "ondaro://app/index.html"},
        {&production_variant(), "", kept, "ondaro://app/index.html?business=" + id},
        {&production_variant(), "", sample, "ondaro://app/index.html?demo=tiffin"},
        {&production_variant(), "kulfi", kept, "ondaro://app/index.html?demo=kulfi"},
        {&production_variant(), "a b&c", sample, "ondaro://app/index.html?demo=a%20b%26c"},
        {&development_variant(), "", kept, "http://127.0.0.1:5173/?business=" + id},
    };
    for (const auto& c : cases) {
        RunOptions options;
        options.variant = c.variant;
        options.demo = c.demo;
        EXPECT_EQ(start_url(options, c.last), c.url);
    }
}

}  // namespace
}  // namespace ondaro
