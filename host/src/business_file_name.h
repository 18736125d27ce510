#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondaro {

// A file name holds at most this many bytes on the file systems a person saves to.
inline constexpr std::size_t kMostFileNameBytes = 255;

// `text` made fit to stand in a file name: no folder, no character that is not printed
// (controls, direction overrides), none that some file system refuses (/ \ : * ? " < > |,
// each made "-"), no leading or trailing dot or blank, blank runs made one space. May be
// empty; not cut. `text` is UTF-8, as every text from the page is.
std::string plain_name_part(std::string_view text);

// The plain file name made from `name` with `extension` (".json"): `name` as
// plain_name_part makes it, without `extension` when it already ends so, cut on a
// character's edge so that with `extension` it fits in kMostFileNameBytes; `name_of_nothing`
// when nothing is left.
std::string plain_file_name(std::string_view name, std::string_view extension, std::string_view name_of_nothing);

// The file name a dataset is offered under, made from a business's name: "business.json"
// when nothing is left of it.
std::string dataset_file_name(std::string_view name);

// Cuts `text` to its longest start within `bytes`, before a character, never inside one.
void cut_on_character_edge(std::string& text, std::size_t bytes);

}  // namespace ondaro
