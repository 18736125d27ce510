// Moving a business out and in as a dataset file: the arguments checked before any dialog
// opens, the name offered made a plain file name, the file written whole or not at all, and
// the file read back only when it can be a dataset's text. The dialogs are scripted.
#include "business_file_name.h"
#include "command_channel.h"
#include "dataset_file.h"
#include "whole_file.h"
#include "keep_test_support.h"
#include "scripted_chooser.h"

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

// The host's channel with its dialogs scripted; each call's answer kept once it comes.
class FilesHost {
public:
    // The store's folder is named inside the scratch folder, so scratch has to be declared, and so
    // built, before businesses.
    FilesHost() : businesses(scratch / "data") {}

    // Sends a call; its answer, if it came before the call returned, is in `answered`.
    void call(std::string_view command, const json& args = json::object(), CallSource caller = kMainWindow) {
        // Cleared first, so that an answer seen after this call cannot be one left over from the
        // call before. The callback holds this object, which therefore has to outlive any dialog
        // still open.
        answered.reset();
        dispatch_command(json{{"cmd", command}, {"args", args}}.dump(), caller, kAppOrigin, services,
                         [this](Reply reply) { answered = std::move(reply); });
    }

    // The answer once the person has chosen `path` (or closed the dialog).
    Reply answer_dialog(std::optional<std::string> path) {
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void. The checks on both sides of answer() pin the order: no reply while the
        // dialog is open, one as soon as it closes.
        EXPECT_TRUE(chooser.open()) << "no dialog is open";
        EXPECT_FALSE(answered) << "the command answered before its dialog closed";
        chooser.answer(std::move(path));
        EXPECT_TRUE(answered) << "the command did not answer once its dialog closed";
        // Without an answer the caller still gets a failed reply to compare, not a read of an
        // empty optional.
        return answered.value_or(failure("no answer"));
    }

    // Every name in the scratch folder, to see that nothing was left beside a file.
    std::set<std::string> names_in(const std::string& folder) const {
        // A set, because a directory is listed in no particular order and the tests compare the
        // whole listing at once.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
    }

    // The order of these members matters: files is built on chooser, and services on credentials,
    // businesses and files, so each has to come after what it is built from. They are destroyed in
    // reverse, the scratch folder last.
    ScratchFolder scratch;
    UntouchedCredentials credentials;
    BusinessStore businesses;
    ScriptedChooser chooser;
    BusinessFiles files{chooser};
    Services services{credentials, businesses, files};
    std::optional<Reply> answered;
};

// Text comes back bare, without the quotes dump() would add, so it can be compared with a message;
// any other value comes back as JSON, so that a failed check can still print it.
std::string message_of(const Reply& reply) {
    return reply.value.is_string() ? reply.value.get<std::string>() : reply.value.dump();
}

// The line breaks and spacing are part of the check: a text that was parsed and written out again
// on its way would hardly come back byte for byte.
const std::string kDataset = "{\n  \"business\": { \"name\": \"Matka Kulfi House\" }\n}\n";

struct NameCase {
    const char* what;
    // A std::string, not a char pointer, so that a name can hold a NUL: the case below gives the
    // length 11 itself, five letters, the NUL and five more.
    std::string name;
    std::string file_name;
};

