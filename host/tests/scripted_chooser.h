#pragma once

#include "platform/file_chooser.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ondaro {

// A file dialog the test answers: each one asked for is recorded and waits until the test
// chooses a path or closes it.
class ScriptedChooser final : public FileChooser {
public:
    struct Asked {
        std::string kind;  // "save" or "open"
        std::string title;
        std::string suggested_name;
    };

    void choose_save(std::string_view title, std::string_view suggested_name, ChosenPath chosen) override {
        asked.push_back({"save", std::string(title), std::string(suggested_name)});
        waiting_ = std::move(chosen);
    }
    void choose_open(std::string_view title, ChosenPath chosen) override {
        asked.push_back({"open", std::string(title), {}});
        waiting_ = std::move(chosen);
    }

    bool open() const { return static_cast<bool>(waiting_); }
    // The person chooses `path`, or closes the dialog with nothing.
    void answer(std::optional<std::string> path) {
        auto chosen = std::move(waiting_);
        waiting_ = nullptr;
        if (chosen) chosen(std::move(path));
    }

    std::vector<Asked> asked;

private:
    ChosenPath waiting_;
};

}  // namespace ondaro
