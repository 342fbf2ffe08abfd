#pragma once
// The preference store: int, float and text values under string keys, held in memory and committed
// to an SQLite file by Save.
//
// Writes are visible to reads at once and become durable only when Save returns. A read of a key
// that holds another type than the one asked for yields the default. Any read or write before Open
// opens the default store in the data directory. A damaged store file is moved aside (never
// deleted), reported in the log and replaced by an empty one. A store file that cannot be written
// (no permission, a read-only folder or file, a lock another process keeps) stays where it is: what
// can be read of it is loaded, one error line says so at the open, and changes stay in memory.
//
// Main thread only: nothing is locked. Reads and writes are hash-map operations; only Save and Open
// touch the disk.
#include <string>

namespace engine {

class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Commits everything written, deleted or cleared since the last successful save in one durable
    // transaction; does nothing when nothing changed. A save that fails logs an error and keeps the
    // changes pending, so the next save retries them.
    static void Save();
    // True while something written, deleted or cleared has not been committed.
    static bool HasUnsavedChanges();

    // While a hold lives, Save only remembers that it was asked for; the end of the outermost hold
    // makes that one save. A change made in many steps, each of which saves, so reaches the file
    // whole or not at all.
    class SaveHold {
      public:
        SaveHold();
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
    };

    // Opens (or creates) the store file and loads it into memory. An open store is closed first,
    // dropping its unsaved writes.
    static void Open(const std::string& filePath);
    // Opens "prefs.sqlite" in the data directory.
    static void OpenDefault();
    // Closes without saving: unsaved writes are dropped.
    static void Close();
    static bool IsOpen();
    // The file of the open store; empty when closed.
    static std::string FilePath();
};

}  // namespace engine
