#pragma once

#include "model/app_state.h"
#include "setup/new_business.h"
#include "views/json_writer.h"
#include "views/view_params.h"

namespace ondaro {

// The sheet that starts a business of the owner's own, from what is typed and picked in
// it: the three fields' labels, the first stage lines to choose from (each saying what
// it brings, the chosen one marked; until one is picked, the bare line), and whether the
// business can be created. Params: name, city, owner, line (a first line's key).
void newBusinessSheetView(JsonWriter& out, const AppState& state, const ViewParams& params, Timestamp now);

// The fields the sheet's params hold (the page sends the same to create the business),
// the line the sheet shows as chosen included.
NewBusinessFields newBusinessFieldsOf(const ViewParams& params);

}  // namespace ondaro
