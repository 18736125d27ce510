#pragma once

#include <string>
#include <string_view>

namespace ondaro {

// An id as one segment of a route: every byte but letters, digits and "-._~" written as
// %XX, so an id holding "/", spaces or other letters still names one thing.
std::string pathSegment(std::string_view id);

// The id a route's segment names: each %XX read back as its byte, anything else as it is.
std::string idOfSegment(std::string_view segment);

// The route of an order's thread: "/order/o3".
std::string orderPath(std::string_view orderId);

// The route of a team's channel: "/teams/kitchen".
std::string teamPath(std::string_view teamId);

// Routes compare without regard to letter case.
std::string lowerCase(std::string_view path);

// A navigation entry is current on its own path and, except the start entry, on every
// path below it: /teams/kitchen is under Teams, while an open order is under nothing.
bool isCurrentEntry(std::string_view entryPath, std::string_view currentPath);

}  // namespace ondaro
