#pragma once

#include "policy.h"

#include <span>
#include <string_view>

namespace ondaro {

struct AppConfig {
    std::string_view product_name;
    std::string_view version;
    std::string_view identifier;  // also the credential store's service name
    std::string_view maker;
    std::string_view description;
};

struct WindowConfig {
    std::string_view label;
    std::string_view title;
    int width;
    int height;
    int min_width;
    int min_height;
    bool resizable;
};

// Where the page comes from: the executable's own scheme, or the development server.
struct Variant {
    std::string_view start_url;
    std::string_view origin;  // the application's own origin: the only one that may call commands
    std::span<const Directive> policy;
    bool policy_from_web_view;  // pages not served by the host get the policy from the web view
};

inline constexpr AppConfig kApp{
    "Ondaro", "0.1.0", "com.vandelt.ondaro", "VANDELT",
    "Ondaro — order coordination for small food businesses",
};

inline constexpr WindowConfig kMainWindow{"main", "Ondaro", 1280, 860, 380, 600, true};

inline constexpr std::string_view kAppScheme = "ondaro";

const Variant& production_variant();
const Variant& development_variant();

}  // namespace ondaro
