/*
 * Checks how a request path becomes a response from the table of embedded files: path to asset,
 * asset to bytes, then content type and policy. The resolving tests look at the chosen asset
 * alone, and the serving tests at the complete answer. Expected bytes are read from the fixture
 * folder, so the table must have been built from those same files. Later tests check the table
 * itself, including how decompression treats bad data.
 */
#include "assets.h"
#include "content_types.h"
#include "policy.h"
#include "serving.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace ondaro {
namespace {

// Binary mode and the unformatted iterators keep every byte, including whitespace and line ends. A
// missing file is reported as a failure and gives an empty string.
std::string fixture_file(const std::string& relative) {
    std::ifstream in(std::string(ONDARO_FIXTURE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << "fixture file missing: " << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ResolveCase {
    const char* request;
    const char* expected;
};

// The brackets make an empty request visible in the test output.
void PrintTo(const ResolveCase& c, std::ostream* out) { *out << "[" << c.request << "]"; }

class Resolving : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(Resolving, FindsTheAssetOrFallsBackToThePage) {
    // The table spans all embedded files. Even an unknown path must give an asset, so a null
    // result is a failure in every case.
    const Asset* hit = resolve_request(embedded_assets(), GetParam().request);
    ASSERT_NE(hit, nullptr) << "request \"" << GetParam().request << "\" was not answered";
    EXPECT_EQ(hit->path, GetParam().expected) << "request \"" << GetParam().request << "\"";
}

// Escapes are decoded, backslashes count as slashes, and a missing first slash or one extra last
// slash is forgiven. A path without an exact match may then match with .html or /index.html added,
// as "/about" and "/guide" do. What is left falls back to the start page, including paths with
// parent steps, a doubled last slash or broken escapes.
INSTANTIATE_TEST_SUITE_P(
    RequestPaths, Resolving,
    ::testing::Values(ResolveCase{"/", "/index.html"}, ResolveCase{"", "/index.html"},
                      ResolveCase{"/index.html", "/index.html"},
                      ResolveCase{"/demos/kulfi.json", "/demos/kulfi.json"},
                      ResolveCase{"demos/kulfi.json", "/demos/kulfi.json"},
                      ResolveCase{"/demos/kulfi.json/", "/demos/kulfi.json"},
                      ResolveCase{"/demos%2Fkulfi%2ejson", "/demos/kulfi.json"},
                      ResolveCase{"\\demos\\kulfi.json", "/demos/kulfi.json"},
                      ResolveCase{"demos\\tiffin.json", "/demos/tiffin.json"},
                      ResolveCase{"/demos/_schema.md", "/demos/_schema.md"},
                      ResolveCase{"/about", "/about.html"}, ResolveCase{"/guide", "/guide/index.html"},
                      ResolveCase{"/guide/", "/guide/index.html"},
                      ResolveCase{"/books", "/index.html"}, ResolveCase{"/books/", "/index.html"},
                      ResolveCase{"/demos/nope.json", "/index.html"},
                      ResolveCase{"%2e%2e/..", "/index.html"},
                      ResolveCase{"/../../etc/passwd", "/index.html"},
                      ResolveCase{"/assets/app.js//", "/index.html"},
                      ResolveCase{"/%zz%2", "/index.html"}));

// The demo files lie beside the page's folder in the fixture but are served under the same root,
// hence the different fixture prefixes. The WebAssembly file shows that binary content survives
// too.
TEST(Serving, GivesTheFilesBytesWhateverTheSpellingOfThePath) {
    const std::string kulfi = fixture_file("demos/kulfi.json");
    for (const char* request : {"/demos/kulfi.json", "demos/kulfi.json", "\\demos\\kulfi.json"}) {
        const auto answer = answer_request(embedded_assets(), request, "policy");
        ASSERT_TRUE(answer) << request;
        EXPECT_EQ(answer->body, kulfi) << request;
    }
    const auto wasm = answer_request(embedded_assets(), "/assets/answer.wasm", "policy");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->body, fixture_file("dist/assets/answer.wasm"));
}

// The page gets the unknown path and can handle it itself, so the answer is its content and not an
// error.
TEST(Serving, AnswersUnknownPathsWithThePage) {
    const auto answer = answer_request(embedded_assets(), "/books", "policy");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, fixture_file("dist/index.html"));
}

struct TypeCase {
    const char* request;
    const char* content_type;
    // When false, the answer's policy must be empty.
    bool carries_policy;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << "[" << c.request << "]"; }

class ServedTypes : public ::testing::TestWithParam<TypeCase> {};

// The expected type follows the asset that was found, not the request: "/books" has no extension
// but is answered with the page, so it is HTML and carries the policy.
TEST_P(ServedTypes, CarryTheirTypeAndThePolicyOnlyOnHtml) {
    const std::string policy = policy_text(production_policy());
    const auto answer = answer_request(embedded_assets(), GetParam().request, policy);
    ASSERT_TRUE(answer) << GetParam().request;
    EXPECT_EQ(answer->content_type, GetParam().content_type) << GetParam().request;
    EXPECT_EQ(answer->policy, GetParam().carries_policy ? policy : "") << GetParam().request;
}

// The last case has an extension without a known type and gets the general binary type.
INSTANTIATE_TEST_SUITE_P(
    FixtureFiles, ServedTypes,
    ::testing::Values(TypeCase{"/", "text/html; charset=utf-8", true},
                      TypeCase{"/books", "text/html; charset=utf-8", true},
                      TypeCase{"/about", "text/html; charset=utf-8", true},
                      TypeCase{"/assets/app.js", "text/javascript; charset=utf-8", false},
                      TypeCase{"/assets/app.css", "text/css; charset=utf-8", false},
                      TypeCase{"/assets/answer.wasm", "application/wasm", false},
                      TypeCase{"/demos/kulfi.json", "application/json", false},
                      TypeCase{"/demos/_schema.md", "text/markdown; charset=utf-8", false},
                      TypeCase{"/assets/blob.xyz", "application/octet-stream", false}));

// Only the part after the last dot of the last path segment counts. So "/a.tar.gz" is judged by
// gz, which is unknown, and the dot in "/dir.js/file" belongs to a folder and is ignored.
TEST(ContentTypes, FollowTheExtensionInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a.html", "text/html; charset=utf-8"},     {"/a.js", "text/javascript; charset=utf-8"},
        {"/a.mjs", "text/javascript; charset=utf-8"}, {"/a.css", "text/css; charset=utf-8"},
        {"/a.json", "application/json"},              {"/a.md", "text/markdown; charset=utf-8"},
        {"/a.txt", "text/plain; charset=utf-8"},      {"/a.wasm", "application/wasm"},
        {"/f/a.woff2", "font/woff2"},                 {"/f/a.woff", "font/woff"},
        {"/f/a.ttf", "font/ttf"},                     {"/a.svg", "image/svg+xml"},
        {"/a.png", "image/png"},                      {"/favicon.ico", "image/x-icon"},
        {"/A.WASM", "application/wasm"},              {"/a.tar.gz", "application/octet-stream"},
        {"/noextension", "application/octet-stream"}, {"/dir.js/file", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

// Unpacks each page file and compares it with its source, which shows that both the stored data
// and the recorded size are right.
TEST(AssetTable, StoresEveryFileCompressedAndIntact) {
    const char* const files[] = {"index.html", "about.html", "guide/index.html", "assets/app.js",
                                 "assets/app.css", "assets/answer.wasm", "assets/blob.xyz"};
    for (const char* file : files) {
        const Asset* asset = find_asset(embedded_assets(), std::string("/") + file);
        ASSERT_NE(asset, nullptr) << file;
        const auto bytes = decompress(*asset);
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(*bytes, fixture_file(std::string("dist/") + file)) << file;
    }
    // Seven listed files and three demo files make 10. A new fixture file needs this count
    // changed, and a page file belongs in the list as well.
    EXPECT_EQ(embedded_assets().size(), std::size(files) + 3) << "the fixture has 7 page files and 3 demo files";
}

// Covers two kinds of damage: bytes that are no valid stream, and a valid stream whose recorded
// size is one too large. Both must give no result instead of partial data.
TEST(AssetTable, RefusesDamagedData) {
    const unsigned char garbage[] = {0xff, 0xff, 0xff, 0xff};
    EXPECT_FALSE(decompress(Asset{"/x", garbage, 10}));
    const Asset& page = *find_asset(embedded_assets(), "/index.html");
    EXPECT_FALSE(decompress(Asset{"/x", page.compressed, page.size + 1}))
        << "a size that does not match the stream must not pass";
}

}  // namespace
}  // namespace ondaro
