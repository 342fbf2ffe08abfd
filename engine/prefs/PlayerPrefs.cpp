#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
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
};

StoreState& State() {
    static StoreState s;
    return s;
}

// Open SaveHolds, and whether a save was asked for under them. Kept apart from the store, whose
// state a reopen clears.
int saveHolds = 0;
bool saveAskedUnderHold = false;

StoreState& Ensure() {
    StoreState& s = State();
    if (!s.open) PlayerPrefs::OpenDefault();
    return s;
}

// Why a store file could not be opened for saving. Unreadable: the file itself is bad (not a
// database, damaged, not our table) and is moved aside. Unavailable: access failed (no permission,
// a read-only folder or file, a lock held by another process, a disk error); the file is left
// exactly where it is and whatever of it can be read is loaded.
enum class Failure { None, Unreadable, Unavailable };

struct Problem {
    Failure kind = Failure::None;
    std::string reason;
    bool loaded = false;  // Unavailable only: the file's values were read all the same
    explicit operator bool() const { return kind != Failure::None; }
};

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string Message(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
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
    return {IsDamage(rc) ? Failure::Unreadable : Failure::Unavailable, Message(db, rc)};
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

// Accepts an empty database (hasTable false) or one that holds exactly our table.
Problem CheckSchema(sqlite3* db, bool& hasTable) {
    hasTable = false;
    StmtPtr st;
    int rc = Prepare(db, "SELECT type, name FROM sqlite_schema", st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::string type = ColumnText(st.get(), 0);
        std::string name = ColumnText(st.get(), 1);
        if (type == "table" && name == "prefs") {
            hasTable = true;
        } else if (type != "index" || name.rfind("sqlite_autoindex_prefs_", 0) != 0) {
            return {Failure::Unreadable, "unexpected " + type + " \"" + name + "\""};
        }
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (!hasTable) return {};

    rc = Prepare(db, "PRAGMA table_info(prefs)", st);
    if (rc != SQLITE_OK) return Fail(db, rc);
    std::string columns;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        columns += ColumnText(st.get(), 1);
        if (sqlite3_column_int(st.get(), 5) != 0) columns += "*";  // part of the primary key
        columns += " ";
    }
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (columns != "key* type value ") return {Failure::Unreadable, "the prefs table has other columns"};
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
        sqlite3* raw = nullptr;
        const std::string name = asItLies ? FileUri(path) : path;
        int flags = SQLITE_OPEN_READONLY | (asItLies ? SQLITE_OPEN_URI : 0);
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

// Opens s.path, checks it and loads its values into s. A damaged file is left exactly as it was
// found; a file that cannot be written leaves s without a connection but with what could be read.
Problem OpenFile(StoreState& s) {
    std::error_code ec;
    const bool existed = fs::exists(s.path, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(s.path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
        if (fallback.kind == Failure::Unreadable) return fallback;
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
        return;
    }
    s.dirty.Clear();
    s.cleared = false;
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
    std::error_code ec;
    fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);  // a failure shows when the file opens

    Problem problem = OpenFile(s);
    if (!problem) return;
    problem.reason = OneLine(problem.reason);
    const std::string memoryOnly = "; preferences stay in memory only and are not saved";
    if (problem.kind == Failure::Unavailable) {
        if (problem.loaded) {
            Log::Error("The preference store " + filePath + " cannot be written (" + problem.reason +
                       "); its values were loaded read-only, the file stays as it is and changes stay "
                       "in memory only");
        } else if (fs::exists(filePath, ec)) {
            Log::Error("Cannot open the preference store " + filePath + " (" + problem.reason +
                       "); the file stays where it is" + memoryOnly);
        } else {
            Log::Error("Cannot create the preference store " + filePath + " (" + problem.reason + ")" +
                       memoryOnly);
        }
        return;
    }
    const std::string unreadable =
        "The preference store " + filePath + " is unreadable (" + problem.reason + ")";
    std::string moved, error;
    if (!MoveAside(filePath, moved, error)) {
        Log::Error(unreadable + (moved.empty() ? " and could not be moved aside" : "; moved it to " + moved) +
                   " (" + error + ")" + memoryOnly);
        return;
    }
    if (Problem fresh = OpenFile(s)) {
        Log::Error(unreadable + "; moved it to " + moved + " but cannot create a new one (" +
                   OneLine(fresh.reason) + ")" + memoryOnly);
        return;
    }
    Log::Error(unreadable + "; moved it to " + moved + " and started an empty store");
}

void PlayerPrefs::OpenDefault() {
    Open(Paths::DataDirectory() + "/prefs.sqlite");
}

void PlayerPrefs::Close() {
    StoreState& s = State();
    s.erase.reset();
    s.upsert.reset();
    s.db.reset();
    s.values.clear();
    s.dirty.Clear();
    s.cleared = false;
    s.open = false;
    s.path.clear();
}

bool PlayerPrefs::IsOpen() {
    return State().open;
}

std::string PlayerPrefs::FilePath() {
    return State().path;
}

}  // namespace engine
