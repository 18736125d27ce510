#pragma once

#include "load/json_fields.h"
#include "model/records.h"

namespace ondaro {

// One reader per dataset record; each throws a DatasetError naming what is wrong.
Business readBusiness(const JsonFields& in);
Stage readStage(const JsonFields& in);
Team readTeam(const JsonFields& in);
Member readMember(const JsonFields& in);
Client readClient(const JsonFields& in);
Order readOrder(const JsonFields& in);
ThreadMessage readMessage(const JsonFields& in);
Request readRequest(const JsonFields& in);
Expense readExpense(const JsonFields& in);
Channel readChannel(const JsonFields& in);
Broadcast readBroadcast(const JsonFields& in);
LogEntry readLogEntry(const JsonFields& in);

}  // namespace ondaro
