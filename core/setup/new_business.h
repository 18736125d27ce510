#pragma once

#include <optional>
#include <string>

#include "setup/first_lines.h"

namespace ondaro {

// What the owner types and picks to start a business of their own.
struct NewBusinessFields {
  std::string name;
  std::string city;
  std::string ownerName;
  std::string line;  // a FirstLine's key
};

// Why no business can be started from these fields: a blank business name or owner's
// name, or a line that is not offered. The city may be blank, as on the business screen.
std::optional<std::string> newBusinessRefusal(const NewBusinessFields& fields);

// The new business as a dataset text in the samples' format: the names as typed without
// the white space at either end, the line's stages and teams, a channel for each team,
// and nothing else, no orders, clients, requests, expenses or talk. Only for fields
// newBusinessRefusal has nothing against.
std::string newBusinessDatasetText(const NewBusinessFields& fields);

}  // namespace ondaro
