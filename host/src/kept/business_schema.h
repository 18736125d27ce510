#pragma once

#include "sqlite.h"

#include <cstdint>
#include <span>

namespace ondaro {

// Marks a SQLite file as a business file of this program ("Ondr"), in PRAGMA application_id.
inline constexpr std::int64_t kBusinessApplicationId = 0x4F6E6472;

// Each step brings a file from version i to i + 1, setting PRAGMA user_version to i + 1
// itself. Steps are only ever added, never changed: files of every earlier version exist.
std::span<const char* const> business_schema_steps();

// The version this program writes, and the newest it reads.
std::int64_t business_schema_version();

// The oldest version this program reads: the snapshots of version 1 were laid out in a
// format the core no longer reads.
inline constexpr std::int64_t kOldestReadBusinessSchema = 2;

// Runs the steps after `from_version`, inside the caller's transaction.
void upgrade_business_schema(Database& db, std::int64_t from_version);

}  // namespace ondaro
