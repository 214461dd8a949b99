#pragma once
// The preference store: ints, floats and strings by key, kept in the persistent data folder.
//
// Every Set and Delete is committed before it returns (SQLite, WAL journal, synchronous=NORMAL), so
// a write is never lost when the process is killed right after it; syncing every commit to the
// medium would cost a disk flush per score change, so that waits for Save(), which also reports
// whether every write since the last Save() reached the disk. Reads come from a copy of the store
// kept in memory, and a Set that changes nothing writes nothing. A key holds one type at a time:
// reading it as another type gives the default. An integer stored wider than an int (by another
// program) is logged when the store is read and reads as the nearest int; the file keeps it.
//
// The store opens lazily at Paths::PersistentDataPath() on first use; Reopen() follows a changed
// path. A zero-byte store file is an empty store (logged). A damaged store file is logged, kept
// beside the store as "<file>.corrupt", and every row that can still be read from it is copied
// into a new store. A store that cannot be written (read-only folder, full disk) is read as it is,
// with changes kept in memory; when there is no store file to read either, the game goes on with
// a store in memory. Safe from any thread.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Syncs every write to the medium; true when every write since the previous Save() is on disk.
  static bool Save();

  // Closes the store and opens it again at the current persistent data path.
  static void Reopen();
  // Closes the store (it opens again on the next use), e.g. before a fork.
  static void Close();
  // The store file in use, also when it is only read ("" while closed or held in memory).
  static std::string FilePath();
};

}  // namespace engine
