#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ondaro {

// A failed SQLite call, with SQLite's primary result code and its own description.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

class Statement;

// One connection. Every failure is thrown as SqliteError.
class Database {
public:
    // `flags` as sqlite3_open_v2 takes them; a missing file is created only with SQLITE_OPEN_CREATE.
    Database(const std::string& path, int flags);
    ~Database();
    Database(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a constant script of the program's own; never text that came from outside.
    void execute(const char* script);
    Statement prepare(std::string_view sql);
    bool in_transaction() const;
    // Closes now rather than at destruction: before the file is moved or its lock let go.
    void close();
    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement, bound by position. It is reset once its rows are read or it fails,
// so it never holds a read transaction open between calls.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bind_blob(int index, std::string_view bytes);
    // True while there is a row to read; false once done.
    bool step();
    // Runs a statement that gives no rows.
    void run();
    // The first column of the only row.
    std::int64_t single_integer();
    std::int64_t integer(int column) const;
    // A text or a blob, byte for byte.
    std::string text(int column) const;
    // Leaves the statement ready to run again, before its rows are all read.
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace ondaro
