#pragma once

#include "platform/file_chooser.h"
#include "reply.h"

#include <nlohmann/json.hpp>

namespace ondaro {

// A business moved out of Ondaro and in again as a dataset file, through the desktop's own
// dialogs: the person chooses the place, the page never names a path. Each command answers
// once the person has closed its dialog; while one is open, another is refused.
class BusinessFiles {
public:
    explicit BusinessFiles(FileChooser& chooser) : chooser_(chooser) {}

    // business_export {name, text}: offers a file name made from `name`, writes `text` there
    // whole; {"saved": false} when the dialog was closed. A file that could not be written
    // is the command's failure.
    void export_dataset(const nlohmann::json& args, ReplyTo reply);
    // business_import {}: the chosen file's {"text", "fileName"}, null when the dialog was
    // closed; a file that cannot be a dataset's text is the command's failure.
    void import_dataset(const nlohmann::json& args, ReplyTo reply);

private:
    // Holds the one dialog open; false once it has answered.
    bool claim_dialog(const ReplyTo& reply);

    FileChooser& chooser_;
    bool dialog_open_ = false;
};

}  // namespace ondaro
