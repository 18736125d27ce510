#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// Gets the path the person chose, or nothing when they closed the dialog without choosing.
using ChosenPath = std::function<void(std::optional<std::string> path)>;

// The desktop's own dialogs for choosing a file, over the application's window. A dialog
// answers later, from the main loop, while the window goes on drawing; the caller opens one
// at a time. One backend per platform.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Asks where to save a dataset file, offering `suggested_name` (a plain file name) and
    // asking before a file already there is replaced.
    virtual void choose_save(std::string_view title, std::string_view suggested_name, ChosenPath chosen) = 0;
    // Asks which dataset file to open.
    virtual void choose_open(std::string_view title, ChosenPath chosen) = 0;
};

}  // namespace ondaro
