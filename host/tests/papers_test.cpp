// Papers saved in the documents folder: the names made from hostile business names, the
// arguments refused before anything is written, the folder made or refused, a bill written
// whole or not at all (a scripted print job), the books' three files all in place or none,
// one bill at a time, and only papers this run saved shown by the (scripted) launcher.
#include "business_file_name.h"
#include "command_channel.h"
#include "documents_folder.h"
#include "keep_test_support.h"
#include "paper_file_names.h"
#include "scripted_launcher.h"
#include "scripted_printer.h"
#include "scripted_timers.h"
#include "whole_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

namespace ondaro {
namespace {

using nlohmann::json;

const std::string kEmoji = "\xF0\x9F\x8D\xA6";  // 🍦, four bytes
// U+202E, three bytes, makes the text after it display backwards: `Kulfi`, this, then `fdp.exe`
// shows as `Kulfiexe.pdf`.
const std::string kRightToLeftOverride = "\xE2\x80\xAE";

// The host's channel with a scripted printer and launcher, saving into a documents folder
// that is not there yet.
class PapersHost {
public:
    // Neither `home` nor `Documents` exists at first, so a test can tell whether a command made
    // them.
    PapersHost() : documents(scratch / "home/Documents"), businesses(scratch / "data") {}

    // Sends a call; its answer, if it came before the call returned, is in `answered`.
    void call(std::string_view command, const json& args, CallSource caller = kMainWindow) {
        // Clears the last call's answer, so that it cannot pass for this one's.
        answered.reset();
        // The callback may run long after this returns, when the print finishes or its timer
        // fires, and it writes into this object, which must still be there.
        dispatch_command(json{{"cmd", command}, {"args", args}}.dump(), caller, kAppOrigin, services,
                         [this](Reply reply) { answered = std::move(reply); });
    }

    // The answer of a call that answers at once.
    Reply now(std::string_view command, const json& args, CallSource caller = kMainWindow) {
        call(command, args, caller);
        EXPECT_TRUE(answered) << command << " did not answer at once";
        // ASSERT cannot be used in a function that returns a value, so a missing answer becomes a
        // failed reply and the test goes on.
        return answered.value_or(failure("no answer"));
    }

    // paper_bill's answer once the print job has written `pdf`.
    Reply bill(const json& args, std::string_view pdf = ScriptedPrinter::kPdf) {
        // The order matters: the call starts the print and must stay unanswered until finish,
        // which brings the answer before it returns.
        call("paper_bill", args);
        EXPECT_FALSE(answered) << "the bill was answered before it was printed";
        EXPECT_TRUE(printer.printing()) << "nothing was printed";
        printer.finish(pdf);
        EXPECT_TRUE(answered) << "paper_bill did not answer once printed";
        return answered.value_or(failure("no answer"));
    }

