#pragma once

#include <map>

#include "model/records.h"
#include "sync/protocol.h"

namespace ondaro::sync {

// The field of a stored new order's action that keeps the id the device asked for,
// when the order got another. Reading the action passes it over.
inline constexpr const char* kAskedIdField = "askedId";

// Whether the action names an existing order in one of its fields.
bool namesAnOrder(const Json& action);

// The action with every field that names an order moved by `moves`, which hold all at
// once: an order may take the id another leaves.
Json withOrdersMoved(const Json& action, const std::map<Id, Id>& moves);

}  // namespace ondaro::sync
