/*
 * Prints the current web view to a PDF file through WebKitGTK's print operation, one print at a
 * time. print_to_pdf answers at once when it cannot start; otherwise it keeps the operation and
 * the callback and returns. on_failed only records the problem, and on_finished releases the
 * operation and gives the single answer, empty on success.
 */
#include "gtk_pdf_printer.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <utility>

namespace ondaro {
namespace {

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};

// GTK's file print backend names its one printer in the desktop's language.
const char* file_printer_name() { return g_dgettext("gtk30", "Print to File"); }

// The printer name and the output settings replace what a print dialog would ask. The caller owns
// the returned settings.
GtkPrintSettings* pdf_settings(const char* uri) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, file_printer_name());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    return settings;
}

GtkPageSetup* a4_portrait() {
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size_and_default_margins(setup, a4);
    // The page setup keeps its own copy of the paper size, so this one is freed here.
    gtk_paper_size_free(a4);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
}

std::string print_problem(const GError* error) {
    if (error->domain == WEBKIT_PRINT_ERROR && error->code == WEBKIT_PRINT_ERROR_PRINTER_NOT_FOUND) {
        return std::string("GTK's “") + file_printer_name() +
               "” printer was not found: its file print backend (libprintbackend-file.so, in GTK's "
               "printbackends folder) is not installed, or the gtk-print-backends setting leaves it out";
    }
    return std::string("the page could not be printed: ") + error->message;
}

}  // namespace

GtkPdfPrinter::~GtkPdfPrinter() {
    if (!operation_) return;
    // Without this, a print that ends later would call the handlers with a destroyed printer.
    g_signal_handlers_disconnect_by_data(operation_, this);
    g_object_unref(operation_);
}

void GtkPdfPrinter::print_to_pdf(const std::string& path, Printed printed) {
    if (operation_) return printed("a page is being printed already");
    WebKitWebView* view = view_();
    if (!view) return printed("the window is closed");
    GError* error = nullptr;
    // The output setting takes a URI. The conversion fails for a path that is not absolute, and
    // that is answered before an operation exists.
    const std::unique_ptr<char, GFreeDeleter> uri(g_filename_to_uri(path.c_str(), nullptr, &error));
    if (!uri) {
        std::string problem = std::string("the file cannot be named for printing: ") + error->message;
        g_error_free(error);
        return printed(std::move(problem));
    }
    operation_ = webkit_print_operation_new(view);
    GtkPrintSettings* settings = pdf_settings(uri.get());
    webkit_print_operation_set_print_settings(operation_, settings);
    // The operation holds its own reference to the settings, as it does to the page setup below.
    g_object_unref(settings);
    GtkPageSetup* setup = a4_portrait();
    webkit_print_operation_set_page_setup(operation_, setup);
    g_object_unref(setup);
    printed_ = std::move(printed);
    // on_finished moves the text out, which can leave the optional still holding a value;
    // on_failed would then take it for this print's first problem and keep it.
    problem_.reset();
    g_signal_connect(operation_, "failed", G_CALLBACK(&GtkPdfPrinter::on_failed), this);
    g_signal_connect(operation_, "finished", G_CALLBACK(&GtkPdfPrinter::on_finished), this);
    webkit_print_operation_print(operation_);
}

// A failure comes before the operation's "finished", which ends every print.
void GtkPdfPrinter::on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    auto* printer = static_cast<GtkPdfPrinter*>(data);
    if (!printer->problem_) printer->problem_ = print_problem(error);
}

// The print job has closed its file when the operation finishes.
void GtkPdfPrinter::on_finished(WebKitPrintOperation* operation, gpointer data) {
    auto* printer = static_cast<GtkPdfPrinter*>(data);
    g_signal_handlers_disconnect_by_data(operation, printer);
    g_object_unref(printer->operation_);
    // Cleared before the answer, so that the callback can start the next print without being told
    // that one is running.
    printer->operation_ = nullptr;
    auto printed = std::move(printer->printed_);
    printer->printed_ = nullptr;
    printed(std::move(printer->problem_));
}

}  // namespace ondaro
