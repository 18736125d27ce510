// A business under a killed process and a full disk. Each case runs its writer in a child
// process, which can be killed outright or given a file size limit without harming the tests.
#include "keep_test_support.h"
#include "kept/sqlite.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace ondaro {
namespace {

using nlohmann::json;

// Batch sizes are 1 + batch % 17, so they run from 1 to 17. The same number bounds how far the
// kept count may run ahead of the last acknowledged one.
constexpr long kLargestBatch = 17;
constexpr const char* kMadeState = R"({"state":"made"})";

// Opens its own read-only connection, so it can check a file that a KeepChannel still has open. A
// sound file gives the single text "ok".
std::string integrity_of(const std::string& path) {
    Database db(path, SQLITE_OPEN_READONLY);
    auto check = db.prepare("PRAGMA integrity_check");
    std::string result = check.step() ? check.text(0) : "no answer";
    check.reset();
    return result;
}

void send_line(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // A pipe may take only part of the text, so the rest is sent again from where it stopped. A
    // failed write ends the child with status 5, which both tests report as a wrong ending.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + sent, text.size() - sent);
        if (wrote <= 0) ::_exit(5);
        sent += static_cast<std::size_t>(wrote);
    }
}

// A child process that sends lines through a pipe to this one.
class Child {
public:
    template <class Body>
    explicit Child(Body body) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        // The child leaves through _exit, so it never returns into the test runner. The parent
        // must close its copy of the write end, or reading would never reach end of file after the
        // child is gone.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        lines_ = ::fdopen(fds[0], "r");
    }
    ~Child() {
        // Reached with a live pid when a failed ASSERT leaves the test early; the child is then
        // killed and reaped here.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            end();
        }
        if (lines_) std::fclose(lines_);
    }

    // The next whole line, or nothing once the child has gone.
    std::optional<std::string> line() {
        char* text = nullptr;
        std::size_t capacity = 0;
        const ssize_t length = ::getline(&text, &capacity, lines_);
        std::optional<std::string> result;
        // A last piece without its newline is dropped: a number cut short, such as 18 from 180,
        // would otherwise pass for a real count.
        if (length > 0 && text[length - 1] == '\n') result = std::string(text, static_cast<std::size_t>(length - 1));
        std::free(text);
        return result;
    }
    void kill() { ::kill(pid_, SIGKILL); }
    // How the child ended.
    int end() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Once reaped, the pid may be given to another process, so the destructor must not signal
        // it.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    std::FILE* lines_ = nullptr;
};

TEST(KilledWriter, KeepsEveryAcknowledgedActionInOrder) {
    ScratchFolder scratch;
    const std::string folder = scratch / "data";
    std::string id;
    {
        // This host is closed before the first fork, because an SQLite connection must not be
        // carried into a child process.
        KeepChannel host(folder);
        id = host.create("Matka Kulfi", "Pune", kMadeState);
    }
    const std::string path = business_path(folder, id);
    std::mt19937 random(std::random_device{}());
    long kept = 0;
    for (int round = 0; round < 8; ++round) {
        const long kill_after = std::uniform_int_distribution<long>(1, 120)(random);
        Child writer([&](int out) {
            KeepChannel host(folder);
            const Reply opened = host.run("keep_open", {{"id", id}});
            if (!opened.ok) ::_exit(3);
            long count = opened.value["count"];
            for (long batch = 1;; ++batch) {
                const long size = 1 + batch % kLargestBatch;
                json args = {{"id", id}, {"entries", entries_from(count + 1, count + size)}};
                // Every 23rd batch also replaces the snapshot, named after the count it reaches.
                // In the first round batches 1 to 22 add 173 entries and batch 23 adds 7, giving
                // "state after 180".
                if (batch % 23 == 0) args["snapshot"] = base64("state after " + std::to_string(count + size));
                const Reply reply = host.run("keep_append", args);
                if (!reply.ok || reply.value["count"] != count + size) ::_exit(4);
                count += size;
                // Sent only after the append has succeeded, so each line the parent reads is a
                // promise that must survive the kill.
                send_line(out, std::to_string(count));
            }
        });
        // Starts from the last round's count, in case the writer ends before its first line.
        long acknowledged = kept;
        for (long heard = 0; heard < kill_after; ++heard) {
            const auto line = writer.line();
            if (!line) break;
            acknowledged = std::stol(*line);
        }
        // Lines sent before the kill may still wait in the pipe. They are acknowledgements too, so
        // they are read to the end before comparing.
        writer.kill();
        while (const auto line = writer.line()) acknowledged = std::stol(*line);
        const int status = writer.end();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself with status " << status;

        KeepChannel host(folder);
        const json opened = host.open(id);
        const long count = opened["count"];
        EXPECT_GE(count, acknowledged) << "round " << round << ": acknowledged actions were lost";
        // The kill can land after a batch is stored but before its line is sent, so one batch
        // beyond the acknowledged count is allowed.
        EXPECT_LE(count, acknowledged + kLargestBatch) << "round " << round << ": more than one batch unacknowledged";
        // The journal holds only what came after the snapshot. With 188 actions kept and 8 in the
        // journal, the snapshot must be "state after 180" and the journal entries 181 to 188.
        const long snapshot_at = count - static_cast<long>(opened["journal"].size());
        EXPECT_EQ(opened["snapshot"], snapshot_at == 0 ? kMadeState : "state after " + std::to_string(snapshot_at));
        EXPECT_EQ(opened["journal"], entries_from(snapshot_at + 1, count)) << "round " << round;
        EXPECT_EQ(integrity_of(path), "ok") << "round " << round;
        kept = count;
    }
    EXPECT_GT(kept, 0);
}

