#pragma once

#include <optional>
#include <string>

namespace ondaro {

// The folder papers are saved in: $XDG_DOCUMENTS_DIR when it is set to an absolute folder,
// else the desktop's own setting (its user-dirs.dirs, as GLib reads it), else
// $HOME/Documents. Nothing when none of them names an absolute folder.
std::optional<std::string> documents_folder(const char* xdg_documents_dir, const char* desktop_setting,
                                            const char* home);

// Makes `folder` when it is not there (with its missing parents, each its owner's only) and
// checks that a file can be made in it: nothing, or why not, naming the folder.
std::optional<std::string> ready_documents_folder(const std::string& folder);

// "The Documents folder /x/y cannot be written: Permission denied"
std::string documents_folder_problem(const std::string& folder, int error);

}  // namespace ondaro
