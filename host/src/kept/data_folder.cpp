/*
 * Works out where the data folder is, builds paths in it, makes it, and flushes its entries to
 * disk. Failures are reported through errno, which fail turns into the text of a KeepError, so it
 * has to hold the right error when fail is called.
 */
#include "data_folder.h"

#include "keep_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {
namespace {

constexpr std::string_view kFolderName = "ondaro";

// Null and empty variables both count as not absolute, so the next choice is tried.
bool absolute(const char* path) { return path && path[0] == '/'; }

[[noreturn]] void fail(const std::string& what, const std::string& folder) {
    throw KeepError(what + " `" + folder + "`: " + std::strerror(errno));
}

}  // namespace

std::optional<std::string> default_data_folder(const char* xdg_data_home, const char* home) {
    if (absolute(xdg_data_home)) return path_in(xdg_data_home, kFolderName);
    if (absolute(home)) return path_in(path_in(home, ".local/share"), kFolderName);
    return std::nullopt;
}

std::string path_in(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

int make_private_folders(const std::string& folder, std::string& failed) {
    // Starting at 1 skips the root slash: "/a/b" gives "/a", then "/a/b". Parts ending in a slash,
    // from a doubled or trailing one, are skipped as already made.
    for (auto slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            failed = part;
            return errno;
        }
        if (slash == std::string::npos) break;
    }
    failed = folder;
    // mkdir's EEXIST is also given for a plain file, so only this check shows that the result is a
    // folder.
    struct stat made {};
    if (::stat(folder.c_str(), &made) != 0) return errno;
    if (!S_ISDIR(made.st_mode)) return ENOTDIR;
    return 0;
}

void make_private_folder(const std::string& folder) {
    std::string failed;
    if (const int error = make_private_folders(folder, failed)) {
        errno = error;
        fail("could not make the folder", failed);
    }
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("could not open the folder", folder);
    const int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    errno = error;
    if (result != 0) fail("could not write out the folder", folder);
}

}  // namespace ondaro
