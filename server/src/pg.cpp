#include "pg.h"

#include <charconv>
#include <utility>

namespace ondaro::server {

std::string PgResult::value(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::number(int row, int column) const {
  const char* text = PQgetvalue(result_, row, column);
  const std::size_t size = static_cast<std::size_t>(PQgetlength(result_, row, column));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text, text + size, value);
  if (error != std::errc() || end != text + size) throw PgError("the database gave a number that is not one");
  return value;
}

Pg::Pg(std::string conninfo) : conninfo_(std::move(conninfo)) {}

Pg::~Pg() {
  if (conn_) PQfinish(conn_);
}

void Pg::ensureConnected() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
  // A new connection in the middle of a transaction would run the rest outside it.
  if (inTransaction_) throw PgError("the connection to the database broke during a transaction");
  if (conn_) {
    PQreset(conn_);
  } else {
    conn_ = PQconnectdb(conninfo_.c_str());
  }
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw PgError("the database is not reachable: " + message);
  }
}

PgResult Pg::exec(const char* sql, const std::vector<PgParam>& params, bool binaryResult) {
  ensureConnected();
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const PgParam& param : params) {
    values.push_back(param.value ? param.value->data() : nullptr);
    lengths.push_back(param.value ? static_cast<int>(param.value->size()) : 0);
    formats.push_back(param.binary ? 1 : 0);
  }
  PGresult* result = PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, values.data(),
                                  lengths.data(), formats.data(), binaryResult ? 1 : 0);
  // A connection the database dropped (a restart) is found out by the next statement.
  // Outside a transaction it is made again and the statement sent once more: every
  // statement this server sends on its own is a read or a write that a second time
  // leaves as the first did.
  if (PQstatus(conn_) == CONNECTION_BAD && !inTransaction_) {
    PQclear(result);
    ensureConnected();
    result = PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr, values.data(), lengths.data(),
                          formats.data(), binaryResult ? 1 : 0);
  }
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    PQclear(result);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw PgError(message.empty() ? "the database failed" : message);
  }
  return PgResult(result);
}

void Pg::setInTransaction(bool inTransaction) { inTransaction_ = inTransaction; }

PgTransaction::PgTransaction(Pg& pg) : pg_(pg) {
  pg_.exec("BEGIN");
  pg_.setInTransaction(true);
}

PgTransaction::~PgTransaction() {
  if (!open_) return;
  try {
    pg_.exec("ROLLBACK");
  } catch (const PgError&) {
    // A connection that broke mid-transaction has rolled it back already.
  }
  pg_.setInTransaction(false);
}

void PgTransaction::commit() {
  open_ = false;
  try {
    pg_.exec("COMMIT");
  } catch (...) {
    pg_.setInTransaction(false);
    throw;
  }
  pg_.setInTransaction(false);
}

}  // namespace ondaro::server
