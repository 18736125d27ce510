/*
 * Wraps a SQLite connection and its prepared statements so that failed calls become exceptions. A
 * Database prepares a Statement, which is then bound, stepped and read column by column. Columns
 * can be read only after step has returned true and before the next step or reset. Bound values
 * outlast a reset, so a statement run again keeps those not bound anew.
 */
#include "sqlite.h"

namespace ondaro {
namespace {

SqliteError error_of(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
    // SQLITE_BUSY.
    return SqliteError(code & 0xff, message ? message : sqlite3_errstr(code));
}

[[noreturn]] void throw_error(sqlite3* db, int code) { throw error_of(db, code); }

}  // namespace

Database::Database(const std::string& path, int flags) {
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and must be closed;
        // the message is copied first.
        const SqliteError error = error_of(db_, code);
        sqlite3_close(db_);
        throw error;
    }
}

// The v2 form puts off the real closing while statements remain, so a Statement may be destroyed
// after its Database.
Database::~Database() { sqlite3_close_v2(db_); }

Database::Database(Database&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

void Database::execute(const char* script) {
    const int code = sqlite3_exec(db_, script, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(code);
}

Statement Database::prepare(std::string_view sql) { return Statement(db_, sql); }

// SQLite turns autocommit off from BEGIN until the commit or rollback.
bool Database::in_transaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void Database::close() {
    if (!db_) return;
    // Unlike the destructor's call, this one refuses with SQLITE_BUSY while a statement is not
    // finalized; db_ then stays set and the connection usable.
    const int code = sqlite3_close(db_);
    if (code != SQLITE_OK) fail(code);
    db_ = nullptr;
}

void Database::fail(int code) const { throw_error(db_, code); }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed, so `sql` needs no closing zero.
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (code != SQLITE_OK) throw_error(db, code);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    other.statement_ = nullptr;
}

Statement& Statement::bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) throw_error(db_, code);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the text at once, so the caller's buffer may go before step
    // runs.
    const int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) throw_error(db_, code);
    return *this;
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
    const int code = sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) throw_error(db_, code);
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) {
        sqlite3_reset(statement_);
        return false;
    }
    // Built before the reset, a further call on the connection that could change its message.
    const SqliteError error = error_of(db_, code);
    sqlite3_reset(statement_);
    throw error;
}

void Statement::run() {
    if (step()) reset();
}

std::int64_t Statement::single_integer() {
    if (!step()) throw SqliteError(SQLITE_CORRUPT, "a row the file must hold is missing");
    // Read before the reset, which makes the row's columns unavailable.
    const std::int64_t value = integer(0);
    reset();
    return value;
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::text(int column) const {
    // Null for SQL NULL and for an empty blob alike, so both come out as an empty string. The size
    // is asked for after the pointer, as any conversion is done by then.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

void Statement::reset() { sqlite3_reset(statement_); }

}  // namespace ondaro
