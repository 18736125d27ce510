/*
 * Saves bills and books in the documents folder and opens those already saved. `bill` and `books`
 * check their arguments, ready the folder, write beside the final names and then put the files in
 * place. `books` finishes before it returns; `bill` ends later in a callback, sharing a Printing
 * with a timer so that only one of the two answers. Both record the result through `hand_out`, and
 * `open` accepts only an id found in that map.
 */
#include "papers.h"

#include "documents_folder.h"
#include "kept/data_folder.h"
#include "keep_arguments.h"
#include "paper_file_names.h"
#include "whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <utility>
#include <variant>
#include <vector>

namespace ondaro {
namespace {

constexpr std::string_view kBill = "paper_bill";
constexpr std::string_view kBooks = "paper_books";
constexpr std::string_view kOpen = "paper_open";

// More than any business's name, order code or bill reference; a longer one is refused.
constexpr std::size_t kMostNameBytes = 4096;
// Far more than the books of any year of a small business.
constexpr std::size_t kMostTableBytes = 64 * 1024 * 1024;

// Whether the file at `path` holds a PDF from its header to its end-of-file mark: a print
// job that stopped short is not passed off as a bill.
bool is_whole_pdf(const std::string& path) {
    constexpr std::string_view kHeader = "%PDF-";
    constexpr off_t kTailBytes = 1024;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string head(kHeader.size(), '\0');
    // A failed seek gives -1, which clamps to an empty tail and is then turned down by `size > 0`.
    // A file of 300 bytes gives a tail of 300 read from offset 0, one of 5000 a tail read from
    // offset 3976.
    std::string tail(static_cast<std::size_t>(std::clamp<off_t>(size, 0, kTailBytes)), '\0');
    const bool read = size > 0 && ::pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
                      ::pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())) ==
                          static_cast<ssize_t>(tail.size());
    ::close(fd);
    return read && head == kHeader && tail.find("%%EOF") != std::string::npos;
}

// Four random words of eight hex digits each give an id of 32 characters, the lowest four bits of
// each word first.
std::string new_paper_id() {
    std::random_device entropy;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const unsigned word = entropy();
        for (int shift = 0; shift < 32; shift += 4) id.push_back(kDigits[(word >> shift) & 0xF]);
    }
    return id;
}

}  // namespace

struct Papers::Printing {
    ReplyTo reply;
    std::unique_ptr<TimerCall> given_up;

    // Gives the answer once; the reply is gone after it.
    void answer(Reply answer) {
        // The member is emptied before the call, so anything the reply sets off already sees this
        // print as answered. The explicit null is needed because a moved-from callable need not be
        // empty.
        auto once = std::move(reply);
        reply = nullptr;
        once(std::move(answer));
    }
};

std::optional<std::string> Papers::ready_folder() const {
    if (!folder_) return "there is no Documents folder: neither XDG_DOCUMENTS_DIR nor HOME names one";
    return ready_documents_folder(*folder_);
}

// Reads `folder_` unchecked, so it may be called only after `ready_folder` has returned nothing.
std::string Papers::folder_name() const { return name_of(*folder_); }

std::string Papers::hand_out(Paper paper) {
    std::string id = new_paper_id();
    while (handed_out_.count(id)) id = new_paper_id();
    handed_out_.emplace(id, std::move(paper));
    return id;
}

