#include "business_file.h"

#include "business_schema.h"
#include "keep_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ondaro {
namespace {

std::string quoted(const std::string& path) { return "`" + path + "`"; }

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw KeepError(quoted(path) + " " + why);
}

// SQLite's failure while reading, in terms of the file.
[[noreturn]] void refuse_for(const std::string& path, const SqliteError& error) {
    switch (error.code()) {
        case SQLITE_NOTADB: refuse(path, "is not an Ondaro business file");
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_FORMAT: refuse(path, std::string("is damaged: ") + error.what());
        default: refuse(path, std::string("could not be read: ") + error.what());
    }
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// `path` as an SQLite URI that reads the file as it lies: no locks, nothing beside it.
std::string immutable_uri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Opened the usual way, a file in WAL mode gets a -wal and a -shm beside it that a read-only
// connection cannot take away again, even beside a file it refuses. Without a -wal no writer
// has the file open and everything committed lies in the file itself, so it is read as it
// lies; one with a -wal is being written, or was when its writer died, and is read through it.
Database open_for_reading(const std::string& path) {
    if (exists(path + "-wal")) return Database(path, SQLITE_OPEN_READONLY);
    return Database(immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

template <class Read>
auto reading(const std::string& path, Read read) {
    try {
        Database db = open_for_reading(path);
        db.execute("PRAGMA busy_timeout = 5000");
        return read(db);
    } catch (const SqliteError& error) {
        refuse_for(path, error);
    }
}

std::int64_t file_size(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
}

// The identity, the version and the length of the file, before anything in it is trusted.
void check_open_file(Database& db, const std::string& path) {
    if (db.prepare("PRAGMA application_id").single_integer() != kBusinessApplicationId) {
        refuse(path, "is not an Ondaro business file");
    }
    const auto version = db.prepare("PRAGMA user_version").single_integer();
    if (version > business_schema_version()) {
        refuse(path, "comes from a newer version of Ondaro (file version " + std::to_string(version) +
                         ", this version reads up to " + std::to_string(business_schema_version()) + ")");
    }
    if (version < 1) refuse(path, "is damaged: it holds no business");
    if (version < kOldestReadBusinessSchema) {
        refuse(path, "comes from an earlier version of Ondaro, whose kept businesses this one no longer reads (file version " +
                         std::to_string(version) + ")");
    }
    // Pages not yet checkpointed live in the WAL, so only a file without one must hold every
    // page its header counts. A shorter one was cut off, by a copy that did not finish.
    if (file_size(path + "-wal") == 0) {
        const auto pages = db.prepare("PRAGMA page_count").single_integer();
        const auto page_size = db.prepare("PRAGMA page_size").single_integer();
        if (file_size(path) < pages * page_size) refuse(path, "is damaged: it has been cut short");
    }
}

BusinessLabel read_label(Database& db, std::int64_t* created_at) {
    auto query = db.prepare("SELECT name, city, created_at FROM business WHERE only = 1");
    if (!query.step()) throw SqliteError(SQLITE_CORRUPT, "it holds no business");
    BusinessLabel label{query.text(0), query.text(1)};
    if (created_at) *created_at = query.integer(2);
    query.reset();
    return label;
}

// Throws the system's error as SQLite would, so the caller reports both alike.
void create_private_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw SqliteError(SQLITE_CANTOPEN, std::strerror(errno));
    ::close(fd);
}

void use_wal(Database& db) {
    auto mode = db.prepare("PRAGMA journal_mode = WAL");
    if (!mode.step() || mode.text(0) != "wal") {
        throw SqliteError(SQLITE_ERROR, "the file cannot be put in WAL mode");
    }
    mode.reset();
}

Database open_for_writing(const std::string& path) {
    Database db(path, SQLITE_OPEN_READWRITE);
    db.execute("PRAGMA busy_timeout = 5000");
    use_wal(db);
    db.execute("PRAGMA synchronous = FULL");
    db.execute("BEGIN IMMEDIATE");
    try {
        const auto version = db.prepare("PRAGMA user_version").single_integer();
        if (version > business_schema_version()) {
            throw SqliteError(SQLITE_ERROR, "the file comes from a newer version of Ondaro");
        }
        upgrade_business_schema(db, version);
        db.execute("COMMIT");
    } catch (...) {
        if (db.in_transaction()) db.execute("ROLLBACK");
        throw;
    }
    return db;
}

}  // namespace

void write_business_file(const std::string& path, const BusinessLabel& label, std::string_view snapshot,
                         const KeptDataset* dataset, std::int64_t created_at, const BusinessLink* link) {
    create_private_file(path);
    Database db(path, SQLITE_OPEN_READWRITE);
    db.execute("PRAGMA synchronous = FULL");
    db.execute("BEGIN IMMEDIATE");
    upgrade_business_schema(db, 0);
    db.prepare("INSERT INTO business (only, name, city, created_at) VALUES (1, ?1, ?2, ?3)")
        .bind(1, label.name)
        .bind(2, label.city)
        .bind(3, created_at)
        .run();
    db.prepare("INSERT INTO snapshot (seq, state) VALUES (?1, ?2)").bind(1, link ? link->seq : 0).bind_blob(2, snapshot).run();
    if (dataset) db.prepare(kKeepDataset).bind(1, dataset->name).bind_blob(2, dataset->text).run();
    if (link) {
        auto statement = db.prepare(kKeepLink);
        keep_link(statement, *link);
    }
    db.execute("COMMIT");
    use_wal(db);
    db.close();
}

void check_business_file(const std::string& path) {
    reading(path, [&](Database& db) {
        check_open_file(db, path);
        return 0;
    });
}

BusinessSummary read_business_summary(const std::string& path) {
    return reading(path, [&](Database& db) {
        check_open_file(db, path);
        BusinessSummary summary;
        summary.label = read_label(db, &summary.created_at);
        return summary;
    });
}

BusinessContents read_business(const std::string& path) {
    return reading(path, [&](Database& db) {
        db.execute("BEGIN");
        check_open_file(db, path);
        BusinessContents contents;
        contents.label = read_label(db, nullptr);
        auto snapshot = db.prepare("SELECT seq, state FROM snapshot ORDER BY seq DESC LIMIT 1");
        if (!snapshot.step()) refuse(path, "is damaged: it holds no snapshot");
        contents.count = snapshot.integer(0);
        contents.snapshot = snapshot.text(1);
        snapshot.reset();
        auto journal = db.prepare("SELECT seq, entry FROM journal WHERE seq > ?1 ORDER BY seq");
        journal.bind(1, contents.count);
        while (journal.step()) {
            if (journal.integer(0) != contents.count + 1) {
                refuse(path, "is damaged: action " + std::to_string(contents.count + 1) + " is missing");
            }
            contents.journal.push_back(journal.text(1));
            ++contents.count;
        }
        contents.link = read_link(db);
        contents.outbox = read_outbox(db);
        db.execute("COMMIT");
        return contents;
    });
}

BusinessWriter::BusinessWriter(const std::string& path)
    : db_(open_for_writing(path)),
      writes_(db_),
      count_(db_.prepare("SELECT max(coalesce((SELECT max(seq) FROM journal), 0),"
                         " coalesce((SELECT max(seq) FROM snapshot), 0))")),
      dataset_(db_.prepare("SELECT name, text FROM dataset WHERE only = 1")),
      dataset_name_(db_.prepare("SELECT name FROM dataset WHERE only = 1")),
      sync_(db_, writes_) {}

std::optional<KeptDataset> BusinessWriter::dataset() {
    if (!dataset_.step()) return std::nullopt;
    KeptDataset dataset{dataset_.text(0), dataset_.text(1)};
    dataset_.reset();
    return dataset;
}

std::optional<std::string> BusinessWriter::dataset_name() {
    if (!dataset_name_.step()) return std::nullopt;
    std::string name = dataset_name_.text(0);
    dataset_name_.reset();
    return name;
}

std::int64_t BusinessWriter::append(std::span<const std::string> entries, const std::string* snapshot,
                                    const KeptDataset* dataset, const BusinessLabel* label) {
    return writes_.in_transaction([&] {
        auto count = count_.single_integer();
        for (const auto& entry : entries) writes_.add_entry(++count, entry);
        if (snapshot) writes_.snapshot_at(count, *snapshot, dataset);
        if (label) writes_.relabel(label->name, label->city);
        // The count is returned once the batch is durable, never for a batch not kept.
        return count;
    });
}

}  // namespace ondaro
