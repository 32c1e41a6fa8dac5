#include "platform/store/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/store/store_schema.h"

namespace zg {
namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr size_t kHeaderSize = 100;
constexpr size_t kApplicationIdAt = 68;  // four bytes, big-endian

std::string refusal(const std::string& path, const std::string& problem) {
    return "cannot use the store file \"" + path + "\": " + problem + "; the file was left as it is";
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

Connection connect(const std::string& path, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, SqliteDatabase::kBusyTimeoutMs);
    return db;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// What is at `path` before SQLite sees it: nothing, an empty file, or something whose header
// we must check ourselves, since SQLite would happily take over some files we must not touch.
// Returns false with `problem` set when the file is plainly not ours to open. `application_id`
// is the mark in the header as the file holds it, before SQLite has recovered anything.
bool check_file(const std::string& path, bool& has_content, int64_t& application_id, std::string& problem) {
    struct stat st {};
    has_content = false;
    application_id = 0;
    if (::stat(path.c_str(), &st) != 0) return true;  // missing: SQLite creates it (or says why not)
    if (S_ISDIR(st.st_mode)) {
        problem = "it is a folder, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
        return false;
    }
    if (st.st_size == 0) return true;
    has_content = true;
    if (static_cast<size_t>(st.st_size) < kHeaderSize) {
        problem = "it is not a SQLite database (only " + std::to_string(st.st_size) + " bytes long)";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        problem = std::string("it cannot be read: ") + std::strerror(errno);
        return false;
    }
    unsigned char header[kHeaderSize] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got != sizeof header || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
        problem = "it is not a SQLite database (its header is not SQLite's)";
        return false;
    }
    for (size_t i = 0; i < 4; ++i) application_id = (application_id << 8) | header[kApplicationIdAt + i];
    return true;
}

// A rollback journal beside the file: a process died in the middle of a write that had not
// gone to the write-ahead log (the first start lays the file out so, before switching to it).
// SQLite will not read the file until a connection that may write has rolled it back.
bool journal_left_behind(const std::string& path) {
    struct stat st {};
    return ::stat((path + "-journal").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// Rolls back a write of ours left unfinished, as SQLite does at the first read of a connection
// that may write.
bool finish_interrupted_write(const std::string& path, std::string& problem) {
    std::string error;
    Connection db = connect(path, SQLITE_OPEN_READWRITE, error);
    if (!db || !exec(db.get(), "SELECT count(*) FROM sqlite_master", error)) {
        problem = "a write left unfinished when the game last stopped cannot be rolled back: " + error;
        return false;
    }
    log_warning("store: \"" + path + "\": a write left unfinished when the game last stopped was rolled back");
    return true;
}

// The problem, in plain words, when SQLite's extended result code says the file or its folder
// cannot be written; empty for any other code.
std::string read_only_problem(int code) {
    if (code == SQLITE_READONLY_DIRECTORY) return "its folder is read-only";
    if ((code & 0xff) == SQLITE_READONLY && code != SQLITE_READONLY_DBMOVED) return "it is read-only";
    return {};
}

// What a failed write says about the file: a read-only file or folder says so, anything else
// gives `doing` and SQLite's message.
std::string write_problem(int code, const std::string& doing, const std::string& error) {
    std::string read_only = read_only_problem(code);
    return read_only.empty() ? doing + ": " + error : read_only;
}

// Judges an existing database on a read-only connection, so that nothing (not even a WAL
// checkpoint on close) can write to a file that turns out not to be ours.
bool inspect_read_only(const std::string& path, std::string& problem) {
    std::string error;
    Connection db = connect(path, SQLITE_OPEN_READONLY, error);
    if (!db) {
        problem = "it cannot be opened: " + error;
        return false;
    }
    store_schema::Inspection seen = store_schema::inspect(db.get());
    if (seen.verdict == store_schema::Verdict::Unusable) {
        // Even reading a write-ahead-logged file needs its folder to be writable.
        problem = read_only_problem(sqlite3_extended_errcode(db.get()));
        if (problem.empty()) problem = seen.problem;
        return false;
    }
    return true;
}

bool exec(sqlite3* db, const char* sql, std::string& error, int& code) {
    const bool ok = exec(db, sql, error);
    code = ok ? SQLITE_OK : sqlite3_extended_errcode(db);
    return ok;
}

// Under the write lock: lays the file out if it is empty (checking again, in case a second
// process got there first), then proves that it takes our writes, so that a store which would
// save nothing is refused before the game starts. Nothing is written unless all of it holds.
bool take_for_writing(sqlite3* db, std::string& problem) {
    std::string error;
    int code = SQLITE_OK;
    if (!exec(db, "BEGIN IMMEDIATE", error, code)) {
        problem = write_problem(code, "it cannot be locked for writing", error);
        return false;
    }
    store_schema::Inspection seen = store_schema::inspect(db);
    const bool laying_out = seen.verdict == store_schema::Verdict::Empty;
    bool ok = seen.verdict != store_schema::Verdict::Unusable;
    if (!ok) problem = seen.problem;
    if (ok && laying_out && !store_schema::create(db, error)) {
        problem = write_problem(sqlite3_extended_errcode(db), "it cannot be laid out", error);
        ok = false;
    }
    if (ok && !store_schema::prove_writable(db, error, code)) {
        problem = write_problem(code, "it cannot be written", error);
        ok = false;
    }
    if (ok && laying_out && !exec(db, "COMMIT", error, code)) {
        problem = write_problem(code, "it cannot be written", error);
        ok = false;
    }
    // Only a new layout is kept: opening a store that is already ours writes nothing.
    if (!ok || !laying_out) exec(db, "ROLLBACK", error);
    return ok;
}

// True when `path` names no file yet and its folder exists but may not be written to (by
// permission or a read-only file system), so the file cannot be created.
bool in_read_only_folder(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return false;
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

bool use_wal(sqlite3* db, const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        mode = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (mode == "wal") return true;
    log_warning("store: \"" + path + "\" cannot use a write-ahead log (journal mode " + mode +
                "); writes stay durable but slower");
    return false;
}

}  // namespace

std::shared_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, std::string& error) {
    error.clear();
    std::string problem;
    bool has_content = false;
    int64_t application_id = 0;
    if (!check_file(path, has_content, application_id, problem)) {
        error = refusal(path, problem);
        return nullptr;
    }
    if (has_content && !inspect_read_only(path, problem)) {
        // A write cut short is ours to finish only when the file bears our mark.
        const bool recovered = journal_left_behind(path) && application_id == store_schema::kApplicationId &&
                               finish_interrupted_write(path, problem) && inspect_read_only(path, problem);
        if (!recovered) {
            if (journal_left_behind(path) && application_id != store_schema::kApplicationId)
                problem =
                    "it is another program's database, with a write of that program left unfinished "
                    "(the journal beside it)";
            error = refusal(path, problem);
            return nullptr;
        }
    }

    std::string why;
    Connection db = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    if (!db) {
        if (in_read_only_folder(path)) why = "its folder is read-only";
        error = "cannot open the store file \"" + path + "\": " + why;
        return nullptr;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        error = refusal(path, "it is read-only");
        return nullptr;
    }
    if (!take_for_writing(db.get(), problem)) {
        error = refusal(path, problem);
        return nullptr;
    }
    const bool wal = use_wal(db.get(), path);
    if (!exec(db.get(), "PRAGMA synchronous = NORMAL", why))
        log_warning("store: \"" + path + "\": cannot set synchronous mode: " + why);
    return std::shared_ptr<SqliteDatabase>(new SqliteDatabase(db.release(), path, wal));
}

bool SqliteDatabase::checkpoint() {
    if (!wal_) return true;
    int log_pages = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_pages, &copied);
    if (rc != SQLITE_OK) {
        log_warning("store: \"" + path_ + "\": checkpoint failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return copied == log_pages;
}

SqliteDatabase::~SqliteDatabase() {
    // The last connection to close checkpoints the log into the main file.
    if (sqlite3_close(db_) != SQLITE_OK) {
        log_error("store: \"" + path_ + "\" closed with statements still open: " + sqlite3_errmsg(db_));
        sqlite3_close_v2(db_);
    }
}

}  // namespace zg
