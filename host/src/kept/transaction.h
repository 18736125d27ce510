#pragma once

#include <type_traits>

#include "sqlite.h"

namespace ondaro {

// One connection's write transaction, its statements prepared once: a change is kept
// whole or not at all.
class Transactions {
public:
    explicit Transactions(Database& db)
        : begin_(db.prepare("BEGIN IMMEDIATE")), commit_(db.prepare("COMMIT")), rollback_(db.prepare("ROLLBACK")) {}

    // Runs `change` in a transaction and gives what it gives. The change is durable once
    // COMMIT returns: in WAL mode with synchronous=FULL, SQLite writes it to the WAL and
    // fsyncs it before COMMIT reports success, so it survives a killed process and a power
    // cut. A change or a COMMIT that fails keeps none of it (it is rolled back here) and is
    // thrown, never reported as kept.
    template <class Change>
    auto run(Change change) {
        begin_.run();
        try {
            if constexpr (std::is_void_v<decltype(change())>) {
                change();
                commit_.run();
            } else {
                auto result = change();
                commit_.run();
                return result;
            }
        } catch (...) {
            // Holds no reference to the connection, which moves with its owner: a rollback
            // with nothing left to roll back (SQLite ends some failed transactions itself)
            // fails, and the failure already thrown says what went wrong.
            try {
                rollback_.run();
            } catch (const SqliteError&) {
            }
            throw;
        }
    }

private:
    Statement begin_, commit_, rollback_;
};

}  // namespace ondaro
