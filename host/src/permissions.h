#pragma once

#include <string_view>

namespace ondaro {

// Who is calling: the window's label and the origin of the document it shows.
struct CallSource {
    std::string_view window;
    std::string_view origin;
};

// Only a granted window showing the application's own origin holds any permission.
bool command_allowed(const CallSource& caller, std::string_view app_origin, std::string_view command);

}  // namespace ondaro