// Each name is compared with the exact file name expected. Separators turn into "-" and leading
// dots go: "../x" becomes "..-x" and then "-x", while the inner dots of "..\..\x" stay, giving
// "-..-x". A name with nothing left falls back to "business".
TEST(DatasetFileName, IsAPlainFileNameMadeFromTheBusinessName) {
    // Far too long on purpose: the 250 letters that are kept and the five bytes of ".json" make
    // 255.
    const std::string long_name(2000, 'k');
    const std::string emoji = "\xF0\x9F\x8D\xA6";  // 🍦, four bytes
    std::string many_emoji;
    for (int i = 0; i < 100; ++i) many_emoji += emoji;
    const NameCase cases[] = {
        {"a plain name", "Matka Kulfi House", "Matka Kulfi House.json"},
        {"a folder above", "../x", "-x.json"},
        {"a path", "a/b", "a-b.json"},
        {"a path from the root", "/etc/passwd", "-etc-passwd.json"},
        {"backslashes", "..\\..\\x", "-..-x.json"},
        {"dots alone", "..", "business.json"},
        {"a hidden file", ".profile", "profile.json"},
        {"a NUL", std::string("Kulfi\0House", 11), "KulfiHouse.json"},
        {"control characters", "Kulfi\x01\x1b[31m\x7f House\n\tPune", "Kulfi[31m House Pune.json"},
        {"a C1 control", "Kulfi\xC2\x85House", "KulfiHouse.json"},
        {"a right-to-left override", "invoice\xE2\x80\xAEnosj.exe", "invoicenosj.exe.json"},
        {"direction isolates", "\xE2\x81\xA6Kulfi\xE2\x81\xA9", "Kulfi.json"},
        {"characters file systems refuse", "Kulfi: \"best\" <2026>? * |", "Kulfi- -best- -2026-- - -.json"},
        {"blank runs", "  Matka \xC2\xA0  Kulfi  ", "Matka Kulfi.json"},
        {"blank", " \t ", "business.json"},
        {"empty", "", "business.json"},
        {"the extension given", "kulfi.JSON", "kulfi.json"},
        {"Devanagari with a joiner kept", "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8C\xE0\xA4\xB7", "\xE0\xA4\x95\xE0\xA5\x8D\xE2\x80\x8C\xE0\xA4\xB7.json"},
        {"emoji", "Kulfi " + emoji, "Kulfi " + emoji + ".json"},
        {"2,000 characters", long_name, std::string(250, 'k') + ".json"},
        // 62 whole emoji are 248 bytes: the 63rd would cut one in half.
        {"many emoji", many_emoji, many_emoji.substr(0, 62 * 4) + ".json"},
    };
    for (const NameCase& c : cases) {
        const std::string made = dataset_file_name(c.name);
        EXPECT_EQ(made, c.file_name) << c.what;
        // These three hold whatever the name was, so a new case is checked for them even if its
        // expected file name is mistaken: it fits, it stays in its folder and it is not hidden.
        EXPECT_LE(made.size(), kMostFileNameBytes) << c.what;
        EXPECT_EQ(made.find('/'), std::string::npos) << c.what;
        EXPECT_NE(made.front(), '.') << c.what;
    }
}

TEST(BusinessExport, RefusesBadArgumentsBeforeAnyDialogOpens) {
    struct Case {
        const char* what;
        json args;
        const char* message;
    };
    // The two limits are each passed by a single byte, 4097 against 4096 and one more than
    // kMostDatasetFileBytes, so that a comparison off by one shows up here.
    const Case cases[] = {
        {"no name", {{"text", kDataset}}, "invalid argument `name` for command `business_export`: it is missing"},
        {"a name not text", {{"name", 3}, {"text", kDataset}},
         "invalid argument `name` for command `business_export`: expected text, got number"},
        {"a name past any business's", {{"name", std::string(4097, 'k')}, {"text", kDataset}},
         "invalid argument `name` for command `business_export`: it is longer than 4096 bytes"},
        {"no text", {{"name", "Kulfi"}}, "invalid argument `text` for command `business_export`: it is missing"},
        {"an empty text", {{"name", "Kulfi"}, {"text", ""}},
         "invalid argument `text` for command `business_export`: it is empty"},
        {"a text past the limit", {{"name", "Kulfi"}, {"text", std::string(kMostDatasetFileBytes + 1, ' ')}},
         "invalid argument `text` for command `business_export`: it is larger than 64 MB"},
    };
    // One host serves all the cases, so the single look at the chooser after the loop covers every
    // call.
    FilesHost host;
    for (const Case& c : cases) {
        host.call("business_export", c.args);
        // The answer has to be there already when the call returns, and the lines after this one
        // read it, hence ASSERT.
        ASSERT_TRUE(host.answered) << c.what;
        EXPECT_FALSE(host.answered->ok) << c.what;
        EXPECT_EQ(message_of(*host.answered), c.message) << c.what;
    }
    EXPECT_TRUE(host.chooser.asked.empty());
}

