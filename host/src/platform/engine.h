#pragma once

#include "../app_config.h"
#include "../permissions.h"
#include "../reply.h"
#include "../serving.h"
#include "file_chooser.h"
#include "pdf_printer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ondaro {

// Answers a request on the host's scheme from its path; nothing means "not found".
using SchemeHandler = std::function<std::optional<WebAnswer>(std::string_view path)>;

// Answers a command call, the page's message text from the caller, through `reply`: at
// once, or later from the main loop.
using MessageHandler = std::function<void(std::string_view message, const CallSource& caller, ReplyTo reply)>;

// Gets the text a script returned, or the reason it failed.
using ScriptCallback = std::function<void(bool ok, std::string text)>;

// The window with its web view. One backend per platform.
class Engine {
public:
    virtual ~Engine() = default;

    // All of these come before open_window.
    virtual void serve_scheme(std::string_view scheme, SchemeHandler handler) = 0;
    virtual void bind_channel(std::string_view channel, MessageHandler handler) = 0;
    // Runs `source` at the start of every top-level document of `origin`, and nowhere else.
    virtual void inject_script(std::string_view source, std::string_view origin) = 0;
    // Lets a WebDriver session drive the main window: its own web view, with the same policy
    // and command channel, never a second one.
    virtual void allow_automation() = 0;

    // `view_policy`, unless empty, applies to every page as if its server had sent it.
    // Nothing on success, else why the window or its web view could not be made.
    virtual std::optional<std::string> open_window(const WindowConfig& window,
                                                   std::string_view view_policy) = 0;
    virtual void load(std::string_view url) = 0;
    virtual void load_blank() = 0;
    // Called each time a document has finished loading.
    virtual void on_loaded(std::function<void()> callback) = 0;
    // Runs the body of an async JavaScript function in the page; its result as text.
    virtual void evaluate(std::string_view function_body, ScriptCallback callback) = 0;
    // The desktop's own file dialogs, each over the window.
    virtual FileChooser& file_chooser() = 0;
    // Prints the web view's page to PDF.
    virtual PdfPrinter& pdf_printer() = 0;

    // Runs until the window closes or quit() is called. Nothing, or why the web view died.
    virtual std::optional<std::string> run() = 0;
    virtual void quit() = 0;
};

}  // namespace ondaro
