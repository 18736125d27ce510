/*
 * Runs the application's one window, a GTK window around a WebKitGTK view, and connects the page
 * to the host. make_gtk_webkit_engine prepares the process and builds the engine with its web
 * context and content manager. Schemes, channels, scripts and automation are set on these before
 * open_window creates the view from them; load and run follow. A page's call passes through
 * on_message to its bound handler, and the answer returns through a PendingReply. The user's
 * close, a stop signal or a dead web process destroys the window, and on_window_destroyed then
 * ends the loop in run.
 */
#include "gtk_webkit_engine.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include "../url.h"
#include "gtk_file_dialogs.h"
#include "gtk_pdf_printer.h"

#include <vector>

namespace ondaro {
namespace {

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

// The release program logs nothing, GTK's and WebKit's messages included.
GLogWriterOutput discard_log(GLogLevelFlags, const GLogField*, gsize, gpointer) {
    return G_LOG_WRITER_HANDLED;
}

// Without a GPU, GL is emulated on the CPU, and compositing through it costs more than
// painting straight into the window (the first frame waits for shaders compiled in software).
bool has_gpu() {
    GDir* devices = g_dir_open("/dev/dri", 0, nullptr);
    if (!devices) return false;
    bool found = false;
    while (const char* name = g_dir_read_name(devices)) {
        // A render node such as renderD128 counts as a GPU; a folder holding only card0 does not.
        if (g_str_has_prefix(name, "renderD")) found = true;
    }
    g_dir_close(devices);
    return found;
}

// A call from the page waiting for its answer, which may come after the handler returned
// (once a dialog has closed). A call left unanswered when this goes is answered as failed,
// so that the page's promise settles.
class PendingReply {
public:
    // Takes its own references to the reply and the script context, since both must outlast the
    // signal handler that received them.
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
    ~PendingReply() {
        if (reply_) send(failure("the window closed before the command was answered"));
        g_object_unref(context_);
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;

    // Answers at most once: reply_ turns null after the first answer, and a later call returns
    // without effect. A good answer resolves the page's promise with JSON text, not an object; a
    // failed one rejects it with the JSON as the error message.
    void send(const Reply& answer) {
        if (!reply_) return;
        // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would
        // throw and leave this call unanswered for now.
        const std::string json = answer.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (answer.ok) {
            JSCValue* result = jsc_value_new_string(context_, json.c_str());
            webkit_script_message_reply_return_value(reply_, result);
            g_object_unref(result);
        } else {
            webkit_script_message_reply_return_error_message(reply_, json.c_str());
        }
        webkit_script_message_reply_unref(reply_);
        reply_ = nullptr;
    }

private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
};

class GtkWebKitEngine;

// The user data of one channel's signal: it leads the static on_message back to the engine and to
// that channel's handler.
struct ChannelBinding {
    GtkWebKitEngine* engine;
    MessageHandler handler;
};

class GtkWebKitEngine final : public Engine {
public:
    // Creates what the view will later be built from, with data and cache kept in folders named by
    // the identifier. No window exists until open_window.
    explicit GtkWebKitEngine(const AppConfig& app) {
        const std::string identifier(app.identifier);
        const GText data_dir(g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr));
        const GText cache_dir(g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr));
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
            "base-data-directory", data_dir.get(), "base-cache-directory", cache_dir.get(), nullptr);
        context_ = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        // The sandbox has to be chosen before the context starts its first web process.
        webkit_web_context_set_sandbox_enabled(context_, TRUE);
        content_ = webkit_user_content_manager_new();
        // Asked to stop, the application closes its window as if the user had: the web view
        // then writes out what it keeps, local storage included.
        for (const int signal : {SIGINT, SIGTERM}) {
            signal_sources_.push_back(g_unix_signal_add(signal, &GtkWebKitEngine::on_stop_signal, this));
        }
    }

    ~GtkWebKitEngine() override {
        // The signal sources go first, so that a late SIGTERM cannot call quit on an engine being
        // destroyed. on_stop_signal keeps its source alive, so these ids are still valid here.
        for (const guint source : signal_sources_) g_source_remove(source);
        if (window_) {
            // With the handlers gone, destroying the window here does not run on_window_destroyed,
            // which would call gtk_main_quit. A window already closed has left window_ null and
            // skips this block.
            g_signal_handlers_disconnect_by_data(window_, this);
            g_signal_handlers_disconnect_by_data(view_, this);
            gtk_widget_destroy(window_);
        }
        g_object_unref(content_);
        g_object_unref(context_);
    }

