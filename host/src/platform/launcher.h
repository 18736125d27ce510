#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ondaro {

// Why a file could not be shown.
struct LaunchProblem {
    // No application is set to open that kind of file or folder.
    bool no_application;
    // The launcher's own words.
    std::string message;
};

using Launched = std::function<void(std::optional<LaunchProblem> problem)>;

// Shows a file or a folder with the application the desktop opens it with. One backend per
// platform.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Opens `path`; `launched` hears, later from the main loop, that the application
    // started or why not.
    virtual void open(const std::string& path, Launched launched) = 0;
};

}  // namespace ondaro
