/*
 * Keeps a one-member JSON record of the business shown last, its key telling a kept business from
 * a sample. Writing goes to a scratch file that is flushed and then renamed over the record.
 * Reading treats the record as untrusted input: whatever does not have the exact expected form
 * counts as no record, so a damaged one never stops the program from starting.
 */
#include "last_open.h"

#include "business_id.h"
#include "data_folder.h"
#include "keep_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace ondaro {
namespace {

constexpr std::string_view kFileName = "last-open.json";
constexpr std::string_view kScratchName = ".last-open.json.new";
// Bounds how much of the record is read into memory, however large the file is.
constexpr std::size_t kMostRecordBytes = 4096;

std::string_view key_of(LastOpen::Kind kind) { return kind == LastOpen::Kind::kept ? "kept" : "demo"; }

[[noreturn]] void fail(const std::string& path) {
    throw KeepError("could not write `" + path + "`: " + std::strerror(errno));
}

void write_all(int fd, const std::string& text, const std::string& path) {
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop goes on from where it stopped.
        const ssize_t wrote = ::write(fd, text.data() + written, text.size() - written);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) fail(path);
        written += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

bool is_sample_name(std::string_view text) {
    return !text.empty() && text.size() <= 40 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

std::optional<LastOpen> read_last_open(const std::string& folder) {
    std::ifstream file(path_in(folder, kFileName), std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(kMostRecordBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    // With exceptions turned off, bad or empty text gives a discarded value, which is_object then
    // refuses.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    // A record with both keys would be ambiguous, so exactly one member is accepted.
    if (!record.is_object() || record.size() != 1) return std::nullopt;
    for (const auto kind : {LastOpen::Kind::kept, LastOpen::Kind::demo}) {
        const auto value = record.find(key_of(kind));
        if (value == record.end() || !value->is_string()) continue;
        const auto& name = value->get_ref<const std::string&>();
        // A kept id later becomes part of a file path, so its form is checked before it leaves
        // here.
        const bool valid = kind == LastOpen::Kind::kept ? is_business_id(name) : is_sample_name(name);
        if (valid) return LastOpen{kind, name};
    }
    return std::nullopt;
}

void write_last_open(const std::string& folder, const LastOpen& last) {
    const std::string scratch = path_in(folder, kScratchName);
    // A sample named "cafe-1" is written as {"demo":"cafe-1"} and a newline.
    const std::string text = nlohmann::json{{key_of(last.kind), last.name}}.dump() + "\n";
    // The scratch file lies in the same folder, since rename cannot cross file systems; O_TRUNC
    // clears what an interrupted write left.
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail(scratch);
    try {
        write_all(fd, text, scratch);
        // Flushed before the rename, or a power cut could leave the final name on a file whose
        // content never reached the disk.
        if (::fsync(fd) != 0) fail(scratch);
    } catch (const KeepError&) {
        ::close(fd);
        ::unlink(scratch.c_str());
        throw;
    }
    ::close(fd);
    const std::string path = path_in(folder, kFileName);
    if (::rename(scratch.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(scratch.c_str());
        errno = error;
        fail(path);
    }
    // By now the new record is in place, so a failure here is thrown although readers already see
    // it.
    sync_folder(folder);
}

}  // namespace ondaro
