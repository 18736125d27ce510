#pragma once

#include "platform/launcher.h"

#include <optional>
#include <string>
#include <vector>

namespace ondaro {

// Opens nothing: records each path it was asked to show and answers with `answer`.
class ScriptedLauncher final : public Launcher {
public:
    void open(const std::string& path, Launched launched) override {
        opened.push_back(path);
        launched(answer);
    }

    std::optional<LaunchProblem> answer;
    std::vector<std::string> opened;
};

}  // namespace ondaro