void Papers::bill(const nlohmann::json& args, ReplyTo reply) {
    std::string name;
    try {
        const CommandArguments arguments(args, kBill);
        const std::string& business = arguments.text_within("business", kMostNameBytes);
        const std::string& code = arguments.text_within("code", kMostNameBytes);
        if (code.empty()) arguments.refuse("code", "it is empty");
        const std::string& bill_ref = arguments.text_within("billRef", kMostNameBytes);
        name = bill_file_name(business, code, bill_ref);
    } catch (const InvalidArgument& error) {
        return reply(failure(error.what()));
    }
    // Checked before any file is made, so a second request leaves the print under way untouched.
    if (printing_) return reply(failure("a bill is being written already"));
    if (auto problem = ready_folder()) return reply(failure(*problem));
    const std::string path = path_in(*folder_, name);
    auto made = FileBeside::make(path);
    if (const int* error = std::get_if<int>(&made)) return reply(failure(documents_folder_problem(*folder_, *error)));
    // Shared so that the print's callback, which outlives this call, keeps the file until the
    // print has ended.
    auto file = std::make_shared<FileBeside>(std::move(std::get<FileBeside>(made)));
    file->hand_over();
    auto printing = std::make_shared<Printing>(Printing{std::move(reply), nullptr});
    printing_ = printing;
    // Either the print's end or the wait answers, whichever comes first; the other finds
    // the answer given. A print that ends after it was given up takes its file with it.
    printing->given_up = timers_.after(kLongestPrint, [this, printing] {
        if (!printing->reply) return;
        // Emptied before the answer, so a reply that leads straight to another bill does not find
        // this one still in the way; the comparison keeps a job from clearing a slot it does not
        // hold.
        if (printing_ == printing) printing_ = nullptr;
        printing->answer(failure("the bill was not written: printing it took more than a minute"));
    });
    printer_.print_to_pdf(file->partial_path(), [this, printing, file, path, name](std::optional<std::string> problem) {
        if (!printing->reply) return;
        printing->given_up.reset();
        if (printing_ == printing) printing_ = nullptr;
        if (problem) return printing->answer(failure(*problem));
        // Checked while the file still has its partial name, so a print cut short never takes the
        // bill's name.
        if (!is_whole_pdf(file->partial_path())) return printing->answer(failure("the printed bill is not a whole PDF file"));
        if (auto unwritten = file->put_in_place()) return printing->answer(failure(*unwritten));
        printing->answer(success({{"file", name}, {"folder", folder_name()}, {"paper", hand_out({path, false})}}));
    });
}

void Papers::books(const nlohmann::json& args, ReplyTo reply) {
    std::array<std::string, 3> names;
    // Borrowed rather than copied, as each text may reach 64 MiB; the strings must stay valid
    // beyond the `try` block, until the last write.
    std::array<const std::string*, 3> texts{};
    try {
        const CommandArguments arguments(args, kBooks);
        const std::string& business = arguments.text_within("business", kMostNameBytes);
        const std::string& from = arguments.iso_date("from");
        const std::string& to = arguments.iso_date("to");
        // ISO dates sort as text in the order of their days: "2024-03-01" comes before
        // "2024-03-31". Equal dates pass and give the books of a single day.
        if (from > to) arguments.refuse("to", "it is before `from`");
        const char* const tables[] = {"orders", "payments", "expenses"};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = &arguments.text_within(tables[i], kMostTableBytes);
        }
        names = books_file_names(business, from, to);
    } catch (const InvalidArgument& error) {
        return reply(failure(error.what()));
    }
    if (auto problem = ready_folder()) return reply(failure(*problem));
    // Every file is written out beside its place before any takes it: the books are saved
    // whole or not at all.
    std::vector<FileBeside> files;
    // `names` and `texts` share one order (orders, payments, expenses), so an index pairs each
    // name with its own text.
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto made = FileBeside::make(path_in(*folder_, names[i]));
        if (const int* error = std::get_if<int>(&made)) return reply(failure(documents_folder_problem(*folder_, *error)));
        files.push_back(std::move(std::get<FileBeside>(made)));
        if (auto problem = files.back().write(*texts[i])) return reply(failure(*problem));
    }
    for (FileBeside& file : files) {
        if (auto problem = file.put_in_place()) return reply(failure(*problem));
    }
    // The three files share one id, which stands for the folder rather than for any of them.
    reply(success({{"files", names}, {"folder", folder_name()}, {"paper", hand_out({*folder_, true})}}));
}

void Papers::open(const nlohmann::json& args, ReplyTo reply) {
    std::map<std::string, Paper>::const_iterator paper;
    try {
        const CommandArguments arguments(args, kOpen);
        paper = handed_out_.find(arguments.text("paper"));
        // An unknown id has to leave by the exception here, because the iterator is dereferenced
        // below.
        if (paper == handed_out_.end()) arguments.refuse("paper", "no paper of that id was saved since Ondaro started");
    } catch (const InvalidArgument& error) {
        return reply(failure(error.what()));
    }
    // Copied out so that the callback, which may run after this call, needs neither the iterator
    // nor the map.
    const bool is_folder = paper->second.is_folder;
    launcher_.open(paper->second.path, [is_folder, reply = std::move(reply)](std::optional<LaunchProblem> problem) {
        if (!problem) return reply(success(nullptr));
        if (!problem->no_application) return reply(failure(problem->message));
        reply(failure(is_folder ? "No application is set to open folders." : "No application is set to open PDF files."));
    });
}

}  // namespace ondaro
