#pragma once

#include <string_view>

namespace ondaro {

// The name of the script-message channel that carries command calls.
inline constexpr std::string_view kCommandChannel = "ondaro";

// Injected into the application's own pages. It gives them
//   window.ondaroHost.invoke(name, args) -> Promise
// which resolves with the command's JSON result or rejects with its error (a string).
std::string_view channel_script();

}  // namespace ondaro
