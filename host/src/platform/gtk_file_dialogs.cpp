/*
 * Shows one native file dialog at a time for saving or opening a file and answers with the chosen
 * path, or with nothing when no file was chosen. choose_save and choose_open build the dialog and
 * pass its reference to show, which stores it with the callback and returns at once. on_response
 * later releases both and then answers, so a non-null dialog_ means a question is still open.
 */
#include "gtk_file_dialogs.h"

#include <memory>
#include <string>
#include <utility>

namespace ondaro {
namespace {

void add_filters(GtkFileChooser* chooser) {
    GtkFileFilter* datasets = gtk_file_filter_new();
    gtk_file_filter_set_name(datasets, "Dataset files (.json)");
    gtk_file_filter_add_pattern(datasets, "*.json");
    // Patterns match by case, so both spellings are listed; a name such as data.Json can still
    // pass by its MIME type.
    gtk_file_filter_add_pattern(datasets, "*.JSON");
    gtk_file_filter_add_mime_type(datasets, "application/json");
    gtk_file_chooser_add_filter(chooser, datasets);
    GtkFileFilter* everything = gtk_file_filter_new();
    gtk_file_filter_set_name(everything, "All files");
    gtk_file_filter_add_pattern(everything, "*");
    gtk_file_chooser_add_filter(chooser, everything);
    gtk_file_chooser_set_filter(chooser, datasets);
}

}  // namespace

GtkFileDialogs::~GtkFileDialogs() {
    if (!dialog_) return;
    // Disconnected before the dialog is destroyed, so on_response cannot reach an object that is
    // going away.
    g_signal_handlers_disconnect_by_data(dialog_, this);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(dialog_));
    g_object_unref(dialog_);
}

void GtkFileDialogs::choose_save(std::string_view title, std::string_view suggested_name, ChosenPath chosen) {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        std::string(title).c_str(), parent_(), GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, std::string(suggested_name).c_str());
    show(dialog, std::move(chosen));
}

void GtkFileDialogs::choose_open(std::string_view title, ChosenPath chosen) {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        std::string(title).c_str(), parent_(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    show(dialog, std::move(chosen));
}

void GtkFileDialogs::show(GtkFileChooserNative* dialog, ChosenPath chosen) {
    if (dialog_) {
        // The caller opens one dialog at a time; a second one is closed unchosen.
        g_object_unref(dialog);
        chosen(std::nullopt);
        return;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Limits the choice to local files, because on_response asks for a file name and not a URI.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    add_filters(chooser);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    dialog_ = dialog;
    chosen_ = std::move(chosen);
    g_signal_connect(dialog, "response", G_CALLBACK(&GtkFileDialogs::on_response), this);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkFileDialogs::on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* self = static_cast<GtkFileDialogs*>(data);
    std::optional<std::string> path;
    // Cancelling or closing the dialog gives another response, which leaves the path empty and is
    // answered as unchosen.
    if (response == GTK_RESPONSE_ACCEPT) {
        if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            path = name;
            g_free(name);
        }
    }
    // Free before the answer, which may open the next dialog.
    g_signal_handlers_disconnect_by_data(dialog, self);
    g_object_unref(self->dialog_);
    self->dialog_ = nullptr;
    const ChosenPath chosen = std::move(self->chosen_);
    self->chosen_ = nullptr;
    chosen(std::move(path));
}

}  // namespace ondaro