// Over 2000 bytes each, so the 195 entries of the refused batch far exceed the 8192 bytes of room
// left.
std::string large_entry(long n) {
    return json{{"action", {{"type", "ADD_NOTE"}, {"text", std::string(2000, 'x')}}}, {"at", n}}.dump();
}

TEST(FullDisk, AFailedAppendIsReportedLosesNothingAndAppendingResumesOnceThereIsRoom) {
    ScratchFolder scratch;
    const std::string folder = scratch / "data";
    std::string id;
    {
        KeepChannel host(folder);
        id = host.create();
    }
    const std::string path = business_path(folder, id);
    Child writer([&](int out) {
        // By default this signal kills a process that writes past its file size limit. Ignored,
        // the write fails with an error instead, which the host can report.
        std::signal(SIGXFSZ, SIG_IGN);
        {
            KeepChannel host(folder);
            send_line(out, host.run("keep_open", {{"id", id}}).value.dump());
            send_line(out, host.run("keep_append", {{"id", id}, {"entries", entries_from(1, 5)}}).value.dump());

            // No file may grow past a few pages beyond the largest now, as if the disk were full.
            const auto largest = std::max(std::filesystem::file_size(path), std::filesystem::file_size(path + "-wal"));
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered; keeping the hard one lets the child raise it again
            // later.
            const rlimit full{static_cast<rlim_t>(largest + 8192), limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &full);

            auto large = json::array();
            for (long n = 6; n <= 200; ++n) large.push_back(large_entry(n));
            const Reply refused = host.run("keep_append", {{"id", id}, {"entries", large}});
            send_line(out, json{{"ok", refused.ok}, {"value", refused.value}}.dump());
            const Reply not_made = host.run(
                "keep_create", {{"name", "Big"}, {"city", "Bhuj"}, {"snapshot", base64(std::string(100000, 's'))}});
            send_line(out, json{{"ok", not_made.ok}, {"value", not_made.value}}.dump());

            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Reuses numbers 6 to 8 from the refused batch, so a count of 8 also shows that
            // nothing of that batch stayed.
            send_line(out, host.run("keep_append", {{"id", id}, {"entries", entries_from(6, 8)}}).value.dump());
        }
        // Sent after the host's scope ends, showing that it also closed without bringing the
        // process down.
        send_line(out, "closed");
    });
    std::vector<json> heard;
    while (const auto line = writer.line()) heard.push_back(*line == "closed" ? json("closed") : json::parse(*line));
    const int status = writer.end();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer ended with status " << status;
    ASSERT_EQ(heard.size(), 6u);

    EXPECT_EQ(heard[1], json({{"count", 5}}));
    EXPECT_EQ(heard[2]["ok"], false) << "a batch that did not fit was reported kept";
    const std::string not_kept = "the actions were not kept: ";
    EXPECT_EQ(heard[2]["value"].get<std::string>().substr(0, not_kept.size()), not_kept) << heard[2];
    EXPECT_EQ(heard[3]["ok"], false) << "a business that did not fit was reported made";
    const std::string not_made = "the business could not be kept: ";
    EXPECT_EQ(heard[3]["value"].get<std::string>().substr(0, not_made.size()), not_made) << heard[3];
    EXPECT_EQ(heard[4], json({{"count", 8}})) << "appending did not resume once there was room";
    EXPECT_EQ(heard[5], "closed");

    // The exact set also rules out a leftover "-wal" file beside the first business.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{id + ".ondaro", "last-open.json"}))
        << "the business that could not be made left a file behind";
    EXPECT_EQ(integrity_of(path), "ok");
    KeepChannel host(folder);
    const json opened = host.value("keep_open", {{"id", id}});
    EXPECT_EQ(opened["journal"], entries_from(1, 8));
    EXPECT_EQ(opened["count"], 8);
}

}  // namespace
}  // namespace ondaro