TEST(BusinessExport, WritesTheTextWhereThePersonChose) {
    FilesHost host;
    host.call("business_export", {{"name", "Matka Kulfi House"}, {"text", kDataset}});
    // Fatal, since asked[0] is read next.
    ASSERT_EQ(host.chooser.asked.size(), 1u);
    EXPECT_EQ(host.chooser.asked[0].kind, "save");
    EXPECT_EQ(host.chooser.asked[0].title, "Export business");
    EXPECT_EQ(host.chooser.asked[0].suggested_name, "Matka Kulfi House.json");
    const std::string path = host.scratch / "chosen.json";
    const Reply reply = host.answer_dialog(path);
    EXPECT_TRUE(reply.ok) << message_of(reply);
    EXPECT_EQ(reply.value, json({{"saved", true}}));
    EXPECT_EQ(file_bytes(path), kDataset);
    // The chosen file alone: no ".part" file is left beside it, and the export has not created the
    // store's "data" folder either.
    EXPECT_EQ(host.names_in(host.scratch.path()), (std::set<std::string>{"chosen.json"}));
}

TEST(BusinessExport, ReplacesAFileThereWhole) {
    FilesHost host;
    const std::string path = host.scratch / "kulfi.json";
    // Much longer than the new text, so that writing over the old file without cutting it off
    // would leave a tail of "o" and fail the comparison.
    std::ofstream(path) << std::string(100000, 'o');
    host.call("business_export", {{"name", "Kulfi"}, {"text", kDataset}});
    EXPECT_EQ(host.answer_dialog(path).value, json({{"saved", true}}));
    EXPECT_EQ(file_bytes(path), kDataset);
}

// Closing the dialog counts as a success with "saved" false, which keeps a change of mind apart
// from a failed write.
TEST(BusinessExport, ClosedWithoutChoosingSavesNothing) {
    FilesHost host;
    host.call("business_export", {{"name", "Kulfi"}, {"text", kDataset}});
    const Reply reply = host.answer_dialog(std::nullopt);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.value, json({{"saved", false}}));
    EXPECT_TRUE(host.names_in(host.scratch.path()).empty());
}

TEST(BusinessFileDialogs, OneAtATime) {
    FilesHost host;
    host.call("business_export", {{"name", "Kulfi"}, {"text", kDataset}});
    // Still waiting: this first dialog stays open during all the calls that follow, until the
    // chooser is answered.
    EXPECT_FALSE(host.answered);
    for (const char* second : {"business_export", "business_import"}) {
        // The export gets arguments that would pass, so the refusal can only come from the dialog
        // already open.
        host.call(second, second == std::string("business_import") ? json::object() : json{{"name", "K"}, {"text", "x"}});
        ASSERT_TRUE(host.answered) << second;
        EXPECT_FALSE(host.answered->ok) << second;
        EXPECT_EQ(message_of(*host.answered), "a file dialog is open already: close it first") << second;
    }
    EXPECT_EQ(host.chooser.asked.size(), 1u);
    // Refused like the others, the first dialog being still open, so it adds nothing to the
    // chooser's list.
    host.call("business_export", {{"name", "Kulfi"}, {"text", kDataset}});
    host.answered.reset();
    // Closes the dialog of the first export; only after that may the import open one, the second
    // on the list.
    host.chooser.answer(std::nullopt);
    host.call("business_import");
    EXPECT_EQ(host.chooser.asked.size(), 2u) << "a dialog could not open after the last one closed";
}

