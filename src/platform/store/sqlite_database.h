#pragma once
// The game's database file: the player's settings and the scheduled notifications live in one
// SQLite file, on one connection shared by the store and the notification service.
//
// Durability: WAL journal with synchronous=NORMAL. Each write is its own transaction (or part
// of its batch's), committed before the call (or the batch) returns; the commit is in the operating system's hands at
// that point, so a killed or crashed game loses nothing it wrote. Only a power cut can drop the last commits (never
// corrupting the file). FULL would also survive that, at ~250 us of fsync per write against ~20 us, and the game writes
// progress in bursts (scores, counters) inside frames: a phone settings store makes the same trade.
//
// SQLite folds the log back into the main file (a checkpoint, which waits for the disk) inside
// the commit that takes the log past 1000 pages: a pause of a few tens of milliseconds every
// thousand or so writes. Doing it on a thread of our own was measured and did not help: writes
// to the log stall behind the other thread's flush of it. checkpoint() lets the game take that
// pause when nobody sees it (going to the background, loading a scene).
//
// Used from the main thread only: the cached statements are not shared across threads.
#include <memory>
#include <string>

struct sqlite3;

namespace zg {

class SqliteDatabase {
public:
    // How long a write waits for another process that holds the file's write lock.
    static constexpr int kBusyTimeoutMs = 1000;

    // Opens the game's database at `path`, laying it out when the file is new or empty. When the
    // file is not one we can use (not SQLite, another program's database, a newer layout, damaged,
    // read-only) returns null with `error` naming the file and the problem; that file is left
    // exactly as it was.
    static std::shared_ptr<SqliteDatabase> open(const std::string& path, std::string& error);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    // False when the file system refused WAL and the default rollback journal is in use.
    bool wal() const { return wal_; }
    // Folds the log into the main file now; false (logged) when it could not do all of it.
    bool checkpoint();

    // One transaction over several writes (KeyValueStore::begin_batch); nested batches join the
    // outermost one, whose end commits them all. When the transaction cannot begin (another
    // process keeps the write lock past the busy timeout) the writes commit one by one, as
    // outside a batch; a commit that fails is logged and rolled back.
    void begin_batch();
    void end_batch();

private:
    SqliteDatabase(sqlite3* db, std::string path, bool wal) : db_(db), path_(std::move(path)), wal_(wal) {}

    sqlite3* db_;
    std::string path_;
    bool wal_;
    int batch_depth_ = 0;
    bool in_transaction_ = false;
};

}  // namespace zg
