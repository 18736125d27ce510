/*
 * Chooses where papers are saved and prepares that folder. The choice works on its three arguments
 * alone and touches no disk; creating and testing the folder is a separate step that can fail with
 * a system error.
 */
#include "documents_folder.h"

#include "kept/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {
namespace {

// Null, empty and relative paths all count as not set, so the next candidate is tried.
// "/home/a/Docs//" becomes "/home/a/Docs", while "/" stays as it is.
std::optional<std::string> absolute_folder(const char* path) {
    if (!path || path[0] != '/') return std::nullopt;
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::optional<std::string> documents_folder(const char* xdg_documents_dir, const char* desktop_setting,
                                            const char* home) {
    if (auto folder = absolute_folder(xdg_documents_dir)) return folder;
    if (auto folder = absolute_folder(desktop_setting)) return folder;
    if (auto folder = absolute_folder(home)) return path_in(*folder, "Documents");
    return std::nullopt;
}

std::string documents_folder_problem(const std::string& folder, int error) {
    return "The Documents folder " + folder + " cannot be written: " + std::strerror(error);
}

std::optional<std::string> ready_documents_folder(const std::string& folder) {
    std::string failed;
    if (const int error = make_private_folders(folder, failed)) return documents_folder_problem(folder, error);
    // Making a file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return documents_folder_problem(folder, errno);
    return std::nullopt;
}

}  // namespace ondaro
