#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(int32_t), "int values are stored as 32-bit integers");

// The index of the alternative is the type number stored in the file's "type" column. Ints are
// stored as integers, floats as the integer of their 32-bit pattern (exact, NaN included), texts as
// text.
using Value = std::variant<int32_t, float, std::string>;
constexpr int64_t kTypeInt = 0;
constexpr int64_t kTypeFloat = 1;
constexpr int64_t kTypeString = 2;

// The column "value" has no declared type, so SQLite keeps each value exactly as it was bound.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// How long a save waits for another process that holds the file's write lock.
constexpr int kBusyTimeoutMs = 500;
// How long an open waits for another process's lock before it settles for reading what it can.
constexpr int kOpenLockWaitMs = 3000;

// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// The keys written or deleted since the last save. A save hands the set's nodes to a spare list and
// later writes take them back, so a game that saves every few seconds stops allocating for them once
// the set has held its usual keys.
class DirtyKeys {
public:
    void Insert(const std::string& key) {
        if (keys_.contains(key)) return;
        if (spare_.empty()) {
            keys_.insert(key);
            return;
        }
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.value() = key;
        keys_.insert(std::move(node));
    }
    void Clear() {
        while (!keys_.empty()) spare_.push_back(keys_.extract(keys_.begin()));
    }
    bool empty() const { return keys_.empty(); }
    auto begin() const { return keys_.begin(); }
    auto end() const { return keys_.end(); }

private:
    std::unordered_set<std::string> keys_;
    std::vector<std::unordered_set<std::string>::node_type> spare_;
};

struct StoreState {
    bool open = false;
    std::string path;
    DbPtr db;  // null when the file could not be used: the values then live in memory only
    StmtPtr upsert;
    StmtPtr erase;
    std::unordered_map<std::string, Value> values;
    DirtyKeys dirty;
    bool cleared = false;                   // DeleteAll since the last save
    int lockFd = -1;  // holds the file's lock for as long as the store is open
    bool unavailable = false;  // the file can be neither loaded nor saved: the values live in memory
    bool inUseElsewhere = false;
};

StoreState& State() {
    static StoreState s;
    return s;
}

// Open SaveHolds, and whether a save was asked for under them. Kept apart from the store, whose
// state a reopen clears.
int saveHolds = 0;
bool saveAskedUnderHold = false;
std::function<void()> unavailableListener;

// The store newly cannot load or save its file: whoever shows the player that is told once.
void MarkUnavailable(StoreState& s) {
    if (s.unavailable) return;
    s.unavailable = true;
    if (unavailableListener) unavailableListener();
}

StoreState& Ensure() {
    StoreState& s = State();
    if (!s.open) PlayerPrefs::OpenDefault();
    return s;
}

// Why a store file could not be opened for saving. Unreadable: the file itself is bad (not a
// database, damaged, a format SQLite does not know, not our table) and is moved aside. TooNew: the
// file is sound but its header asks for a writer newer than this SQLite; its values are read and it
// is moved aside for a store this game can write. Unavailable: access failed (no permission, a
// read-only folder or file, a lock held by another process, a full disk, an I/O error, not a
// regular file); the file is left exactly where it is and whatever of it can be read is loaded.
// InUse: another running copy of the game holds the store.
enum class Failure { None, Unreadable, TooNew, Unavailable, InUse };

struct Problem {
    Failure kind = Failure::None;
    std::string reason;
    bool loaded = false;  // Unavailable only: the file's values were read all the same
    bool stale = false;   // Unavailable only: the file alone is older than its write-ahead log
    explicit operator bool() const { return kind != Failure::None; }
};

std::string Message(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

// What SQLite refuses for the file's own bytes. A schema format number it does not know (bytes 44 to
// 47 of the header) comes back as a plain SQLITE_ERROR whose message alone tells it apart.
bool IsDamage(int rc, const std::string& message) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           (primary == SQLITE_ERROR && message == "unsupported file format");
}

// Reasons quote the file (its integrity report, its table names): keep them to one short line.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 300;
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

Problem Fail(sqlite3* db, int rc) {
    std::string message = Message(db, rc);
    return {IsDamage(rc, message) ? Failure::Unreadable : Failure::Unavailable, std::move(message)};
}

