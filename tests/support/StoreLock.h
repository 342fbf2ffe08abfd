#pragma once
// Another connection holding the store file's write lock while it lives: every save fails, as on a
// full or busy disk, and the changes stay pending.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/prefs/PlayerPrefs.h"

namespace testsupport {

class StoreLock {
  public:
    StoreLock() {
        EXPECT_EQ(sqlite3_open(engine::PlayerPrefs::FilePath().c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~StoreLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace testsupport