    void serve_scheme(std::string_view scheme, SchemeHandler handler) override {
        // The web context owns the handler from here on and deletes it through the function passed
        // last; on_scheme_request only borrows it.
        auto* owned = new SchemeHandler(std::move(handler));
        webkit_web_context_register_uri_scheme(
            context_, std::string(scheme).c_str(), &GtkWebKitEngine::on_scheme_request, owned,
            [](gpointer data) { delete static_cast<SchemeHandler*>(data); });
    }

    void bind_channel(std::string_view channel, MessageHandler handler) override {
        const std::string name(channel);
        webkit_user_content_manager_register_script_message_handler_with_reply(content_, name.c_str(),
                                                                              nullptr);
        // Each binding is allocated separately, so the address given to the signal stays the same
        // when the vector grows.
        bindings_.push_back(std::make_unique<ChannelBinding>(ChannelBinding{this, std::move(handler)}));
        // The signal's detail selects the channel: a channel named "x" listens to
        // "script-message-with-reply-received::x" and gets no other channel's messages.
        const std::string signal = "script-message-with-reply-received::" + name;
        g_signal_connect(content_, signal.c_str(), G_CALLBACK(&GtkWebKitEngine::on_message),
                         bindings_.back().get());
    }

    void inject_script(std::string_view source, std::string_view origin) override {
        // WebKit's patterns name no port, so this one admits every port of the host; the
        // command channel still checks the full origin of every call.
        std::string pattern(origin);
        if (const auto port = pattern.rfind(':'); port > pattern.find("://") + 2 &&
                                                  pattern.find(']', port) == std::string::npos) {
            pattern.erase(port);
        }
        pattern += "/*";
        const char* const allow_list[] = {pattern.c_str(), nullptr};
        WebKitUserScript* script = webkit_user_script_new(
            std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
        webkit_user_content_manager_add_script(content_, script);
        webkit_user_script_unref(script);
    }

    // Must come before open_window, which passes automation_ to the view as a property that can
    // only be set at construction.
    void allow_automation() override {
        webkit_web_context_set_automation_allowed(context_, TRUE);
        g_signal_connect(context_, "automation-started",
                         G_CALLBACK(&GtkWebKitEngine::on_automation_started), this);
        automation_ = TRUE;
    }

    // Builds the view and its window, connects their signals and shows them. Returns nothing on
    // success, or the reason when there is no view, in which case window_ stays null.
    std::optional<std::string> open_window(const WindowConfig& config,
                                           std::string_view view_policy) override {
        window_label_ = config.label;
        const std::string policy(view_policy);
        WebKitSettings* settings = webkit_settings_new();
        // A printed bill keeps the page's shading and rules.
        webkit_settings_set_print_backgrounds(settings, TRUE);
        if (!has_gpu()) {
            webkit_settings_set_hardware_acceleration_policy(settings,
                                                             WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        }
        // The policy is a construct-only property, so it cannot be added to a finished view; an
        // empty policy leaves the property out.
        GObject* view = policy.empty()
                            ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                    "user-content-manager", content_, "settings",
                                                    settings, "is-controlled-by-automation",
                                                    automation_, nullptr))
                            : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                    "user-content-manager", content_, "settings",
                                                    settings, "is-controlled-by-automation",
                                                    automation_, "default-content-security-policy",
                                                    policy.c_str(), nullptr));
        g_object_unref(settings);
        if (!view) return "the web view could not be created";
        view_ = WEBKIT_WEB_VIEW(view);

        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title(GTK_WINDOW(window_), std::string(config.title).c_str());
        gtk_window_set_default_size(GTK_WINDOW(window_), config.width, config.height);
        gtk_window_set_resizable(GTK_WINDOW(window_), config.resizable);
        GdkGeometry hints{};
        hints.min_width = config.min_width;
        hints.min_height = config.min_height;
        gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
        // The new view's reference is floating and the window takes it over, so view_ is only
        // borrowed and dies with the window.
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

        g_signal_connect(window_, "destroy", G_CALLBACK(&GtkWebKitEngine::on_window_destroyed), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkWebKitEngine::on_load_changed), this);
        // The view asks to close when a WebDriver session ends: the window goes with it, as
        // when the user closes it.
        g_signal_connect_swapped(view_, "close", G_CALLBACK(&GtkWebKitEngine::on_view_closed), this);
        g_signal_connect(view_, "web-process-terminated",
                         G_CALLBACK(&GtkWebKitEngine::on_web_process_terminated), this);
        gtk_widget_show_all(window_);
        gtk_widget_grab_focus(GTK_WIDGET(view_));
        return std::nullopt;
    }

    // Needs the view that open_window creates; before that, and after the window is destroyed,
    // view_ is null.
    void load(std::string_view url) override {
        webkit_web_view_load_uri(view_, std::string(url).c_str());
    }

    void load_blank() override {
        webkit_web_view_load_html(view_, "<!doctype html><title>Ondaro</title>", nullptr);
    }

    void on_loaded(std::function<void()> callback) override { loaded_ = std::move(callback); }

    // The text is the body of an async function, so it hands back a value with return, and a
    // promise is awaited before the callback runs. The heap callback belongs to on_evaluated; -1
    // tells WebKit to measure the text itself.
    void evaluate(std::string_view function_body, ScriptCallback callback) override {
        webkit_web_view_call_async_javascript_function(
            view_, std::string(function_body).c_str(), -1, nullptr, nullptr, nullptr, nullptr,
            &GtkWebKitEngine::on_evaluated, new ScriptCallback(std::move(callback)));
    }

    FileChooser& file_chooser() override { return files_; }

    PdfPrinter& pdf_printer() override { return printer_; }

    // Blocks until the window is destroyed. The result is empty after an ordinary close and holds
    // the reason when the web process died.
    std::optional<std::string> run() override {
        gtk_main();
        return death_;
    }

    // Destroying the window runs on_window_destroyed, which clears window_, so a second call does
    // nothing.
    void quit() override {
        if (window_) gtk_widget_destroy(window_);
    }

