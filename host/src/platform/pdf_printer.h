#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ondaro {

// Gets nothing once the PDF is complete on the disk, else why it could not be printed.
using Printed = std::function<void(std::optional<std::string> problem)>;

// Prints the window's page as it is now, with its style sheet for print, to a one-or-more
// page A4 PDF. Answers later, from the main loop; the caller prints one at a time. One
// backend per platform.
class PdfPrinter {
public:
    virtual ~PdfPrinter() = default;

    // Writes the PDF to `path` (a file that exists already, and is replaced), then calls
    // `printed`.
    virtual void print_to_pdf(const std::string& path, Printed printed) = 0;
};

}  // namespace ondaro