TEST(BusinessFileDialogs, OnlyTheMainWindowOnTheAppsOriginOpensThem) {
    // Each caller has one thing wrong: a foreign origin, another window, or no origin at all.
    // Window and origin both have to match.
    const CallSource strangers[] = {{"main", "https://example.com"}, {"other", "ondaro://app"}, {"main", ""}};
    for (const CallSource& caller : strangers) {
        for (const char* command : {"business_export", "business_import"}) {
            FilesHost host;
            // Other tests export with these same arguments, so a refusal here comes from the
            // caller and not from them.
            host.call(command, {{"name", "Kulfi"}, {"text", kDataset}}, caller);
            ASSERT_TRUE(host.answered) << command;
            EXPECT_FALSE(host.answered->ok) << command;
            EXPECT_TRUE(host.chooser.asked.empty()) << command << " opened a dialog for " << caller.window << " at "
                                                    << caller.origin;
        }
    }
}

struct WriteFailure {
    const char* what;
    std::string path;  // in a scratch folder holding "folder/" and "kept.json"
    // Only the start is compared, which lets the first case leave open the system's own words for
    // the error.
    const char* message_start;
};

// A file that cannot be written is a failure, never "saved", and leaves nothing beside it.
TEST(BusinessExport, AFileThatCannotBeWrittenIsAFailure) {
    FilesHost host;
    const std::string folder = host.scratch / "folder";
    std::filesystem::create_directory(folder);
    // The two fail at different steps of write_file_whole. With a folder at the path, the file
    // beside it is made and written and only the rename fails, so there is something to remove;
    // with the parent folder missing, nothing can be made at all.
    const WriteFailure cases[] = {
        {"a folder in the way", folder, "“folder” could not be written: "},
        {"a folder that is not there", host.scratch / "gone/kulfi.json", "“kulfi.json” could not be written: No such file or directory"},
    };
    for (const WriteFailure& c : cases) {
        host.call("business_export", {{"name", "Kulfi"}, {"text", kDataset}});
        const Reply reply = host.answer_dialog(c.path);
        EXPECT_FALSE(reply.ok) << c.what;
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // message begins with the expected words.
        EXPECT_EQ(message_of(reply).rfind(c.message_start, 0), 0u) << c.what << ": " << message_of(reply);
        // The folder in the way has to survive as well, still there and, by the next check, still
        // empty.
        EXPECT_EQ(host.names_in(host.scratch.path()), (std::set<std::string>{"folder"})) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << c.what;
    }
}