    // Declared first, so it is built before the members that take paths from it and destroyed
    // after them.
    ScratchFolder scratch;
    std::string documents;
    UntouchedCredentials credentials;
    BusinessStore businesses;
    ScriptedChooser chooser;
    BusinessFiles files{chooser};
    ScriptedPrinter printer;
    ScriptedLauncher launcher;
    ScriptedTimers timers;
    // Stands after the printer, launcher and timers it is given, so it is destroyed before them.
    Papers papers{printer, launcher, timers, documents};
    Services services{credentials, businesses, files, nullptr, &papers};
    std::optional<Reply> answered;
};

// A refusal carries text. Any other value is dumped as JSON, so an unexpected success still shows
// in a test's output.
std::string message_of(const Reply& reply) {
    return reply.value.is_string() ? reply.value.get<std::string>() : reply.value.dump();
}

// The slashes in the reference cannot stand in a file name, so `MKH/2026-27/041` is expected as
// `MKH-2026-27-041`.
const json kKulfiBill = {{"business", "Matka Kulfi House"}, {"code", "MKH·04"}, {"billRef", "MKH/2026-27/041"}};
const std::string kKulfiBillName = "Matka Kulfi House — MKH·04 — MKH-2026-27-041.pdf";

// Built afresh on each call, so a test may change its copy. The byte order marks, CRLF line ends,
// rupee signs and negative amount would show a writer that alters text.
json kulfi_books() {
    return {{"business", "Matka Kulfi House"},
            {"from", "2027-01-01"},
            {"to", "2027-01-31"},
            {"orders", "\xEF\xBB\xBF\"Order\",\"Billed value (₹)\"\r\nMKH·04,7200.00\r\n"},
            {"payments", "\xEF\xBB\xBF\"Date\",\"Amount (₹)\"\r\n2027-01-05,-4000.00\r\n"},
            {"expenses", "\xEF\xBB\xBF\"Date\",\"Amount (₹)\"\r\n2027-01-09,0.05\r\n"}};
}

// A set sorts by bytes, so the order is expenses, orders, payments, whatever order they are
// written in here. The full disk test relies on payments being last.
const std::set<std::string> kKulfiBooksNames = {
    "Matka Kulfi House — books 2027-01-01 to 2027-01-31 — orders.csv",
    "Matka Kulfi House — books 2027-01-01 to 2027-01-31 — payments.csv",
    "Matka Kulfi House — books 2027-01-01 to 2027-01-31 — expenses.csv"};

struct BillNameCase {
    const char* what;
    std::string business;
    std::string code;
    std::string bill_ref;
    std::string file_name;
};

TEST(PaperFileNames, AreFileNamesMadeFromTheBusinessTheOrderAndTheBill) {
    const std::string long_name(2000, 'k');
    std::string many_emoji;
    for (int i = 0; i < 100; ++i) many_emoji += kEmoji;
    // This tail is 28 bytes, as each long dash takes three and the middle dot two. That leaves 255
    // - 28 = 227 for the business name.
    const std::string tail = " — MKH·04 — MKH-041.pdf";
    // Slashes, backslashes, colons and the like become `-`, control characters vanish and leading
    // dots go: `../../etc` turns into `..-..-etc` and then `-..-etc`. A part with nothing left is
    // dropped with its separator, and `bill.pdf` stands in when no part remains.
    const BillNameCase cases[] = {
        {"a plain bill", "Matka Kulfi House", "MKH·04", "MKH/2026-27/041", kKulfiBillName},
        {"no bill reference", "Matka Kulfi House", "MKH·04", "", "Matka Kulfi House — MKH·04.pdf"},
        {"a blank bill reference", "Matka Kulfi House", "MKH·04", " \t ", "Matka Kulfi House — MKH·04.pdf"},
        {"folders above", "../../etc", "MKH·04", "..", "-..-etc — MKH·04.pdf"},
        {"a path from the root", "/etc/passwd", "a\\b", "c:d", "-etc-passwd — a-b — c-d.pdf"},
        {"dots alone", "...", "MKH·04", "", "MKH·04.pdf"},
        {"a hidden file", ".bashrc", "MKH·04", "", "bashrc — MKH·04.pdf"},
        {"control characters", "Kulfi\x01\x1b[31m\x7f House\n", "MKH·04", "", "Kulfi[31m House — MKH·04.pdf"},
        {"a right-to-left override", "Kulfi" + kRightToLeftOverride + "fdp.exe", "MKH·04", "", "Kulfifdp.exe — MKH·04.pdf"},
        {"characters file systems refuse", "Kulfi: \"best\" <2026>? * |", "MKH·04", "", "Kulfi- -best- -2026-- - - — MKH·04.pdf"},
        {"emoji", "Kulfi " + kEmoji, "MKH·04", "", "Kulfi " + kEmoji + " — MKH·04.pdf"},
        {"Devanagari", "कुल्फ़ी घर", "MKH·04", "", "कुल्फ़ी घर — MKH·04.pdf"},
        {"2,000 characters, cut so that the order and bill stay", long_name, "MKH·04", "MKH-041",
         std::string(255 - tail.size(), 'k') + tail},
        // 56 whole emoji are 224 bytes, and with the rest 252: a 57th would not fit.
        {"many emoji, cut on a character's edge", many_emoji, "MKH·04", "MKH-041", many_emoji.substr(0, 56 * 4) + tail},
        {"nothing left of anything", "", "///", "", "---.pdf"},
        {"nothing at all", " ", "..", "", "bill.pdf"},
    };
    for (const BillNameCase& c : cases) {
        // The checks below the exact comparison hold for each row, so a new row is also tested for
        // length, slashes and a leading dot, which would hide the file.
        const std::string made = bill_file_name(c.business, c.code, c.bill_ref);
        EXPECT_EQ(made, c.file_name) << c.what;
        EXPECT_LE(made.size(), kMostFileNameBytes) << c.what;
        EXPECT_EQ(made.find('/'), std::string::npos) << c.what;
        EXPECT_NE(made.front(), '.') << c.what;
    }
}

TEST(PaperFileNames, KeepTheCodeAndTheReferenceWithinAFileNameHoweverLongTheyAre) {
    const std::string made = bill_file_name(std::string(2000, 'k'), std::string(3000, 'c'), std::string(3000, 'r'));
    EXPECT_LE(made.size(), kMostFileNameBytes);
    // rfind from position 0 only matches at the start. The business name keeps 80 bytes here,
    // although the code alone could fill the whole name.
    EXPECT_EQ(made.rfind(std::string(80, 'k') + " — ccc", 0), 0u) << made;
    // The name ends in the code's letters, so a code this long leaves no reference after it.
    EXPECT_EQ(made.substr(made.size() - 5), "c.pdf");
}

TEST(PaperFileNames, NameTheBooksThreeFilesApartEvenForTheLongestBusinessName) {
    // The three names cover an ordinary length, one that must be cut, and none at all.
    for (const std::string& business : {std::string("Matka Kulfi House"), std::string(2000, 'k'), std::string("")}) {
        const auto names = books_file_names(business, "2027-01-01", "2027-01-31");
        // The set drops duplicates, so a size of 3 means that no two names are alike. A cut that
        // reached the endings would make them equal, and one file would replace another.
        const std::set<std::string> apart(names.begin(), names.end());
        EXPECT_EQ(apart.size(), 3u) << business.size();
        const char* const tails[] = {" — orders.csv", " — payments.csv", " — expenses.csv"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_LE(names[i].size(), kMostFileNameBytes);
            // Lengths are in bytes: ` — orders.csv` is 15, five for the dash with its spaces and
            // ten for the rest. It also fixes the order as orders, payments, expenses.
            EXPECT_EQ(names[i].substr(names[i].size() - std::string_view(tails[i]).size()), tails[i]) << names[i];
        }
    }
    // Without a business name there is no separator in front either.
    EXPECT_EQ(books_file_names("", "2027-01-01", "2027-01-31")[0], "books 2027-01-01 to 2027-01-31 — orders.csv");
}

TEST(DocumentsFolder, IsTheEnvironmentsThenTheDesktopsThenTheHomesDocuments) {
    // A null pointer stands for a setting that is absent, an empty string for one that is set to
    // nothing; both are passed over.
    const struct {
        const char* what;
        const char* xdg;
        const char* desktop;
        const char* home;
        std::optional<std::string> folder;
    } cases[] = {
        {"the environment's", "/srv/papers/", "/home/asha/Dokumente", "/home/asha", "/srv/papers"},
        {"the desktop's setting", nullptr, "/home/asha/Dokumente", "/home/asha", "/home/asha/Dokumente"},
        {"a relative one is no folder", "papers", nullptr, "/home/asha", "/home/asha/Documents"},
        {"the home's", "", nullptr, "/home/asha", "/home/asha/Documents"},
        {"none", nullptr, nullptr, nullptr, std::nullopt},
        {"a relative home", nullptr, nullptr, "asha", std::nullopt},
    };
    // The first absolute path wins and loses its trailing slash, so `/srv/papers/` gives
    // `/srv/papers`. Only the home has `/Documents` added, and a relative home gives no folder at
    // all.
    for (const auto& c : cases) EXPECT_EQ(documents_folder(c.xdg, c.desktop, c.home), c.folder) << c.what;
}

TEST(PaperCommands, RefuseBadArgumentsBeforeAnythingIsWritten) {
    struct Case {
        const char* command;
        json args;
        const char* message;
    };
    // Starts from arguments that are good and spoils one, so the message can only be about that
    // one. A null value means leaving the argument out.
    const auto books_with = [](const char* name, json value) {
        json args = kulfi_books();
        if (value.is_null()) {
            args.erase(name);
        } else {
            args[name] = std::move(value);
        }
        return args;
    };
    // The limits are tried one byte over: 4097 against 4096, and 64 * 1024 * 1024 + 1 against
    // 67108864. Of the dates, 2027 is no leap year, and neither is 2100, which divides by 100 but
    // not by 400; full-width digits are not accepted as digits.
    const Case cases[] = {
        {"paper_bill", {{"code", "MKH·04"}, {"billRef", ""}}, "invalid argument `business` for command `paper_bill`: it is missing"},
        {"paper_bill", {{"business", "K"}, {"code", 4}, {"billRef", ""}},
         "invalid argument `code` for command `paper_bill`: expected text, got number"},
        {"paper_bill", {{"business", "K"}, {"code", ""}, {"billRef", ""}}, "invalid argument `code` for command `paper_bill`: it is empty"},
        {"paper_bill", {{"business", "K"}, {"code", "MKH·04"}}, "invalid argument `billRef` for command `paper_bill`: it is missing"},
        {"paper_bill", {{"business", std::string(4097, 'k')}, {"code", "MKH·04"}, {"billRef", ""}},
         "invalid argument `business` for command `paper_bill`: it is longer than 4096 bytes"},
        {"paper_books", books_with("from", nullptr), "invalid argument `from` for command `paper_books`: it is missing"},
        {"paper_books", books_with("from", "1 Jan 2027"),
         "invalid argument `from` for command `paper_books`: expected a date written 2027-01-31"},
        {"paper_books", books_with("to", "2027-02-29"),
         "invalid argument `to` for command `paper_books`: expected a date written 2027-01-31"},
        {"paper_books", books_with("to", "2100-02-29"),
         "invalid argument `to` for command `paper_books`: expected a date written 2027-01-31"},
        {"paper_books", books_with("to", "2027-13-01"),
         "invalid argument `to` for command `paper_books`: expected a date written 2027-01-31"},
        {"paper_books", books_with("to", "２０２７-01-31"),
         "invalid argument `to` for command `paper_books`: expected a date written 2027-01-31"},
        {"paper_books", books_with("to", "2026-12-31"), "invalid argument `to` for command `paper_books`: it is before `from`"},
        {"paper_books", books_with("payments", nullptr), "invalid argument `payments` for command `paper_books`: it is missing"},
        {"paper_books", books_with("expenses", json::array()),
         "invalid argument `expenses` for command `paper_books`: expected text, got array"},
        {"paper_books", books_with("orders", std::string(64 * 1024 * 1024 + 1, 'x')),
         "invalid argument `orders` for command `paper_books`: it is longer than 67108864 bytes"},
        {"paper_open", json::object(), "invalid argument `paper` for command `paper_open`: it is missing"},
        {"paper_open", {{"paper", "0123456789abcdef0123456789abcdef"}},
         "invalid argument `paper` for command `paper_open`: no paper of that id was saved since Ondaro started"},
    };
    // One host takes all the cases, so the checks after the loop cover them together.
    PapersHost host;
    for (const Case& c : cases) {
        const Reply reply = host.now(c.command, c.args);
        EXPECT_FALSE(reply.ok) << c.message;
        EXPECT_EQ(message_of(reply), c.message);
    }
    EXPECT_TRUE(host.printer.asked.empty());
    EXPECT_TRUE(host.launcher.opened.empty());
    // The folder is made on the way to writing, so its absence shows that each refusal came
    // earlier.
    EXPECT_FALSE(std::filesystem::exists(host.documents));
}

// The channel's JSON reader refuses such a message whole; a text that reaches the command
// some other way is checked there too.
TEST(PaperCommands, RefuseTextsThatAreNotUtf8) {
    PapersHost host;
    // The byte E9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, and nothing
    // follows it here.
    const std::string latin1 = "Caf\xE9";
    std::optional<Reply> reply;
    json bill = kKulfiBill;
    bill["business"] = latin1;
    // Calls the papers directly, because the channel's reader would refuse the text before this
    // check saw it.
    host.papers.bill(bill, [&](Reply answer) { reply = std::move(answer); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(message_of(*reply), "invalid argument `business` for command `paper_bill`: it holds bytes that are not UTF-8");
    json books = kulfi_books();
    // The byte order mark is valid UTF-8, so a check of the beginning alone would let this
    // through.
    books["expenses"] = "\xEF\xBB\xBF" + latin1;
    host.papers.books(books, [&](Reply answer) { reply = std::move(answer); });
    EXPECT_EQ(message_of(*reply), "invalid argument `expenses` for command `paper_books`: it holds bytes that are not UTF-8");
    // Put together by hand, because the JSON library's dump throws on text that is not UTF-8.
    const std::string message = R"({"cmd":"paper_bill","args":{"business":")" + latin1 + R"(","code":"M","billRef":""}})";
    dispatch_command(message, kMainWindow, kAppOrigin, host.services, [&](Reply answer) { reply = std::move(answer); });
    EXPECT_FALSE(reply->ok);
    EXPECT_TRUE(host.printer.asked.empty());
    EXPECT_FALSE(std::filesystem::exists(host.documents));
}

TEST(PaperBill, PrintsToAFileBesideThenPutsItInPlaceInADocumentsFolderItMakes) {
    PapersHost host;
    const Reply reply = host.bill(kKulfiBill);
    ASSERT_TRUE(reply.ok) << message_of(reply);
    EXPECT_EQ(reply.value.at("file"), kKulfiBillName);
    EXPECT_EQ(reply.value.at("folder"), "Documents");
    // The id the page hands back to paper_open; it is 32 characters and tells nothing of the path.
    EXPECT_EQ(reply.value.at("paper").get<std::string>().size(), 32u);
    ASSERT_EQ(host.printer.asked.size(), 1u);
    // The print goes to a hidden `.part` name, so an unfinished bill is never seen under the real
    // one. Being in the same folder keeps the rename within one file system, where it replaces the
    // target in a single step.
    const std::string printed_to = name_of(host.printer.asked[0]);
    EXPECT_EQ(printed_to.front(), '.') << printed_to;
    EXPECT_EQ(printed_to.substr(printed_to.size() - 5), ".part") << printed_to;
    EXPECT_EQ(folder_of(host.printer.asked[0]), host.documents) << "printed outside the folder it is renamed in";
    // One name in the folder means the `.part` file was renamed, not copied.
    EXPECT_EQ(names_in(host.documents), std::set<std::string>{kKulfiBillName});
    EXPECT_EQ(file_bytes(host.documents + "/" + kKulfiBillName), ScriptedPrinter::kPdf);
    struct stat made {};
    ASSERT_EQ(::stat(host.documents.c_str(), &made), 0);
    // The mask keeps the permission bits alone; 0700 lets only the owner in.
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((host.scratch / "home").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u) << "a missing parent was not made private";
}

TEST(PaperBill, TheSameBillAgainReplacesTheFileAndGetsAnotherId) {
    PapersHost host;
    const Reply first = host.bill(kKulfiBill);
    const std::string again = "%PDF-1.7\nthe bill printed again\n%%EOF\n";
    const Reply second = host.bill(kKulfiBill, again);
    ASSERT_TRUE(second.ok) << message_of(second);
    // An id belongs to one saving, not to a file name, so two savings to the same path get two
    // ids.
    EXPECT_NE(first.value.at("paper"), second.value.at("paper"));
    EXPECT_EQ(names_in(host.documents), std::set<std::string>{kKulfiBillName});
    // The second print has other bytes than the first, which shows that the file was replaced and
    // not kept.
    EXPECT_EQ(file_bytes(host.documents + "/" + kKulfiBillName), again);
}

TEST(PaperBill, OneAtATime) {
    PapersHost host;
    // Uses call and not bill, so the print is still running when the next one is asked for.
    host.call("paper_bill", kKulfiBill);
    EXPECT_FALSE(host.answered);
    // Another business and another code, so the limit is on bills altogether and not on one file
    // name.
    const Reply second = host.now("paper_bill", {{"business", "Tiffin"}, {"code", "T·01"}, {"billRef", ""}});
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(message_of(second), "a bill is being written already");
    // The refused bill never reached the printer.
    EXPECT_EQ(host.printer.asked.size(), 1u);
    host.printer.finish();
    EXPECT_TRUE(host.answered && host.answered->ok);
    // Finishing the first bill has to free the place, or no further bill could be written until a
    // restart.
    EXPECT_TRUE(host.bill(kKulfiBill).ok) << "no bill could be printed after the last one";
}

// A print that stalls is given up after a while, so bills can be written again; if it ends
// after all, it answers nothing more and leaves no file behind.
TEST(PaperBill, APrintThatStallsIsGivenUpAndLeavesNothing) {
    PapersHost host;
    host.call("paper_bill", kKulfiBill);
    EXPECT_FALSE(host.answered);
    // Starting a print sets exactly one timer, for the longest time a print may take.
    ASSERT_EQ(host.timers.pending(), std::vector<std::chrono::milliseconds>{Papers::kLongestPrint});
    // The scripted timers stand in for the clock, so the test does not wait out the time.
    ASSERT_TRUE(host.timers.fire(Papers::kLongestPrint + std::chrono::seconds(1)));
    ASSERT_TRUE(host.answered);
    EXPECT_FALSE(host.answered->ok);
    EXPECT_EQ(message_of(*host.answered), "the bill was not written: printing it took more than a minute");

    // Emptied so that a second answer to the same call would be noticed.
    host.answered.reset();
    // The print ends after its call was answered. Its file must be removed now, since nobody waits
    // for it any more.
    host.printer.finish();
    EXPECT_FALSE(host.answered) << "a print given up answered again";
    EXPECT_EQ(names_in(host.documents), std::set<std::string>{}) << "a print given up left a file";

    // Giving up frees the place for the next bill, even though the old print had not ended then.
    const Reply next = host.bill(kKulfiBill);
    EXPECT_TRUE(next.ok) << message_of(next);
    // A timer left from a finished bill could later cut off another one's print.
    EXPECT_TRUE(host.timers.pending().empty()) << "a bill written in time is still waited on";
}

// A print that fails, or stops short of a whole PDF, leaves the bill saved before as it was
// and nothing beside it.
TEST(PaperBill, APrintThatFailsLeavesNothingAndTheEarlierBillAsItWas) {
    PapersHost host;
    // A bill is saved first, so there is something a failed print could harm.
    ASSERT_TRUE(host.bill(kKulfiBill).ok);
    const std::string kept = host.documents + "/" + kKulfiBillName;

    host.call("paper_bill", kKulfiBill);
    host.printer.fail("the page could not be printed: the web process went away");
    ASSERT_TRUE(host.answered);
    EXPECT_FALSE(host.answered->ok);
    // The printer's own words reach the page unchanged.
    EXPECT_EQ(message_of(*host.answered), "the page could not be printed: the web process went away");
    EXPECT_EQ(names_in(host.documents), std::set<std::string>{kKulfiBillName});
    EXPECT_EQ(file_bytes(kept), ScriptedPrinter::kPdf);

    // The first text begins like a PDF but stops before the `%%EOF` mark; the second is empty. A
    // good beginning is therefore not enough to replace the saved bill.
    for (const std::string_view cut_short : {std::string_view("%PDF-1.5\n1 0 obj << >>"), std::string_view()}) {
        const Reply reply = host.bill(kKulfiBill, cut_short);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(message_of(reply), "the printed bill is not a whole PDF file");
        EXPECT_EQ(names_in(host.documents), std::set<std::string>{kKulfiBillName});
        // The check comes before the rename, so the whole file from the first print is still
        // there.
        EXPECT_EQ(file_bytes(kept), ScriptedPrinter::kPdf);
    }
}

// Tests run as root, whom no permission stops: a file where a folder should be does.
TEST(PaperCommands, AFolderThatCannotBeMadeIsAClearFailureAndNothingIsWritten) {
    PapersHost host;
    // A plain file takes the name of the parent folder, so making `Documents` under it fails with
    // ENOTDIR, the `Not a directory` of the message.
    std::ofstream(host.scratch / "home") << "not a folder";
    const std::string expected = "The Documents folder " + host.documents + " cannot be written: Not a directory";
    // Answers at once, because the folder is made before a print is started.
    const Reply bill = host.now("paper_bill", kKulfiBill);
    EXPECT_FALSE(bill.ok);
    EXPECT_EQ(message_of(bill), expected);
    EXPECT_TRUE(host.printer.asked.empty());
    const Reply books = host.now("paper_books", kulfi_books());
    EXPECT_FALSE(books.ok);
    EXPECT_EQ(message_of(books), expected);
    // Nothing but the file put there by the test, so no folder or `.part` file was left elsewhere.
    EXPECT_EQ(names_in(host.scratch.path()), std::set<std::string>{"home"});
}

TEST(PaperCommands, WithoutAnyDocumentsFolderTheyFail) {
    PapersHost host;
    // A second Papers over the same scripted parts, called directly because the channel's services
    // hold the host's own.
    Papers nowhere(host.printer, host.launcher, host.timers, std::nullopt);
    std::optional<Reply> reply;
    nowhere.books(kulfi_books(), [&](Reply answer) { reply = std::move(answer); });
    // The test reads the reply below, which would be undefined if no answer had come.
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_EQ(message_of(*reply), "there is no Documents folder: neither XDG_DOCUMENTS_DIR nor HOME names one");
}

TEST(PaperBooks, WritesTheThreeTextsAsTheyCame) {
    PapersHost host;
    const json books = kulfi_books();
    const Reply reply = host.now("paper_books", books);
    ASSERT_TRUE(reply.ok) << message_of(reply);
    EXPECT_EQ(reply.value.at("folder"), "Documents");
    const auto files = reply.value.at("files").get<std::vector<std::string>>();
    ASSERT_EQ(files.size(), 3u);
    // Compared as a set here, since the order of the reply is checked in the loop.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), kKulfiBooksNames);
    EXPECT_EQ(names_in(host.documents), kKulfiBooksNames);
    const char* const tables[] = {"orders", "payments", "expenses"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Takes the table's name and the four bytes of `.csv` off the end: for `orders` the last 6
        // + 4 = 10 bytes. The files are listed in the same order as `tables`.
        EXPECT_EQ(files[i].substr(files[i].size() - std::string(tables[i]).size() - 4), std::string(tables[i]) + ".csv");
        // The files are read as binary, so a changed line end or a lost byte order mark would
        // fail.
        EXPECT_EQ(file_bytes(host.documents + "/" + files[i]), books.at(tables[i]).get<std::string>()) << tables[i];
    }
}

TEST(PaperBooks, TakesEveryDayOfTheCalendar) {
    PapersHost host;
    // 2028 divides by 4 and 2000 by 400, so both have a 29 February. The first pair also shows
    // that a period may be a single day, the last that it may cross a year.
    for (const auto& [from, to] : {std::pair{"2028-02-29", "2028-02-29"}, std::pair{"2000-02-29", "2000-03-01"},
                                   std::pair{"1999-12-31", "2000-01-01"}}) {
        json books = kulfi_books();
        books["from"] = from;
        books["to"] = to;
        const Reply reply = host.now("paper_books", books);
        EXPECT_TRUE(reply.ok) << from << " to " << to << ": " << message_of(reply);
    }
}

// A disk that fills up while the books are written (a file size limit, in a child process)
// leaves every file saved before as it was, and nothing beside them.
TEST(PaperBooks, AFullDiskLeavesTheBooksSavedBeforeAsTheyWere) {
    PapersHost host;
    // Saved without a limit; these are the files that must survive the failure.
    ASSERT_TRUE(host.now("paper_books", kulfi_books()).ok);
    json larger = kulfi_books();
    // The orders fit the 4096 bytes and the payments do not, so the failure comes when one new
    // file has been written already. Putting files in place one by one would leave new orders
    // beside old payments.
    larger["orders"] = std::string(1000, 'o');
    larger["payments"] = std::string(100000, 'p');
    // The limit binds a whole process and, once lowered, may not be raised again without
    // privilege, so it is set in a child. The child shares the folder on disk but not memory, and
    // leaves by _exit, which skips the clean-up a normal exit would run.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal kills a process that writes past its limit. Ignored, it lets the
        // write fail with EFBIG, which reads `File too large`.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const Reply reply = host.now("paper_books", larger);
        // The child can only report through its exit status, so the whole check shrinks to one
        // bool; a wrong message counts as a failure too.
        const bool told = !reply.ok && message_of(reply).find("payments.csv” could not be written: File too large") !=
                                           std::string::npos;
        ::_exit(told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if a signal ended the child, when there would be no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write past the limit was not reported as failed";
    // The same three names and no others, so what the child wrote beside them is gone.
    EXPECT_EQ(names_in(host.documents), kKulfiBooksNames);
    const json before = kulfi_books();
    // Last in the sorted set is the payments file, the one whose writing failed.
    EXPECT_EQ(file_bytes(host.documents + "/" + *kKulfiBooksNames.rbegin()), before.at("payments").get<std::string>())
        << *kKulfiBooksNames.rbegin();
    for (const std::string& name : kKulfiBooksNames) {
        // Cuts the table's name out of the file's name: past the last space stands `orders.csv`,
        // and taking 5 off the remaining length removes the space and `.csv`, leaving `orders`.
        // That is also the key of its text.
        const std::string table = name.substr(name.rfind(' ') + 1, name.size() - name.rfind(' ') - 5);
        EXPECT_EQ(file_bytes(host.documents + "/" + name), before.at(table).get<std::string>()) << name;
    }
}

TEST(PaperOpen, ShowsOnlyWhatThisRunSavedWithTheDesktopsApplication) {
    PapersHost host;
    const std::string bill_paper = host.bill(kKulfiBill).value.at("paper");
    // The three books share one id, since opening them shows their folder.
    const std::string books_paper = host.now("paper_books", kulfi_books()).value.at("paper");

    Reply reply = host.now("paper_open", {{"paper", bill_paper}});
    EXPECT_TRUE(reply.ok) << message_of(reply);
    // Success carries no value; the page learns only that it worked.
    EXPECT_TRUE(reply.value.is_null());
    reply = host.now("paper_open", {{"paper", books_paper}});
    EXPECT_TRUE(reply.ok) << message_of(reply);
    // A bill opens as its file, the books as the folder they are in.
    EXPECT_EQ(host.launcher.opened, (std::vector<std::string>{host.documents + "/" + kKulfiBillName, host.documents}));

    // With true the launcher reports that no application is set, and the answer is worded by what
    // was to be opened: PDF files for a bill, folders for the books.
    host.launcher.answer = LaunchProblem{true, "No application is registered as handling this file"};
    EXPECT_EQ(message_of(host.now("paper_open", {{"paper", bill_paper}})), "No application is set to open PDF files.");
    EXPECT_EQ(message_of(host.now("paper_open", {{"paper", books_paper}})), "No application is set to open folders.");
    // With false the launcher's own text is passed on as it is.
    host.launcher.answer = LaunchProblem{false, "Failed to execute child process “evince”"};
    EXPECT_EQ(message_of(host.now("paper_open", {{"paper", bill_paper}})), "Failed to execute child process “evince”");

    // Ids live with the Papers that gave them out. A second host knows none of the first's, though
    // the file is still there.
    PapersHost other_run;
    EXPECT_FALSE(other_run.now("paper_open", {{"paper", bill_paper}}).ok) << "an id of another run was opened";
    EXPECT_TRUE(other_run.launcher.opened.empty());
}

TEST(PaperCommands, OnlyTheMainWindowOnTheAppsOriginSavesOrOpensPapers) {
    // The right window at a wrong origin, a wrong window at the right origin, and no origin at
    // all: both have to match.
    const CallSource strangers[] = {{"main", "https://example.com"}, {"other", "ondaro://app"}, {"main", ""}};
    for (const CallSource& caller : strangers) {
        PapersHost host;
        // The main window saves a real bill first, so paper_open is refused for its caller and not
        // for an unknown id.
        const std::string paper = host.bill(kKulfiBill).value.at("paper");
        const std::pair<const char*, json> calls[] = {
            {"paper_bill", kKulfiBill}, {"paper_books", kulfi_books()}, {"paper_open", {{"paper", paper}}}};
        for (const auto& [command, args] : calls) {
            const Reply reply = host.now(command, args, caller);
            EXPECT_FALSE(reply.ok) << command;
            EXPECT_EQ(message_of(reply), "command `" + std::string(command) + "` is not allowed for this window and origin");
        }
        // The one print is the main window's own from above.
        EXPECT_EQ(host.printer.asked.size(), 1u) << "printed for " << caller.window << " at " << caller.origin;
        EXPECT_TRUE(host.launcher.opened.empty()) << "opened for " << caller.window << " at " << caller.origin;
        EXPECT_EQ(names_in(host.documents), std::set<std::string>{kKulfiBillName});
    }
}

// The file beside a name that fills a file name must itself be a file name.
TEST(WholeFile, WritesUnderANameOfTheMostBytes) {
    ScratchFolder scratch;
    // With the four bytes of `.pdf` the name is exactly as long as allowed. A file beside it named
    // by adding to this name would be too long, and the write would fail before it began.
    const std::string name = std::string(kMostFileNameBytes - 4, 'k') + ".pdf";
    const auto problem = write_file_whole(scratch / name, "whole");
    // The message is only evaluated when the check fails, so the empty optional is not read on
    // success.
    EXPECT_FALSE(problem) << *problem;
    EXPECT_EQ(names_in(scratch.path()), std::set<std::string>{name});
    EXPECT_EQ(file_bytes(scratch / name), "whole");
}

}  // namespace
}  // namespace ondaro
