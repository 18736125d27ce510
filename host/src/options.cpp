/*
 * Turns the command line into RunOptions by way of a table that pairs each option name with its
 * rules and a small setter. parse_options walks the arguments from left to right, accepts `--name
 * value` and `--name=value`, and stops at the first one that breaks a rule. Settings applied
 * before that point stay in `options`, so use them only after a true result.
 */
#include "options.h"

#include <algorithm>
#include <string_view>

namespace ondaro {
namespace {

struct Option {
    std::string_view name;
    bool takes_value;
    bool needs_non_empty_value;
    void (*apply)(RunOptions& options, std::string_view value);
};

const Option kOptions[] = {
    {"--dev", false, false, [](RunOptions& o, std::string_view) { o.variant = &development_variant(); }},
    {"--demo", true, false, [](RunOptions& o, std::string_view value) { o.demo = value; }},
    {"--data-dir", true, true, [](RunOptions& o, std::string_view value) { o.data_dir = value; }},
    {"--automation", false, false, [](RunOptions& o, std::string_view) { o.automation = true; }},
    {"--probe", true, false, [](RunOptions& o, std::string_view value) { o.probe = value; }},
    {"--probe-blank", false, false, [](RunOptions& o, std::string_view) { o.blank = true; }},
};

}  // namespace

bool parse_options(int argc, const char* const* argv, RunOptions& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::string_view value;
        // Only the first `=` splits: `--probe=a=b` gives the name `--probe` and the value `a=b`.
        const auto equals = argument.find('=');
        const bool inline_value = equals != std::string_view::npos;
        if (inline_value) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                         [&](const Option& o) { return o.name == argument; });
        if (option == std::end(kOptions)) {
            problem = "unknown option " + std::string(argument);
            return false;
        }
        if (option->takes_value && !inline_value) {
            if (i + 1 == argc) {
                problem = "option " + std::string(argument) + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, so `--demo --dev` sets demo to `--dev`.
            value = argv[++i];
        } else if (!option->takes_value && inline_value) {
            problem = "option " + std::string(argument) + " takes no value";
            return false;
        }
        // Also catches `--data-dir=`, where a value is given but has no characters.
        if (option->needs_non_empty_value && value.empty()) {
            problem = "option " + std::string(argument) + " needs a non-empty value";
            return false;
        }
        // A repeated option is applied again, so the last one wins.
        option->apply(options, value);
    }
    return true;
}

}  // namespace ondaro
