#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondaro {

// A file name holds at most this many bytes on the file systems a person saves to.
inline constexpr std::size_t kMostFileNameBytes = 255;

// The plain file name a dataset is offered under, made from a business's name: no folder,
// no character that is not printed (controls, direction overrides), none that some file
// system refuses (/ \ : * ? " < > |), no leading dot, blank runs made one space, cut on a
// character's edge so that with ".json" it fits in kMostFileNameBytes. "business.json" when
// nothing is left. `name` is UTF-8, as every text from the page is.
std::string dataset_file_name(std::string_view name);

}  // namespace ondaro
