#pragma once

#include "file_chooser.h"

#include <gtk/gtk.h>

#include <functional>

namespace ondaro {

// GTK's native file chooser: the desktop portal's dialog where there is one, GTK's own
// otherwise; modal over the window `parent` gives when it opens, answering from the main
// loop so that the window goes on drawing. A dialog still open when this goes is closed
// unanswered.
class GtkFileDialogs final : public FileChooser {
public:
    explicit GtkFileDialogs(std::function<GtkWindow*()> parent) : parent_(std::move(parent)) {}
    ~GtkFileDialogs() override;
    GtkFileDialogs(const GtkFileDialogs&) = delete;
    GtkFileDialogs& operator=(const GtkFileDialogs&) = delete;

    void choose_save(std::string_view title, std::string_view suggested_name, ChosenPath chosen) override;
    void choose_open(std::string_view title, ChosenPath chosen) override;

private:
    void show(GtkFileChooserNative* dialog, ChosenPath chosen);
    static void on_response(GtkNativeDialog* dialog, gint response, gpointer data);

    std::function<GtkWindow*()> parent_;
    GtkFileChooserNative* dialog_ = nullptr;
    ChosenPath chosen_;
};

}  // namespace ondaro
