#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// Where kept businesses live by default: $XDG_DATA_HOME/ondaro, else $HOME/.local/share/ondaro.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say. Nothing when
// neither gives an absolute folder.
std::optional<std::string> default_data_folder(const char* xdg_data_home, const char* home);

// `name` inside `folder`.
std::string path_in(const std::string& folder, std::string_view name);

// Makes `folder` and any missing parent, each readable by its owner only: 0, else the errno
// of why not, with the part that could not be made in `failed`.
int make_private_folders(const std::string& folder, std::string& failed);

// make_private_folders, throwing KeepError.
void make_private_folder(const std::string& folder);

// Makes the folder's entries (a file created, renamed or removed) survive a power cut;
// throws KeepError.
void sync_folder(const std::string& folder);

}  // namespace ondaro