// A disk that fills up mid-write (a file size limit, in a child process) leaves the file
// that was there as it was, and nothing beside it.
TEST(BusinessExport, AFullDiskLeavesTheFileThatWasThere) {
    ScratchFolder scratch;
    const std::string path = scratch / "kulfi.json";
    const std::string before = "the business as it was saved last week\n";
    // The temporary stream closes at the end of the statement, so the old text is in the file
    // before the fork.
    std::ofstream(path) << before;
    // The size limit holds for a whole process and, with its hard limit lowered, could not be
    // raised again without privileges, so it is set in a child and the tests that follow can write
    // freely.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal ends the process; ignored, it lets the write fail with EFBIG,
        // which is the "File too large" looked for below.
        std::signal(SIGXFSZ, SIG_IGN);
        // Below the 100000 bytes to be written: the first write can take 4096 of them, and the
        // next one, for the rest, fails.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit code, 0 only if the expected message came back. It
        // leaves by _exit, which runs no destructors, so the scratch folder stays the parent's to
        // clean up.
        const auto problem = write_file_whole(path, std::string(100000, 'x'));
        ::_exit(problem && problem->find("could not be written: File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only if the child ended by itself; one killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write past the limit was not reported as failed";
    EXPECT_EQ(file_bytes(path), before);
    // Only the old file remains: FileBeside's destructor has unlinked the partial one, as it was
    // never put in place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

TEST(BusinessImport, GivesTheChosenFilesTextAndName) {
    FilesHost host;
    const std::string path = host.scratch / "Matka Kulfi House.json";
    std::ofstream(path) << kDataset;
    host.call("business_import");
    ASSERT_EQ(host.chooser.asked.size(), 1u);
    EXPECT_EQ(host.chooser.asked[0].kind, "open");
    EXPECT_EQ(host.chooser.asked[0].title, "Import a business");
    const Reply reply = host.answer_dialog(path);
    EXPECT_TRUE(reply.ok) << message_of(reply);
    // The name comes without its folder, and the text exactly as it stands in the file.
    EXPECT_EQ(reply.value, json({{"text", kDataset}, {"fileName", "Matka Kulfi House.json"}}));
}

TEST(BusinessImport, ClosedWithoutChoosingIsNull) {
    FilesHost host;
    host.call("business_import");
    const Reply reply = host.answer_dialog(std::nullopt);
    EXPECT_TRUE(reply.ok);
    // JSON null, unlike the export's object with "saved", but a success in the same way.
    EXPECT_TRUE(reply.value.is_null());
}

TEST(BusinessImport, RefusesWhatCannotBeADatasetsText) {
    FilesHost host;
    const std::string large = host.scratch / "large.json";
    std::ofstream(large).close();
    // Grows the empty file to one byte past the limit without the test writing 64 MB itself.
    std::filesystem::resize_file(large, kMostDatasetFileBytes + 1);
    const std::string just_fits = host.scratch / "fits.json";
    std::ofstream(just_fits).close();
    // Exactly at the limit. The added bytes read as NULs, which are well-formed one-byte UTF-8, so
    // neither size nor encoding stands against this file.
    std::filesystem::resize_file(just_fits, kMostDatasetFileBytes);
    const std::string latin1 = host.scratch / "latin1.json";
    // In UTF-8 the byte E9 starts a three-byte character, but a quotation mark follows it where a
    // continuation byte is due.
    std::ofstream(latin1) << "{\"business\": {\"name\": \"Caf\xE9\"}}";
    const std::string overlong = host.scratch / "overlong.json";
    // C0 AF is "/" spelled in two bytes; is_utf8 turns it away by its lead, which is below C2.
    std::ofstream(overlong) << "{\"name\": \"\xC0\xAF\"}";
    const std::string surrogate = host.scratch / "surrogate.json";
    // Would decode to U+D800. After the lead ED the second byte may go up to 9F only, and this one
    // is A0.
    std::ofstream(surrogate) << "\xED\xA0\x80";
    const std::string cut = host.scratch / "cut.json";
    // The text ends after two bytes of a three-byte character, so is_utf8 stops at its length
    // check.
    std::ofstream(cut) << "{\"name\": \"\xE0\xA4";
    const std::string pipe = host.scratch / "pipe.json";
    // Opening a pipe to read normally waits until someone writes to it. Nobody does here, so an
    // import that simply opened it would hang instead of answering.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {large, "“large.json” is larger than 64 MB, more than any business"},
        {latin1, "“latin1.json” is not text: it holds bytes that are not UTF-8"},
        {overlong, "“overlong.json” is not text: it holds bytes that are not UTF-8"},
        {surrogate, "“surrogate.json” is not text: it holds bytes that are not UTF-8"},
        {cut, "“cut.json” is not text: it holds bytes that are not UTF-8"},
        {host.scratch.path() + "/data", "“data” is not a file"},
        {pipe, "“pipe.json” is not a file"},
        {host.scratch / "gone.json", "“gone.json” could not be read: No such file or directory"},
    };
    // Has to exist before the loop, as the case for "data" expects a folder to be found there, not
    // a missing file.
    std::filesystem::create_directory(host.scratch / "data");
    for (const auto& c : cases) {
        host.call("business_import");
        const Reply reply = host.answer_dialog(c.path);
        EXPECT_FALSE(reply.ok) << c.path;
        EXPECT_EQ(message_of(reply), c.message) << c.path;
    }
    // The limit itself is still allowed; together with the large file this fixes the boundary to
    // the byte.
    host.call("business_import");
    const Reply fits = host.answer_dialog(just_fits);
    EXPECT_TRUE(fits.ok) << "a file of exactly 64 MB was refused: " << message_of(fits);
}

}  // namespace
}  // namespace ondaro
