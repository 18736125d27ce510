#include "policy.h"

namespace ondaro {
namespace {

// Where this differs from the policy the page was designed against:
// - script-src allows 'wasm-unsafe-eval', since the core runs as WebAssembly; inline script and
//   eval stay blocked;
// - style-src and font-src name no web-font service, since the page carries its own fonts;
// - connect-src names no HTTP origin for commands, since they travel as WebKit script messages.
const Directive kProduction[] = {
    {"default-src", "'self'"},
    {"script-src", "'self' 'wasm-unsafe-eval'"},
    {"style-src", "'self' 'unsafe-inline'"},
    {"font-src", "'self'"},
    {"img-src", "'self' data: blob:"},
    {"connect-src", "'self' ipc:"},
    {"object-src", "'none'"},
    {"base-uri", "'self'"},
    {"form-action", "'none'"},
    {"frame-ancestors", "'none'"},
};

const Directive kDevelopment[] = {
    {"default-src", "'self'"},
    {"script-src", "'self' 'unsafe-inline' 'wasm-unsafe-eval'"},
    {"style-src", "'self' 'unsafe-inline'"},
    {"font-src", "'self' data:"},
    {"img-src", "'self' data: blob: http://127.0.0.1:54321 https://*.supabase.co"},
    {"media-src", "'self' blob:"},
    {"connect-src",
     "'self' ipc: http://127.0.0.1:5173 ws://127.0.0.1:5173 http://127.0.0.1:54321 "
     "ws://127.0.0.1:54321 https://*.supabase.co wss://*.supabase.co"},
    {"object-src", "'none'"},
    {"base-uri", "'self'"},
    {"form-action", "'none'"},
    {"frame-ancestors", "'none'"},
};

}  // namespace

std::string policy_text(std::span<const Directive> directives) {
    std::string text;
    for (const auto& directive : directives) {
        if (!text.empty()) text += "; ";
        text.append(directive.name).append(" ").append(directive.sources);
    }
    return text;
}

std::span<const Directive> production_policy() { return kProduction; }

std::span<const Directive> development_policy() { return kDevelopment; }

}  // namespace ondaro
