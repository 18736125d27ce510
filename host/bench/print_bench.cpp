// How long one bill takes to print to PDF: the window's web view prints a one-page bill
// through the host's papers into a scratch documents folder, from the call to the answer
// (printed, checked, flushed and renamed in place), ROUNDS times; the median and the range.
// Needs a display: run it under host/tests/with-session.sh --display.
//
//   print_bench [ROUNDS]
#include "../tests/scratch_folder.h"
#include "../tests/scripted_launcher.h"
#include "papers.h"
#include "platform/glib_timers.h"
#include "platform/gtk_webkit_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ondaro;
using Clock = std::chrono::steady_clock;

// The title and then, by the look of the values, sizes in pixels; the string passed beside this to
// open_window is empty, so the bench page runs under no policy of its own.
constexpr WindowConfig kBenchWindow{"main", "Ondaro", 1280, 860, 380, 600, true};

// The inbox stands for what is on screen and the article for the bill. The print styles swap the
// two, so the PDF holds the bill while the window shows the inbox.
const char* const kBill = R"(<!doctype html><html lang="en-IN"><head><meta charset="utf-8"><title>Bill</title>
<style>.paper { display: none } @media print { .screen { display: none } .paper { display: block } }</style>
</head><body><main class="screen">The inbox</main><article class="paper"><h1>Matka Kulfi House</h1>
<p>Pune</p><p>Bill reference MKH/2026-27/041 · Date billed 3 Jan 2027 · Order MKH·04</p>
<p>Billed to Asha Deshpande</p><table><tr><td>Kulfi for 120</td><td>₹27,200</td></tr>
<tr><td>Advance · UPI</td><td>5 Dec 2026</td><td>− ₹24,000</td></tr></table>
<p>Balance due ₹3,200</p><p>Amounts in Indian rupees.</p></article></body></html>)";

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is lifted to 1, as are negative counts, so at least
    // one bill is asked for and the statistics have a time to work on.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    ScratchFolder scratch;
    std::ofstream(scratch / "bill.html") << kBill;
    std::string failure;
    auto engine = make_gtk_webkit_engine(kApp, failure);
    if (!engine) {
        std::fprintf(stderr, "print_bench: %s\n", failure.c_str());
        return 1;
    }
    if (auto problem = engine->open_window(kBenchWindow, "")) {
        std::fprintf(stderr, "print_bench: %s\n", problem->c_str());
        return 1;
    }
    ScriptedLauncher launcher;
    GLibTimers timers;
    Papers papers(engine->pdf_printer(), launcher, timers, scratch / "Documents");
    const nlohmann::json bill = {{"business", "Matka Kulfi House"}, {"code", "MKH·04"}, {"billRef", "MKH/2026-27/041"}};
    std::vector<double> took;
    std::optional<std::string> problem;
    Clock::time_point started;
    // The rounds form a chain: the reply to one bill starts the next, so two prints never overlap
    // and one `started` serves them all. The function calls itself through a reference, which
    // holds because it lives in main until run() has returned.
    std::function<void()> print_next = [&] {
        started = Clock::now();
        papers.bill(bill, [&](Reply reply) {
            took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            if (!reply.ok) problem = reply.value.dump();
            // The time was added just above, so the size already counts this round. A failed round
            // ends the chain at once, and its time is never reported because main returns before
            // the statistics.
            if (problem || static_cast<int>(took.size()) == rounds) return engine->quit();
            print_next();
        });
    };
    // Set before the load is asked for, so that the end of loading cannot be missed; the first
    // bill waits for the page it prints.
    engine->on_loaded([&] { print_next(); });
    engine->load("file://" + (scratch / "bill.html"));
    if (auto died = engine->run()) problem = *died;
    if (problem) {
        std::fprintf(stderr, "print_bench: %s\n", problem->c_str());
        return 1;
    }
    // Sorting puts the extremes at the ends and the median in the middle. With an even count the
    // upper of the two middle times is taken: for 10 rounds, index 5, the sixth shortest.
    std::sort(took.begin(), took.end());
    std::printf("one-page bill printed to PDF and in place: median %.1f ms of %d (%.1f to %.1f ms)\n",
                took[took.size() / 2], rounds, took.front(), took.back());
    return 0;
}
