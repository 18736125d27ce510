#pragma once

#include "pdf_printer.h"

#include <webkit2/webkit2.h>

#include <functional>

namespace ondaro {

// WebKitGTK's print operation on the web view `view` gives, without a dialog, to GTK's
// "Print to File" printer as an A4 portrait PDF. A print still going when this goes is
// left unanswered.
class GtkPdfPrinter final : public PdfPrinter {
public:
    explicit GtkPdfPrinter(std::function<WebKitWebView*()> view) : view_(std::move(view)) {}
    ~GtkPdfPrinter() override;
    GtkPdfPrinter(const GtkPdfPrinter&) = delete;
    GtkPdfPrinter& operator=(const GtkPdfPrinter&) = delete;

    void print_to_pdf(const std::string& path, Printed printed) override;

private:
    static void on_failed(WebKitPrintOperation* operation, GError* error, gpointer data);
    static void on_finished(WebKitPrintOperation* operation, gpointer data);

    std::function<WebKitWebView*()> view_;
    WebKitPrintOperation* operation_ = nullptr;
    Printed printed_;
    std::optional<std::string> problem_;
};

}  // namespace ondaro
