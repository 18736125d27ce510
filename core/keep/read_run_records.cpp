/*
 * Builds log entries and toasts from named JSON fields, leaving the checks to the JsonFields
 * readers it calls.
 */
#include "keep/read_run_records.h"

namespace ondaro {

LogEntry readLogEntry(const JsonFields& in) {
  return LogEntry{in.time("at"), in.text("actor"), in.choice<LogKind>("kind"), in.text("text"),
                  in.optionalText("orderId")};
}

Toast readToast(const JsonFields& in) { return Toast{in.text("text"), in.optionalText("teamId")}; }

}  // namespace ondaro
