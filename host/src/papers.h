#pragma once

#include "platform/launcher.h"
#include "platform/pdf_printer.h"
#include "platform/timers.h"
#include "reply.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ondaro {

// Papers that leave the application, saved in the person's documents folder under names
// the host makes: a bill printed from the page to PDF, and the books as CSV files. The page
// never names a path; it gets back the names and an id per paper, and only a paper this run
// saved can be shown.
class Papers {
public:
    // `folder` is where papers are saved; nothing when no folder could be named.
    Papers(PdfPrinter& printer, Launcher& launcher, Timers& timers, std::optional<std::string> folder)
        : printer_(printer), launcher_(launcher), timers_(timers), folder_(std::move(folder)) {}

    // A one-page bill prints in tens of milliseconds; a print not done by then has stalled
    // and is given up, so that the next bill can be written.
    static constexpr std::chrono::seconds kLongestPrint{60};

    // paper_bill {business, code, billRef}: prints the page as it is now to
    // "<business> — <code> — <billRef>.pdf"; answers {file, folder, paper} once the file is
    // in place. One bill at a time, each given up after kLongestPrint.
    void bill(const nlohmann::json& args, ReplyTo reply);
    // paper_books {business, from, to, orders, payments, expenses}: the three texts as CSV
    // files, all in place or none; answers {files, folder, paper}.
    void books(const nlohmann::json& args, ReplyTo reply);
    // paper_open {paper}: shows the bill, or the folder of the books, with the desktop's
    // default application; null once it started.
    void open(const nlohmann::json& args, ReplyTo reply);

private:
    struct Paper {
        std::string path;
        bool is_folder;
    };

    // Nothing when papers can be saved in the folder now, else why not.
    std::optional<std::string> ready_folder() const;
    std::string folder_name() const;
    // A new id that names `paper` from now on.
    std::string hand_out(Paper paper);

    PdfPrinter& printer_;
    Launcher& launcher_;
    Timers& timers_;
    std::optional<std::string> folder_;
    // The bill being printed: its answer still to give, and the wait that gives it up.
    struct Printing;
    std::shared_ptr<Printing> printing_;
    std::map<std::string, Paper> handed_out_;
};

}  // namespace ondaro
