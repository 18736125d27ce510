#pragma once

#include "load/json_fields.h"
#include "model/records.h"

namespace ondaro {

// Readers for the records that exist only while the application runs, as a kept
// business writes them; each throws a DatasetError naming what is wrong.
LogEntry readLogEntry(const JsonFields& in);
Toast readToast(const JsonFields& in);

}  // namespace ondaro
