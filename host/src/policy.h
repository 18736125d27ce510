#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ondaro {

struct Directive {
    std::string_view name;
    std::string_view sources;  // space-separated, as written in the policy
};

// Directives joined with "; ", no trailing semicolon.
std::string policy_text(std::span<const Directive> directives);

// Sent with every HTML document the executable serves.
std::span<const Directive> production_policy();

// For the variant that loads the page from the development server.
std::span<const Directive> development_policy();

}  // namespace ondaro
