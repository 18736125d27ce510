/*
 * Feeds argument lists to the option parser and environment values to the default data folder
 * rule, and compares the results. The option tests go through one helper that adds the program
 * name. The data folder test passes its values as arguments, so the real environment plays no
 * part.
 */
#include "kept/data_folder.h"
#include "options.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondaro {
namespace {

// Takes the list by value because it puts the program name in front, where `parse_options` expects
// it. The arguments "--demo" and "tiffin" thus arrive with a count of 3.
bool parse(std::vector<const char*> args, RunOptions& options, std::string& problem) {
    args.insert(args.begin(), "ondaro");
    return parse_options(static_cast<int>(args.size()), args.data(), options, problem);
}

TEST(Options, NoneMeansTheProductionPageWithItsOwnDataset) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(parse({}, options, problem));
    // Variants are compared by address, so `production_variant` must hand out the same object each
    // time.
    EXPECT_EQ(options.variant, &production_variant());
    EXPECT_TRUE(options.demo.empty());
    EXPECT_TRUE(options.data_dir.empty());
    EXPECT_TRUE(options.probe.empty());
    EXPECT_FALSE(options.blank);
    EXPECT_FALSE(options.automation) << "a WebDriver session could take the window of any start";
}

TEST(Options, TakeValuesInEitherForm) {
    RunOptions options;
    std::string problem;
    // Mixes values given as the next argument with one after an equals sign, and keeps the spaces
    // inside values. Options without a value stand between them to show that they do not swallow
    // the next argument.
    ASSERT_TRUE(parse({"--dev", "--demo", "tiffin", "--probe=return 1", "--probe-blank", "--data-dir",
                       "/tmp/kept businesses", "--automation"},
                      options, problem))
        << problem;
    EXPECT_EQ(options.variant, &development_variant());
    EXPECT_EQ(options.demo, "tiffin");
    EXPECT_EQ(options.data_dir, "/tmp/kept businesses");
    EXPECT_EQ(options.probe, "return 1");
    EXPECT_TRUE(options.blank);
    EXPECT_TRUE(options.automation);
}

// Covers unknown names, missing or empty values in both forms, values given to plain switches,
// stray arguments and wrong letter case.
TEST(Options, RejectWhatTheyDoNotKnow) {
    const std::vector<std::vector<const char*>> cases = {
        {"--verbose"}, {"--demo"}, {"--dev=yes"}, {"index.html"}, {"--data-dir"}, {"--data-dir="},
        {"--data-dir", ""}, {"--automation=yes"}, {"--automation=1"}, {"--Automation"}};
    for (const auto& args : cases) {
        // Fresh for each case, so an earlier message cannot pass for this one's.
        RunOptions options;
        std::string problem;
        EXPECT_FALSE(parse(args, options, problem)) << args.front();
        EXPECT_FALSE(problem.empty()) << args.front();
    }
}

TEST(Options, TheDataFolderOptionTakesTheValueAsGiven) {
    RunOptions options;
    std::string problem;
    ASSERT_TRUE(parse({"--data-dir=relative/folder"}, options, problem)) << problem;
    EXPECT_EQ(options.data_dir, "relative/folder");
}

TEST(DataFolder, FollowsTheXdgRulesForTheDefault) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        std::optional<std::string> folder;
    };
    // An unset, empty or relative first value falls back to the home folder, which must be
    // absolute too; otherwise there is no default. A trailing slash must not be doubled.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/ondaro"},
        {"/x/data/", "/home/u", "/x/data/ondaro"},
        {nullptr, "/home/u", "/home/u/.local/share/ondaro"},
        {"", "/home/u", "/home/u/.local/share/ondaro"},
        {"relative/data", "/home/u", "/home/u/.local/share/ondaro"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {"relative", "also/relative", std::nullopt},
    };
    for (const auto& c : cases) {
        // The null checks are for the message alone: streaming a null C string is not allowed.
        EXPECT_EQ(default_data_folder(c.xdg_data_home, c.home), c.folder)
            << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace ondaro
