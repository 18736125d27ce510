// A real print: the host's window loads a small bill and prints it through WebKitGTK's print
// operation and the host's papers into a documents folder; poppler's tools read the PDF back.
// Runs under a display (Xvfb) on a private session bus.
#include "papers.h"
#include "platform/glib_timers.h"
#include "platform/gtk_webkit_engine.h"
#include "scratch_folder.h"
#include "scripted_launcher.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace ondaro {
namespace {

using nlohmann::json;

constexpr WindowConfig kTestWindow{"main", "Ondaro", 1280, 860, 380, 600, true};

// A bill as the page shows one for print: the screen's part hidden, the paper's shown, the
// page's fonts and a long name that must wrap.
const std::string kBillPage = std::string(R"(<!doctype html>
<html lang="en-IN"><head><meta charset="utf-8"><title>Bill</title>
<style>
  /* "fi" drawn as one glyph would come out of the PDF as the one character "ﬁ". */
  body { font-family: "Noto Sans", sans-serif; font-variant-ligatures: no-common-ligatures; }
  .paper { display: none; }
  @media print {
    .screen { display: none; }
    .paper { display: block; background: #f4efe6; overflow-wrap: anywhere; }
  }
</style></head>
<body>
  <main class="screen">The inbox, which is never printed</main>
  <article class="paper">
    <h1>Matka Kulfi House</h1>
    <p>Billed to कुल्फ़ी वाला · Ahmed القاهرة</p>
    <p>Balance due — ₹3,200</p>
    <p>Amounts in Indian rupees.</p>
    <p class="long">)" + std::string(2000, 'k') + R"(</p>
  </article>
</body></html>
)");

std::string output_of(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, got);
    ::pclose(pipe);
    return text;
}

// The value of `field` in pdfinfo's report.
std::string field_of(const std::string& report, const std::string& field) {
    const auto start = report.find(field + ":");
    if (start == std::string::npos) return "";
    const auto value = report.find_first_not_of(' ', start + field.size() + 1);
    return report.substr(value, report.find('\n', value) - value);
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// One window showing `page`, printing a bill through the host's papers once it has loaded.
class PrintingWindow {
public:
    explicit PrintingWindow(const std::string& page) {
        std::ofstream(page_path_) << page;
        std::string failure;
        engine_ = make_gtk_webkit_engine(kApp, failure);
        if (!engine_) throw std::runtime_error(failure);
        if (auto problem = engine_->open_window(kTestWindow, "")) throw std::runtime_error(*problem);
        papers_.emplace(engine_->pdf_printer(), launcher_, timers_, documents);
    }

    // paper_bill's answer for `args`, once the page has loaded and the bill is written.
    Reply bill(const json& args) {
        std::optional<Reply> answer;
        engine_->on_loaded([&] {
            papers_->bill(args, [&](Reply reply) {
                answer = std::move(reply);
                engine_->quit();
            });
        });
        engine_->load("file://" + page_path_);
        if (auto died = engine_->run()) return failure(*died);
        return answer.value_or(failure("the window closed before the bill was written"));
    }

    ScratchFolder scratch;
    const std::string documents = scratch / "Documents";

private:
    const std::string page_path_ = scratch / "bill.html";
    std::unique_ptr<Engine> engine_;
    ScriptedLauncher launcher_;
    GLibTimers timers_;
    std::optional<Papers> papers_;
};

const json kKulfiBill = {{"business", "Matka Kulfi House"}, {"code", "MKH·04"}, {"billRef", "MKH/2026-27/041"}};

TEST(RealPrint, WritesAnA4PdfOfTheSearchableTextOfThePagesPrintStyle) {
    PrintingWindow window(kBillPage);
    const Reply reply = window.bill(kKulfiBill);
    ASSERT_TRUE(reply.ok) << reply.value.dump();
    const std::string pdf = window.documents + "/" + reply.value.at("file").get<std::string>();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(window.documents), {}), 1)
        << "something was left beside the bill";

    const std::string text = output_of("pdftotext -enc UTF-8 " + quoted(pdf) + " -");
    for (const char* shown : {"Matka Kulfi House", "Balance due — ₹3,200", "Ahmed", "Amounts in Indian rupees."}) {
        EXPECT_NE(text.find(shown), std::string::npos) << "the PDF's text lacks “" << shown << "”:\n" << text;
    }
    EXPECT_EQ(text.find("The inbox"), std::string::npos) << "the page was printed as the screen shows it";
    // The name of 2,000 letters without a space wraps inside the page: all of it is there, on
    // lines of their own.
    std::size_t letters = 0;
    std::size_t lines = 0;
    std::istringstream read(text);
    for (std::string line; std::getline(read, line);) {
        if (line.empty() || line.find_first_not_of('k') != std::string::npos) continue;
        letters += line.size();
        ++lines;
    }
    EXPECT_EQ(letters, 2000u) << text;
    EXPECT_GT(lines, 10u) << "the long name did not wrap:\n" << text;

    const std::string info = output_of("pdfinfo " + quoted(pdf));
    EXPECT_EQ(field_of(info, "Pages"), "1") << info;
    EXPECT_EQ(field_of(info, "Page size"), "595 x 842 pts (A4)") << info;
    // pdffonts lists each font on a line under two lines of headings; "emb" is "yes" or "no".
    const std::string fonts = output_of("pdffonts " + quoted(pdf));
    EXPECT_GT(std::count(fonts.begin(), fonts.end(), '\n'), 2) << "the PDF holds no font:\n" << fonts;
    EXPECT_EQ(fonts.find(" no  "), std::string::npos) << "a font is not embedded:\n" << fonts;
}

// GTK finds its printers through print backends; without the file one there is no PDF.
TEST(RealPrint, WithoutGtksFilePrinterTheFailureSaysWhyAndNothingIsLeft) {
    PrintingWindow window(kBillPage);
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "cups", nullptr);
    const Reply reply = window.bill(kKulfiBill);
    ASSERT_FALSE(reply.ok);
    EXPECT_NE(reply.value.get<std::string>().find("printer was not found: its file print backend"), std::string::npos)
        << reply.value.dump();
    EXPECT_TRUE(std::filesystem::is_empty(window.documents)) << "a file was left behind";
}

}  // namespace
}  // namespace ondaro
