/*
 * Pins down origin extraction and percent coding on plain strings. Malformed input has a defined
 * result in both: an address without a usable origin gives an empty string, and a broken escape
 * stays as written.
 */
#include "url.h"

#include <gtest/gtest.h>

namespace ondaro {
namespace {

TEST(Url, OriginIsSchemeAndAuthorityOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"ondaro://app/index.html?demo=nope#/books", "ondaro://app"},
        {"ondaro://app", "ondaro://app"},
        {"ONDARO://App/", "ondaro://app"},
        {"http://127.0.0.1:5173/", "http://127.0.0.1:5173"},
        {"http://ondaro.app@evil.example/x", "http://evil.example"},
        {"ondaro://app@evil/", "ondaro://evil"},
        {"https://evil.example/ondaro://app/", "https://evil.example"},
        {"about:blank", ""},
        {"data:text/html,<p>ondaro://app</p>", ""},
        {"", ""},
        {"://app/", ""},
        {"1ondaro://app/", ""},
        {"file:///home/x/index.html", ""},
    };
    for (const auto& [uri, origin] : cases) EXPECT_EQ(origin_of(uri), origin) << uri;
}

TEST(Url, PercentDecodingKeepsBrokenEscapes) {
    EXPECT_EQ(percent_decode("%2e%2E/%41"), "../A");
    EXPECT_EQ(percent_decode("100%"), "100%");
    EXPECT_EQ(percent_decode("%4"), "%4");
    EXPECT_EQ(percent_decode("%zz"), "%zz");
    // Escapes decode byte by byte: these three bytes form one UTF-8 character.
    EXPECT_EQ(percent_decode("%e2%82%b9"), "\u20b9");
}

TEST(Url, PercentEncodingLeavesNothingThatEndsTheQueryValue) {
    EXPECT_EQ(percent_encode("tiffin"), "tiffin");
    EXPECT_EQ(percent_encode("a b&c=d#e/f?g"), "a%20b%26c%3Dd%23e%2Ff%3Fg");
    EXPECT_EQ(percent_encode("\u20b9"), "%E2%82%B9");
    EXPECT_EQ(percent_decode(percent_encode("x&y=%z")), "x&y=%z");
}

}  // namespace
}  // namespace ondaro
