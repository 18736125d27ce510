#pragma once

#include "kept/business_store.h"
#include "reply.h"

#include <nlohmann/json.hpp>

namespace ondaro {

// The kept businesses' commands. The page names a business by the id keep_create gave; the
// host alone turns ids into files. A business's label changes later by its own command
// beside these, over the business table's one row.
Reply keep_list(const nlohmann::json& args, BusinessStore& store);
Reply keep_create(const nlohmann::json& args, BusinessStore& store);
Reply keep_open(const nlohmann::json& args, BusinessStore& store);
Reply keep_append(const nlohmann::json& args, BusinessStore& store);
Reply keep_last(const nlohmann::json& args, BusinessStore& store);
Reply keep_opened_demo(const nlohmann::json& args, BusinessStore& store);

}  // namespace ondaro