int Prepare(sqlite3* db, const char* sql, StmtPtr& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Runs a statement that answers one text, as the PRAGMAs do.
Problem QueryText(sqlite3* db, const char* sql, std::string& out) {
    StmtPtr st;
    int rc = Prepare(db, sql, st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        out = ColumnText(st.get(), 0);
        return {};
    }
    return Fail(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
}

Problem CheckIntegrity(sqlite3* db) {
    std::string verdict;
    if (Problem p = QueryText(db, "PRAGMA integrity_check", verdict)) return p;
    if (verdict != "ok") return {Failure::Unreadable, "integrity check failed: " + verdict};
    return {};
}

// Accepts an empty database (hasTable false) or one that holds our table. What a later version of
// the game may have added beside it (tables, columns, indexes, triggers) is left alone: only the
// key, type and value columns are read and written.
Problem CheckSchema(sqlite3* db, bool& hasTable) {
    hasTable = false;
    StmtPtr st;
    int rc = Prepare(db, "SELECT type, name FROM sqlite_schema", st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    std::string other;  // something that is not ours, for the report
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::string type = ColumnText(st.get(), 0);
        std::string name = ColumnText(st.get(), 1);
        if (type == "table" && name == "prefs") {
            hasTable = true;
        } else if (other.empty()) {
            other = type + " \"" + name + "\"";
        }
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (!hasTable) {
        if (other.empty()) return {};
        return {Failure::Unreadable, "no prefs table, only the " + other + " of another program"};
    }

    rc = Prepare(db, "PRAGMA table_info(prefs)", st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    bool keyIsTheKey = false, otherKey = false, hasType = false, hasValue = false;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const std::string column = ColumnText(st.get(), 1);
        const bool inPrimaryKey = sqlite3_column_int(st.get(), 5) != 0;
        if (column == "key") keyIsTheKey = inPrimaryKey;
        else if (inPrimaryKey) otherKey = true;
        hasType = hasType || column == "type";
        hasValue = hasValue || column == "value";
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (!keyIsTheKey || otherKey || !hasType || !hasValue) {
        return {Failure::Unreadable, "the prefs table has no unique key, type and value columns"};
    }
    return {};
}

// One row of the table, or nothing when the row does not hold a value this store writes.
std::optional<Value> ReadValue(sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT || sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    int64_t type = sqlite3_column_int64(st, 1);
    int storage = sqlite3_column_type(st, 2);
    if (type == kTypeString && storage == SQLITE_TEXT)
        return Value(std::in_place_index<2>, ColumnText(st, 2));
    if (storage != SQLITE_INTEGER) return std::nullopt;
    int64_t number = sqlite3_column_int64(st, 2);
    if (type == kTypeInt && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
        return Value(std::in_place_index<0>, static_cast<int32_t>(number));
    }
    if (type == kTypeFloat && number >= 0 && number <= std::numeric_limits<uint32_t>::max()) {
        return Value(std::in_place_index<1>, std::bit_cast<float>(static_cast<uint32_t>(number)));
    }
    return std::nullopt;
}

Problem LoadRows(sqlite3* db, const std::string& path, std::unordered_map<std::string, Value>& values) {
    StmtPtr st;
    int rc = Prepare(db, "SELECT key, type, value FROM prefs", st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    int skipped = 0;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (std::optional<Value> value = ReadValue(st.get())) {
            values.insert_or_assign(ColumnText(st.get(), 0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (skipped > 0) {
        Log::Error("The preference store " + path + " has " + std::to_string(skipped) +
                   " entries of no known type; they were skipped and stay in the file");
    }
    return {};
}

Problem ReadStore(sqlite3* db, const std::string& path, std::unordered_map<std::string, Value>& values,
                  bool& hasTable) {
    Problem p = CheckIntegrity(db);
    if (!p) p = CheckSchema(db, hasTable);
    if (!p && hasTable) p = LoadRows(db, path, values);
    return p;
}

// The path as an SQLite file URI: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789abcdef";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Reads a file that cannot be opened for writing: first through a read-only connection (which
// still needs the write-ahead log's side files), then, when even that fails, the file alone as it
// lies on disk, which takes no lock and writes nothing.
Problem ReadOnly(const std::string& path, std::unordered_map<std::string, Value>& values) {
    Problem last;
    for (bool asItLies : {false, true}) {
        std::error_code ec;
        if (asItLies && fs::file_size(path + "-wal", ec) > 0 && !ec) {
            // The file alone is older than the log beside it: reading it would pass old values off
            // as the player's progress, and a later save would write over the newer ones.
            Problem stale{Failure::Unavailable, "its latest saves, in " + path +
                                                    "-wal, cannot be read without a -shm file, which this "
                                                    "folder does not let the game make"};
            stale.stale = true;
            return stale;
        }
        sqlite3* raw = nullptr;
        const std::string name = asItLies ? FileUri(path) : path;
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | (asItLies ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            last = Fail(raw, rc);
            continue;
        }
        std::unordered_map<std::string, Value> read;
        bool hasTable = false;
        last = ReadStore(raw, path, read, hasTable);
        if (!last) {
            values = std::move(read);
            return {};
        }
        if (last.kind == Failure::Unreadable) return last;  // damage shows through any connection
    }
    return last;
}

// Sets a sound, writable connection up for saves.
Problem PrepareForSaves(sqlite3* db, const std::string& path, bool hasTable, StmtPtr& upsert,
                        StmtPtr& erase) {
    if (sqlite3_db_readonly(db, "main") == 1) return {Failure::Unavailable, "the file is read-only"};
    std::string mode;
    if (Problem p = QueryText(db, "PRAGMA journal_mode=WAL", mode)) return {Failure::Unavailable, p.reason};
    if (mode != "wal") {
        Log::Warning("The preference store " + path + " cannot use a write-ahead log (journal mode " + mode +
                     "); saves stay durable through its rollback journal");
    }
    // With a write-ahead log a commit is whole once written: a killed or crashed game finds every save
    // it made, and only a power cut before the system writes its cache back can take the last few
    // back (never leaving a torn store). The log is synced when it is folded into the file. A save
    // then costs no wait for the disk in the frame that makes it. A rollback journal is only safe
    // when every commit is synced.
    int rc = Exec(db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && !hasTable) rc = Exec(db, kCreateTable);
    if (rc == SQLITE_OK) rc = Prepare(db, kUpsert, upsert);
    if (rc == SQLITE_OK) rc = Prepare(db, kErase, erase);
    if (rc != SQLITE_OK) return {Failure::Unavailable, Message(db, rc)};
    return {};
}

// Takes the file's lock for as long as the store stays open, so that a second copy of the game does
// not mix its values into this one's, and refuses what is no regular file at the store's name: a
// symbolic link (which could point anywhere), a pipe (which SQLite would wait on for ever), a device
// or a folder. The lock is the system's own file lock, apart from SQLite's locks on the same file.
Problem Claim(StoreState& s) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(s.path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == ETXTBSY))
        fd = ::open(s.path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return {Failure::Unavailable, "it is a symbolic link, which the game does not follow"};
        // No permission or no folder: SQLite's own open then says why.
        if (error == EACCES || error == ENOENT || error == EROFS) return {};
        return {Failure::Unavailable, std::strerror(error)};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Failure::Unavailable, "it is not a regular file"};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {Failure::InUse, "another running copy of the game has it open"};
        return {};  // a file system without locks: the store works as before
    }
    s.lockFd = fd;
    return {};
}

void Unclaim(StoreState& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

// The header's write version (byte 18): above 2, SQLite reads the file but may not write it.
int WriteVersion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[19] = {};
    if (!in.read(header, sizeof header)) return 0;
    return static_cast<unsigned char>(header[18]);
}

// Opens s.path, checks it and loads its values into s. A damaged file is left exactly as it was
// found; a file that cannot be written leaves s without a connection but with what could be read.
Problem OpenFile(StoreState& s) {
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(s.path, ec));
    // SQLite's in-memory store has no file to lock, and must not leave one of that name behind.
    const bool inMemory = s.path == ":memory:";
    if (!inMemory)
        if (Problem p = Claim(s)) return p;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(s.path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    DbPtr db(raw);

    std::unordered_map<std::string, Value> values;
    bool hasTable = false;
    Problem p;
    if (rc != SQLITE_OK) {
        p = Fail(raw, rc);
    } else {
        sqlite3_busy_timeout(raw, kOpenLockWaitMs);
        p = ReadStore(raw, s.path, values, hasTable);
    }
    if (p.kind == Failure::Unreadable) {
        // Closing the last connection would otherwise fold the write-ahead log into the file.
        if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return p;
    }
    const bool read = !p;
    if (read && sqlite3_db_readonly(raw, "main") == 1 && WriteVersion(s.path) > 2) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        s.values = std::move(values);
        return {Failure::TooNew, "its header asks for a newer writer (write version " +
                                     std::to_string(WriteVersion(s.path)) + ")"};
    }
    if (read) {
        StmtPtr upsert, erase;
        p = PrepareForSaves(raw, s.path, hasTable, upsert, erase);
        if (!p) {
            sqlite3_busy_timeout(raw, kBusyTimeoutMs);
            s.db = std::move(db);
            s.upsert = std::move(upsert);
            s.erase = std::move(erase);
            s.values = std::move(values);
            return {};
        }
    }

    // An access problem: the file stays where it is, and what can be read of it is loaded.
    if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
    p.loaded = read;
    if (!read && existed) {
        Problem fallback = ReadOnly(s.path, values);
        if (fallback.kind == Failure::Unreadable || fallback.stale) return fallback;
        p.loaded = !fallback;
    }
    if (p.loaded) s.values = std::move(values);
    return p;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the store file to "<file>.corrupt-<UTC time>" and its side files along with it. Sets
// `moved` as soon as the store file itself is moved.
bool MoveAside(const std::string& path, std::string& moved, std::string& error) {
    std::error_code ec;
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    moved = target;
    for (const char* side : kSideFiles) {
        if (!fs::exists(path + side, ec)) continue;
        fs::rename(path + side, target + side, ec);
        if (ec) {
            error = "its " + std::string(side) + " file stayed behind: " + ec.message();
            return false;
        }
    }
    return true;
}

int BindValue(sqlite3_stmt* st, const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        int rc = sqlite3_bind_int64(st, 2, kTypeInt);
        return rc == SQLITE_OK ? sqlite3_bind_int64(st, 3, *i) : rc;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        int rc = sqlite3_bind_int64(st, 2, kTypeFloat);
        return rc == SQLITE_OK ? sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(*f)) : rc;
    }
    const auto& text = std::get<std::string>(value);
    int rc = sqlite3_bind_int64(st, 2, kTypeString);
    return rc == SQLITE_OK ? sqlite3_bind_text64(st, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8)
                           : rc;
}

// Writes the key's current value, or deletes its row when the key is gone.
int WriteKey(StoreState& s, const std::string& key) {
    auto it = s.values.find(key);
    sqlite3_stmt* st = it == s.values.end() ? s.erase.get() : s.upsert.get();
    int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && it != s.values.end()) rc = BindValue(st, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Commits the pending changes in one transaction; returns the reason of a failure, empty on success.
std::string Commit(StoreState& s) {
    sqlite3* db = s.db.get();
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && s.cleared) rc = Exec(db, "DELETE FROM prefs");
    for (auto it = s.dirty.begin(); rc == SQLITE_OK && it != s.dirty.end(); ++it) rc = WriteKey(s, *it);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc == SQLITE_OK) return {};
    std::string reason = Message(db, rc);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return reason;
}

bool SameValue(const Value& stored, const Value& value) {
    if (stored.index() != value.index()) return false;
    if (const auto* f = std::get_if<float>(&stored)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(value));
    }
    return stored == value;
}

void Put(const std::string& key, Value value) {
    StoreState& s = Ensure();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(key, std::move(value));
    } else {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    s.dirty.Insert(key);
}

template <typename T>
const T* Find(const std::string& key) {
    StoreState& s = Ensure();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int32_t* value = Find<int32_t>(key);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, Value(std::in_place_index<0>, value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, Value(std::in_place_index<1>, value));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, Value(std::in_place_index<2>, value));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Ensure().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    StoreState& s = Ensure();
    if (s.values.erase(key) > 0) s.dirty.Insert(key);
}

