#include "options.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondaro {
namespace {

bool parse(std::vector<const char*> args, RunOptions& options, std::string& problem) {
    args.insert(args.begin(), "ondaro");
    return parse_options(static_cast<int>(args.size()), args.data(), options, problem);
}

TEST(Options, NoneMeansTheProductionPageWithItsOwnDataset) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(parse({}, options, problem));
    EXPECT_EQ(options.variant, &production_variant());
    EXPECT_TRUE(options.demo.empty());
    EXPECT_TRUE(options.probe.empty());
    EXPECT_FALSE(options.blank);
}

TEST(Options, TakeValuesInEitherForm) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(parse({"--dev", "--demo", "tiffin", "--probe=return 1", "--probe-blank"}, options,
                      problem))
        << problem;
    EXPECT_EQ(options.variant, &development_variant());
    EXPECT_EQ(options.demo, "tiffin");
    EXPECT_EQ(options.probe, "return 1");
    EXPECT_TRUE(options.blank);
}

TEST(Options, RejectWhatTheyDoNotKnow) {
    const std::vector<std::vector<const char*>> cases = {
        {"--verbose"}, {"--demo"}, {"--dev=yes"}, {"index.html"}};
    for (const auto& args : cases) {
        RunOptions options;
        std::string problem;
        EXPECT_FALSE(parse(args, options, problem)) << args.front();
        EXPECT_FALSE(problem.empty()) << args.front();
    }
}

}  // namespace
}  // namespace ondaro
