#pragma once

#include "platform/pdf_printer.h"

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ondaro {

// A PDF printer the test answers: each print asked for is recorded and waits until the
// test writes the file (whole or cut short) or fails it.
class ScriptedPrinter final : public PdfPrinter {
public:
    // What a finished print holds.
    static constexpr std::string_view kPdf = "%PDF-1.5\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";

    void print_to_pdf(const std::string& path, Printed printed) override {
        asked.push_back(path);
        waiting_ = std::move(printed);
    }

    bool printing() const { return static_cast<bool>(waiting_); }
    // The print job writes `bytes` to the file it was given, then finishes.
    void finish(std::string_view bytes = kPdf) {
        std::ofstream(asked.back(), std::ios::binary | std::ios::trunc) << bytes;
        answer(std::nullopt);
    }
    void fail(std::string problem) { answer(std::move(problem)); }

    std::vector<std::string> asked;

private:
    void answer(std::optional<std::string> problem) {
        auto printed = std::move(waiting_);
        waiting_ = nullptr;
        if (printed) printed(std::move(problem));
    }

    Printed waiting_;
};

}  // namespace ondaro