void PlayerPrefs::DeleteAll() {
    StoreState& s = Ensure();
    s.values.clear();
    s.dirty.Clear();
    s.cleared = true;
}

void PlayerPrefs::Save() {
    if (saveHolds > 0) {
        saveAskedUnderHold = true;
        return;
    }
    StoreState& s = Ensure();
    if (s.dirty.empty() && !s.cleared) return;
    // A store without a writable file said so when it opened; it keeps the changes in memory only.
    if (!s.db) return;
    std::string failure = Commit(s);
    if (!failure.empty()) {
        Log::Error("Cannot save the preference store " + s.path + " (" + failure +
                   "); the changes stay in memory and the next save retries them");
        MarkUnavailable(s);
        return;
    }
    s.dirty.Clear();
    s.cleared = false;
    s.unavailable = false;
}

bool PlayerPrefs::HasUnsavedChanges() {
    const StoreState& s = Ensure();
    return !s.dirty.empty() || s.cleared;
}

PlayerPrefs::SaveHold::SaveHold() {
    ++saveHolds;
}

PlayerPrefs::SaveHold::~SaveHold() {
    if (--saveHolds > 0 || !saveAskedUnderHold) return;
    saveAskedUnderHold = false;
    Save();
}

void PlayerPrefs::Open(const std::string& filePath) {
    Close();
    StoreState& s = State();
    s.open = true;
    s.path = filePath;
    const std::string memoryOnly = "; preferences stay in memory only and are not saved";
    if (filePath.empty()) {
        Log::Error("The preference store has no folder to live in" + memoryOnly);
        MarkUnavailable(s);
        return;
    }
    std::error_code ec;
    fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows when the file opens

    Problem problem = OpenFile(s);
    if (!problem) return;
    problem.reason = OneLine(problem.reason);
    if (problem.kind == Failure::InUse) {
        s.inUseElsewhere = true;
        Log::Error("The preference store " + filePath + " is in use (" + problem.reason + ")" + memoryOnly);
        MarkUnavailable(s);
        return;
    }
    if (problem.kind == Failure::Unavailable) {
        if (problem.loaded) {
            Log::Error("The preference store " + filePath + " cannot be written (" + problem.reason +
                       "); its values were loaded read-only, the file stays as it is and changes stay "
                       "in memory only");
        } else if (fs::exists(fs::symlink_status(filePath, ec))) {
            Log::Error("Cannot open the preference store " + filePath + " (" + problem.reason +
                       "); the file stays where it is" + memoryOnly);
        } else {
            Log::Error("Cannot create the preference store " + filePath + " (" + problem.reason + ")" +
                       memoryOnly);
        }
        MarkUnavailable(s);
        return;
    }
    const bool tooNew = problem.kind == Failure::TooNew;
    const std::string unreadable = "The preference store " + filePath +
                                   (tooNew ? " cannot be written by this game (" : " is unreadable (") +
                                   problem.reason + ")";
    // A file this game cannot write keeps its values: they go into the new store.
    std::unordered_map<std::string, Value> kept = std::move(s.values);
    s.values.clear();
    std::string moved, error;
    const bool wasMoved = MoveAside(filePath, moved, error);
    Unclaim(s);  // the lock went with the file
    if (!wasMoved) {
        Log::Error(unreadable + (moved.empty() ? " and could not be moved aside" : "; moved it to " + moved) +
                   " (" + error + ")" + memoryOnly);
        s.values = std::move(kept);
        MarkUnavailable(s);
        return;
    }
    if (Problem fresh = OpenFile(s)) {
        Log::Error(unreadable + "; moved it to " + moved + " but cannot create a new one (" +
                   OneLine(fresh.reason) + ")" + memoryOnly);
        s.values = std::move(kept);
        MarkUnavailable(s);
        return;
    }
    if (!tooNew) {
        Log::Error(unreadable + "; moved it to " + moved + " and started an empty store");
        return;
    }
    for (const auto& [key, value] : kept) Put(key, value);
    Save();
    Log::Error(unreadable + "; its values were read, it was moved to " + moved +
               " and a new store was written with them");
}

void PlayerPrefs::OpenDefault() {
    const std::string folder = Paths::DataDirectory();
    Open(folder.empty() ? std::string() : folder + "/prefs.sqlite");
}

bool PlayerPrefs::CannotLoadOrSave() {
    return State().open && State().unavailable;
}

bool PlayerPrefs::InUseElsewhere() {
    return State().open && State().inUseElsewhere;
}

void PlayerPrefs::SetCannotLoadOrSaveListener(std::function<void()> listener) {
    unavailableListener = std::move(listener);
}

void PlayerPrefs::Close() {
    StoreState& s = State();
    s.erase.reset();
    s.upsert.reset();
    s.db.reset();
    Unclaim(s);  // only once SQLite has closed the file: closing it earlier would drop SQLite's locks
    s.values.clear();
    s.dirty.Clear();
    s.cleared = false;
    s.open = false;
    s.path.clear();
    s.unavailable = false;
    s.inUseElsewhere = false;
}

bool PlayerPrefs::IsOpen() {
    return State().open;
}

std::string PlayerPrefs::FilePath() {
    return State().path;
}

}  // namespace engine
