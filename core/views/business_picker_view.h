#pragma once

#include "model/app_state.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The businesses the picker offers, the current one marked: the two samples, then the
// businesses kept on this machine, and when the page was opened on another dataset or
// on a kept business the list does not hold, that one last. Each row carries the
// address query that opens it. Params: {"current": the dataset key the page was opened
// with, empty meaning kulfi; "keptId": the kept business open, if one is; "kept":
// [{"id", "name", "city"}] the kept businesses; "canKeep": whether this window can
// keep a business, which offers "Keep a copy of this business", "Start a new
// business" and "Join a business" on a server; "canImport": whether it can also read a file through the desktop's dialog,
// which offers "Import a business…"; "importFailure": {"fileName", "message"} why the
// last file chosen made no business}.
void businessPickerView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

}  // namespace ondaro