private:
    // Answers one request for the custom scheme. The handler sees only the path, with a missing
    // one passed as empty text; no answer from it becomes a "not found" error.
    static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
        const char* path = webkit_uri_scheme_request_get_path(request);
        auto answer = (*static_cast<SchemeHandler*>(data))(path ? path : "");
        if (!answer) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        // The body moves to the heap and the GBytes takes ownership without copying it. WebKit may
        // read the stream after this function returns, so the text is deleted only when the last
        // reference to the bytes goes.
        auto* body = new std::string(std::move(answer->body));
        GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                   [](gpointer text) { delete static_cast<std::string*>(text); },
                                                   body);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* response =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
        // WebAssembly streaming reads the type from the header set, not from set_content_type.
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        const std::string content_type(answer->content_type);
        soup_message_headers_append(headers, "Content-Type", content_type.c_str());
        if (!answer->policy.empty()) {
            soup_message_headers_append(headers, "Content-Security-Policy", answer->policy.c_str());
        }
        webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
        webkit_uri_scheme_response_set_http_headers(response, headers);
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
        g_bytes_unref(bytes);
    }

    // Returning TRUE with the reply held lets the answer come later.
    static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                               WebKitScriptMessageReply* reply, gpointer data) {
        auto* binding = static_cast<ChannelBinding*>(data);
        // A message that is not a string reaches the handler as empty text.
        const GText message(jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr);
        // Read when the call arrives, so the handler judges the page that is loaded then, even if
        // the answer comes after a navigation.
        const std::string origin = binding->engine->current_origin();
        // Shared because the answer callback can be copied. If the last copy goes without having
        // answered, the PendingReply's destructor sends the failure.
        auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
        binding->handler(message ? message.get() : "", CallSource{binding->engine->window_label_, origin},
                         [pending](Reply answer) { pending->send(answer); });
        return TRUE;
    }

    // Ends one evaluate call: it takes back the callback, then reports either the error text or
    // the result converted to a string. A script that returns nothing gives "undefined".
    static void on_evaluated(GObject* view, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<ScriptCallback> callback(static_cast<ScriptCallback*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(view), result, &error);
        if (!value) {
            (*callback)(false, error ? error->message : "the script failed");
            g_clear_error(&error);
            return;
        }
        const GText text(jsc_value_to_string(value));
        g_object_unref(value);
        (*callback)(true, text ? text.get() : "");
    }

    // Runs the callback for every finished load, not just the first, so load_blank triggers it
    // too.
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* engine = static_cast<GtkWebKitEngine*>(data);
        if (event == WEBKIT_LOAD_FINISHED && engine->loaded_) engine->loaded_();
    }

    // A process ended through the API is no failure. Otherwise the reason is kept in death_ for
    // run to return once the window has gone.
    static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                          gpointer data) {
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
        auto* engine = static_cast<GtkWebKitEngine*>(data);
        engine->death_ = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                             ? "the web view ran out of memory"
                             : "the web view's process crashed";
        // Not from inside the web view's own signal: the window and the view go with it.
        g_idle_add(
            [](gpointer self) {
                static_cast<GtkWebKitEngine*>(self)->quit();
                return G_SOURCE_REMOVE;
            },
            engine);
    }

    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer data) {
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(&GtkWebKitEngine::on_automation_wants_view), data);
    }

    // The application has one window: the session gets its web view once, and a request for
    // another window or tab is refused.
    static WebKitWebView* on_automation_wants_view(WebKitAutomationSession*, gpointer data) {
        auto* engine = static_cast<GtkWebKitEngine*>(data);
        if (engine->view_handed_to_automation_) return nullptr;
        engine->view_handed_to_automation_ = engine->view_ != nullptr;
        return engine->view_;
    }

    static void on_view_closed(gpointer data) { static_cast<GtkWebKitEngine*>(data)->quit(); }

    static gboolean on_stop_signal(gpointer data) {
        static_cast<GtkWebKitEngine*>(data)->quit();
        // Keeps the source installed, so a repeated signal still arrives here and the destructor
        // can remove the source by its id.
        return G_SOURCE_CONTINUE;
    }

    // Reached when the user closes the window and when quit destroys it. Both pointers are cleared
    // because the view goes with the window, and code that runs later tests them for null.
    static void on_window_destroyed(GtkWidget*, gpointer data) {
        auto* engine = static_cast<GtkWebKitEngine*>(data);
        engine->window_ = nullptr;
        engine->view_ = nullptr;
        gtk_main_quit();
    }

    // Empty when there is no view or it has loaded nothing yet.
    std::string current_origin() const {
        const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
        return uri ? origin_of(uri) : std::string();
    }

    WebKitWebContext* context_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::string window_label_;
    std::vector<std::unique_ptr<ChannelBinding>> bindings_;
    std::function<void()> loaded_;
    std::optional<std::string> death_;
    gboolean automation_ = FALSE;
    bool view_handed_to_automation_ = false;
    std::vector<guint> signal_sources_;
    // The dialogs and the printer ask for the window and the view at each use, so they can be
    // built before open_window and see null after the close. Declared last, they are destroyed
    // before the other members.
    GtkFileDialogs files_{[this] { return window_ ? GTK_WINDOW(window_) : nullptr; }};
    GtkPdfPrinter printer_{[this] { return view_; }};
};

}  // namespace

std::unique_ptr<Engine> make_gtk_webkit_engine(const AppConfig& app, std::string& failure) {
    // The page's core is one large WebAssembly module. The engine's optimising tier for it
    // compiles the core's biggest functions while they first run, and on a machine of two
    // cores that costs more than it gains: a kept business of 10,000 orders opened in 1.8 s
    // instead of 3.5 s, and actions were drawn sooner, with the baseline tier alone. The web
    // process takes the setting from the environment it starts in, unless whoever started
    // Ondaro set it themselves.
    g_setenv("JSC_useOMGJIT", "0", FALSE);
    g_log_set_writer_func(discard_log, nullptr, nullptr);
    // Set before a window exists, because GDK takes the window's class from the program name.
    g_set_prgname(std::string(app.identifier).c_str());
    g_set_application_name(std::string(app.product_name).c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        failure = "no display could be opened";
        return nullptr;
    }
    return std::make_unique<GtkWebKitEngine>(app);
}

}  // namespace ondaro
