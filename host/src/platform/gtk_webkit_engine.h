#pragma once

#include "engine.h"

#include <memory>
#include <string>

namespace ondaro {

// GTK 3 window with a WebKitGTK web view. Nothing, with the reason in `failure`, when GTK
// cannot start (no display). Local storage and caches live under the XDG folders named by
// the application's identifier.
std::unique_ptr<Engine> make_gtk_webkit_engine(const AppConfig& app, std::string& failure);

}  // namespace ondaro
