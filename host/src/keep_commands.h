#pragma once

#include "kept/business_store.h"
#include "reply.h"
#include "serving.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ondaro {

// The kept businesses' commands. The page names a business by the id keep_create gave; the
// host alone turns ids into files. A business's label (its name and city, as the picker
// lists it) changes with the batch of actions that renamed it.
Reply keep_list(const nlohmann::json& args, BusinessStore& store);
Reply keep_create(const nlohmann::json& args, BusinessStore& store);
Reply keep_open(const nlohmann::json& args, BusinessStore& store);
Reply keep_append(const nlohmann::json& args, BusinessStore& store);
Reply keep_last(const nlohmann::json& args, BusinessStore& store);
Reply keep_opened_demo(const nlohmann::json& args, BusinessStore& store);

// The addresses under which the host hands kept businesses over; nothing else is served
// there.
inline constexpr std::string_view kKeptPaths = "/kept/";

// Where the page fetches the snapshot of the business keep_open opened: handed over as bytes,
// once, since a snapshot can be tens of megabytes that a command's answer would carry as text.
std::string kept_snapshot_path(std::string_view id);
// The answer to a request for that path; nothing for any other path, for a business not open,
// or once the snapshot has been handed over.
std::optional<WebAnswer> kept_snapshot_answer(std::string_view path, BusinessStore& store);

}  // namespace ondaro
