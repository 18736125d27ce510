#pragma once

#include <string>
#include <string_view>

namespace ondaro {

// A kept business is named by 128 random bits written as 32 lower-case hex digits; its file
// is that id with kBusinessFileSuffix, so an id is also a safe file name.
inline constexpr std::string_view kBusinessFileSuffix = ".ondaro";

// A fresh id from the kernel's random source; empty when the source fails.
std::string new_business_id();

// Exactly the form new_business_id makes, and nothing else.
bool is_business_id(std::string_view text);

// The id a business file's name holds, or empty when the name is not a business file's.
std::string business_id_of_file(std::string_view file_name);

}  // namespace ondaro
