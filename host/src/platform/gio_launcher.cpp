/*
 * Hands a local path to the desktop's default application and reports the outcome through a
 * callback. GioLauncher::open only starts the launch and returns; on_launched runs later from the
 * main context, passing nothing on success or a problem with its text on failure.
 */
#include "gio_launcher.h"

#include <gio/gio.h>

#include <memory>
#include <utility>

namespace ondaro {
namespace {

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Launched> launched(static_cast<Launched*>(data));
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error)) return (*launched)(std::nullopt);
    LaunchProblem problem{g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) != FALSE,
                          error ? error->message : "the application could not be started"};
    g_clear_error(&error);
    (*launched)(std::move(problem));
}

}  // namespace

void GioLauncher::open(const std::string& path, Launched launched) {
    GFile* file = g_file_new_for_path(path.c_str());
    const std::unique_ptr<char, GFreeDeleter> uri(g_file_get_uri(file));
    g_object_unref(file);
    // The callback moves to the heap to outlive this call; on_launched takes ownership and deletes
    // it.
    g_app_info_launch_default_for_uri_async(uri.get(), nullptr, nullptr, &on_launched,
                                            new Launched(std::move(launched)));
}

}  // namespace ondaro
