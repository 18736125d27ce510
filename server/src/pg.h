#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <libpq-fe.h>

namespace ondaro::server {

// The database refused or could not be reached; the text is PostgreSQL's own.
class PgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One bound parameter: text, or bytes sent as they are.
struct PgParam {
  std::optional<std::string> value;
  bool binary = false;

  static PgParam text(std::string_view v) { return {std::string(v), false}; }
  static PgParam number(std::int64_t v) { return {std::to_string(v), false}; }
  static PgParam bytes(std::string_view v) { return {std::string(v), true}; }
  static PgParam null() { return {std::nullopt, false}; }
};

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result) {}
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;
  ~PgResult() { PQclear(result_); }

  int rows() const { return PQntuples(result_); }
  bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
  // A column as it came: text for a text result, the bytes for a binary one.
  std::string value(int row, int column) const;
  std::int64_t number(int row, int column) const;

 private:
  PGresult* result_;
};

// One connection, used by one thread. Every statement goes with bound parameters.
class Pg {
 public:
  explicit Pg(std::string conninfo);
  Pg(const Pg&) = delete;
  Pg& operator=(const Pg&) = delete;
  ~Pg();

  // Texts back, or with `binaryResult` every column's bytes as stored.
  PgResult exec(const char* sql, const std::vector<PgParam>& params = {}, bool binaryResult = false);

 private:
  friend class PgTransaction;
  void ensureConnected();
  void setInTransaction(bool inTransaction);

  std::string conninfo_;
  PGconn* conn_ = nullptr;
  bool inTransaction_ = false;
};

// A transaction that rolls back unless committed.
class PgTransaction {
 public:
  explicit PgTransaction(Pg& pg);
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  ~PgTransaction();
  void commit();

 private:
  Pg& pg_;
  bool open_ = true;
};

}  // namespace ondaro::server
