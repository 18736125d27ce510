#pragma once

#include "app_config.h"

#include <string>

namespace ondaro {

struct RunOptions {
    const Variant* variant = &production_variant();
    std::string demo;  // the dataset the page opens; empty leaves the choice to the page
    std::string data_dir;  // where kept businesses live; empty for the user's data folder
    // Lets a WebDriver session drive the main window, as the tests of the real window do.
    bool automation = false;
    // Test hooks, not for users: the body of an async JavaScript function, run in the page
    // until it returns something non-empty, which is printed before the window closes; and
    // an empty document in place of the page.
    std::string probe;
    bool blank = false;
};

// Fills `options` from the command line; false with the reason in `problem` on a bad option.
bool parse_options(int argc, const char* const* argv, RunOptions& options, std::string& problem);

}  // namespace ondaro
