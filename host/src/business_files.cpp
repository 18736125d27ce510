/*
 * Carries a dataset between the page and a file the person picks. Export checks and copies its
 * arguments before its dialog opens; import does its reading after the dialog closes. Both share
 * one flag, set just before a dialog opens and cleared first when it closes. Each path hands
 * `reply` exactly one answer.
 */
#include "business_files.h"

#include "business_file_name.h"
#include "dataset_file.h"
#include "keep_arguments.h"
#include "whole_file.h"

#include <memory>
#include <utility>
#include <variant>

namespace ondaro {
namespace {

constexpr std::string_view kExport = "business_export";

// More than any business's name; a longer one is refused rather than cut.
constexpr std::size_t kMostNameBytes = 4096;

}  // namespace

// When this returns false `reply` has been used, so the caller must return without answering
// again.
bool BusinessFiles::claim_dialog(const ReplyTo& reply) {
    if (dialog_open_) {
        reply(failure("a file dialog is open already: close it first"));
        return false;
    }
    dialog_open_ = true;
    return true;
}

void BusinessFiles::export_dataset(const nlohmann::json& args, ReplyTo reply) {
    std::string file_name;
    // The dialog closes after this call may have returned, so the text cannot stay a reference
    // into `args`. Sharing it also spares a copy of up to 64 MB whenever the callback is copied.
    auto text = std::make_shared<std::string>();
    try {
        const CommandArguments arguments(args, kExport);
        const std::string& name = arguments.text("name");
        if (name.size() > kMostNameBytes) {
            arguments.refuse("name", "it is longer than " + std::to_string(kMostNameBytes) + " bytes");
        }
        const std::string& dataset = arguments.non_empty_text("text");
        if (dataset.size() > kMostDatasetFileBytes) {
            arguments.refuse("text", "it is larger than " + std::to_string(kMostDatasetFileBytes / (1024 * 1024)) + " MB");
        }
        file_name = dataset_file_name(name);
        *text = dataset;
    } catch (const InvalidArgument& error) {
        return reply(failure(error.what()));
    }
    // Claimed only once the arguments have passed: a refused call opens no dialog whose closing
    // would clear the flag.
    if (!claim_dialog(reply)) return;
    chooser_.choose_save("Export business", file_name,
                         [this, text, reply = std::move(reply)](std::optional<std::string> path) {
                             // Cleared before the write, so a failed write does not block later
                             // dialogs. The callback holds `this`, so this object must outlive an
                             // open dialog.
                             dialog_open_ = false;
                             if (!path) return reply(success({{"saved", false}}));
                             if (auto problem = write_file_whole(*path, *text)) return reply(failure(*problem));
                             reply(success({{"saved", true}}));
                         });
}

void BusinessFiles::import_dataset(const nlohmann::json&, ReplyTo reply) {
    if (!claim_dialog(reply)) return;
    chooser_.choose_open("Import a business", [this, reply = std::move(reply)](std::optional<std::string> path) {
        dialog_open_ = false;
        if (!path) return reply(success(nullptr));
        auto read = read_dataset_file(*path);
        if (auto* problem = std::get_if<std::string>(&read)) return reply(failure(std::move(*problem)));
        auto& file = std::get<ReadFile>(read);
        reply(success({{"text", std::move(file.text)}, {"fileName", std::move(file.name)}}));
    });
}

}  // namespace ondaro
