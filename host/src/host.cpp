#include "host.h"

#include "app.h"
#include "documents_folder.h"
#include "kept/data_folder.h"
#include "platform/desktop_folders.h"
#include "platform/gio_launcher.h"
#include "platform/gtk_webkit_engine.h"
#include "platform/secret_service_store.h"
#include "platform/glib_timers.h"
#include "platform/soup_transport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ondaro {
namespace {

// Long enough for a keyring that is being started, short enough not to freeze the window.
constexpr std::chrono::milliseconds kStoreDeadline{3000};

int fatal(const std::string& reason) {
    std::fprintf(stderr, "Ondaro: running the application failed: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int run_host(int argc, char** argv) {
    // A write past the file size limit fails like a full disk, and is reported as one,
    // instead of ending the application.
    std::signal(SIGXFSZ, SIG_IGN);
    RunOptions options;
    std::string problem;
    if (!parse_options(argc, argv, options, problem)) {
        std::fprintf(stderr, "Ondaro: %s\n", problem.c_str());
        return 2;
    }
    const auto data_dir = options.data_dir.empty()
                              ? default_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                              : std::optional<std::string>(options.data_dir);
    if (!data_dir) return fatal("no folder for kept businesses: HOME is not set; give --data-dir");
    auto engine = make_gtk_webkit_engine(kApp, problem);
    if (!engine) return fatal(problem);
    SecretServiceStore credentials(kStoreDeadline);
    BusinessStore businesses(*data_dir);
    BusinessFiles files(engine->file_chooser());
    SoupTransport transport;
    GLibTimers timers;
    SyncCommands sync(SyncPlatform{transport, timers, credentials, businesses});
    GioLauncher launcher;
    Papers papers(engine->pdf_printer(), launcher, timers,
                  documents_folder(std::getenv("XDG_DOCUMENTS_DIR"), desktop_documents_folder(), std::getenv("HOME")));
    Services services{credentials, businesses, files, &sync, &papers};
    if (auto failure = run_app(*engine, services, embedded_assets(), options)) return fatal(*failure);
    return 0;
}

}  // namespace ondaro
