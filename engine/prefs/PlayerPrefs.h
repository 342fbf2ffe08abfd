#pragma once
// The preference store: int, float and text values under string keys, held in memory and committed
// to an SQLite file by Save.
//
// Writes are visible to reads at once and become durable only when Save returns. A read of a key
// that holds another type than the one asked for yields the default. Any read or write before Open
// opens the default store in the data directory. A damaged store file (one SQLite refuses for its
// bytes or its format) is moved aside byte for byte (never deleted), reported in the log and replaced
// by an empty one. A sound file that this SQLite may read but not write is moved aside the same way
// and its values are written into the new store. A store file that cannot be written (no
// permission, a read-only folder or file, a lock another process keeps, a full disk, an I/O error,
// no regular file) stays where it is: what can be read of it is loaded, one error line says so at
// the open, and changes stay in memory. The open store holds a lock on its file until it closes, so
// a second process that opens it finds it in use.
//
// Main thread only: nothing is locked. Reads and writes are hash-map operations; only Save and Open
// touch the disk.
#include <functional>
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

    // True while the open store can neither load nor save its file (it opened without one, or its
    // last save failed): the player's progress then lives in memory only. A later save that succeeds
    // clears it.
    static bool CannotLoadOrSave();
    // True when the open store found its file held by another process that uses this store.
    static bool InUseElsewhere();
    // Called each time CannotLoadOrSave turns true, so the game can tell the player. One listener.
    static void SetCannotLoadOrSaveListener(std::function<void()> listener);
};

}  // namespace engine
