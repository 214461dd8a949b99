#pragma once
// The preference store: ints, floats and strings by key, kept in the persistent data folder.
//
// Every Set and Delete is committed before it returns (SQLite, WAL journal, synchronous=NORMAL), so
// a write is never lost when the process is killed right after it; syncing every commit to the
// medium would cost a disk flush per score change, so that waits for Save(), which also reports
// whether every write since the last Save() reached the disk. Reads come from a copy of the store
// kept in memory, and a Set that changes nothing writes nothing. A key holds one type at a time:
// reading it as another type gives the default.
//
// The store opens lazily at Paths::PersistentDataPath() on first use; Reopen() follows a changed
// path. A damaged store file is logged, kept beside the store as "<file>.corrupt" and replaced by
// an empty store; when no file can be written at all, the game goes on with a store in memory.
// Safe from any thread.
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
  // The store file in use ("" while closed or held in memory).
  static std::string FilePath();
};

}  // namespace engine
