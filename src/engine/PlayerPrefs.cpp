#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

enum class ValueType { Int = 0, Float = 1, String = 2 };

// A stored value as it is in the table: its type column and its value.
struct Value {
  int type = -1;
  std::variant<int, double, std::string> value;
  bool operator==(const Value&) const = default;
};

// One SQLite connection with its prepared statements, and a copy of the table in memory that every
// read is answered from (the game reads some settings each frame). Every change runs in SQLite's
// own transaction per statement, so it survives the process dying once the call returns; a write
// that changes nothing is not made again.
class Store {
 public:
  ~Store() { Close(); }

  void Open(const std::string& folder) {
    path_ = folder + "/" + PlayerPrefs::kFileName;
    OpenResult r = TryOpen(path_);
    if (r == OpenResult::Damaged) {
      Close();
      PutAsideDamaged();
      r = TryOpen(path_);
    }
    if (r != OpenResult::Ok) {
      Close();
      Log::Error("Preference store '" + path_ + "' could not be opened; preferences are kept in memory only");
      path_.clear();
      if (TryOpen(":memory:") != OpenResult::Ok) Close();
      failed_ = true;  // Save() reports that nothing reaches the disk
    }
  }

  void Close() {
    for (auto* s : {&set_, &delete_, &deleteAll_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
  }

  const std::string& path() const { return path_; }

  // The stored value of a key when it has this type.
  const Value* Find(std::string_view key, ValueType type) const {
    auto it = cache_.find(std::string(key));
    return it != cache_.end() && it->second.type == static_cast<int>(type) ? &it->second : nullptr;
  }

  template <class Bind>
  void Set(std::string_view key, Value value, Bind bind) {
    std::string k(key);
    auto it = cache_.find(k);
    if (it != cache_.end() && it->second == value) return;
    const int type = value.type;
    cache_[std::move(k)] = std::move(value);
    if (set_ == nullptr) return;
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, type);
    bind(set_, 3);
    if (sqlite3_step(set_) != SQLITE_DONE) Report("write", key);
    sqlite3_reset(set_);
  }

  bool Has(std::string_view key) const { return cache_.count(std::string(key)) != 0; }

  void Delete(std::string_view key) {
    cache_.erase(std::string(key));
    if (delete_ == nullptr) return;
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(delete_) != SQLITE_DONE) Report("delete", key);
    sqlite3_reset(delete_);
  }

  void DeleteAll() {
    cache_.clear();
    if (deleteAll_ == nullptr) return;
    sqlite3_reset(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) Report("delete", "(all keys)");
    sqlite3_reset(deleteAll_);
  }

  // Whether all writes since the last call reached the disk.
  bool TakeHealth() {
    // Commits are in the journal file as soon as they are made, safe from the process dying; this
    // copies them into the store and syncs both, so they also outlast a power cut.
    if (db_ != nullptr && !path_.empty() &&
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr) != SQLITE_OK)
      Report("save", "(all keys)");
    bool ok = !failed_ && db_ != nullptr && !path_.empty();
    if (db_ != nullptr && !path_.empty()) failed_ = false;
    return ok;
  }

 private:
  enum class OpenResult { Ok, Damaged, Failed };

  OpenResult TryOpen(const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return OpenResult::Failed;
    sqlite3_busy_timeout(db_, 1000);  // another run of the game on the same folder
    // A file that is not a database only shows itself on the first statement.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
      rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return Classify(rc);
    }
    bool intact = true;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
          if (values[0] == nullptr || std::string_view(values[0]) != "ok") *static_cast<bool*>(out) = false;
          return 0;
        },
        &intact, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    if (!intact) return OpenResult::Damaged;
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    // A database of some other shape at our file name counts as damaged too.
    if (!Prepare(&set_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") ||
        !Prepare(&delete_, "DELETE FROM prefs WHERE key = ?1") || !Prepare(&deleteAll_, "DELETE FROM prefs"))
      return OpenResult::Damaged;
    return LoadCache();
  }

  OpenResult LoadCache() {
    cache_.clear();
    sqlite3_stmt* all = nullptr;
    if (!Prepare(&all, "SELECT key, type, value FROM prefs")) return OpenResult::Damaged;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(all, 0));
      Value v;
      v.type = sqlite3_column_int(all, 1);
      if (v.type == static_cast<int>(ValueType::Int)) {
        v.value = sqlite3_column_int(all, 2);
      } else if (v.type == static_cast<int>(ValueType::Float)) {
        v.value = sqlite3_column_double(all, 2);
      } else {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(all, 2));
        v.value = text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(all, 2))) : std::string();
      }
      cache_[key != nullptr ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(all, 0))) : std::string()] =
          std::move(v);
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? OpenResult::Ok : Classify(rc);
  }

  static OpenResult Classify(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
  }

  bool Prepare(sqlite3_stmt** stmt, const char* sql) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  }

  // Moves the damaged file (and its journal) aside so nothing of it is destroyed.
  void PutAsideDamaged() {
    std::error_code ec;
    std::string copy = path_ + ".corrupt";
    for (int n = 1; fs::exists(copy, ec); ++n) copy = path_ + ".corrupt." + std::to_string(n);
    fs::rename(path_, copy, ec);
    if (ec) {
      Log::Error("Preference store '" + path_ + "' is damaged and could not be moved aside: " + ec.message());
      return;
    }
    if (fs::exists(path_ + "-wal", ec)) fs::rename(path_ + "-wal", copy + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    Log::Error("Preference store '" + path_ + "' is damaged; it was kept as '" + copy +
               "' and an empty store is used");
  }

  void Report(const char* what, std::string_view key) {
    failed_ = true;
    Log::Error(std::string("Preference store could not ") + what + " '" + std::string(key) +
               "': " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open"));
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool failed_ = false;
  std::unordered_map<std::string, Value> cache_;
};

struct Shared {
  std::mutex mutex;
  std::unique_ptr<Store> store;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

// Runs `fn` on the open store, opening it first when needed.
template <class Fn>
auto WithStore(Fn fn) {
  auto& s = TheShared();
  std::lock_guard lock(s.mutex);
  if (!s.store) {
    s.store = std::make_unique<Store>();
    s.store->Open(Paths::PersistentDataPath());
  }
  return fn(*s.store);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  return WithStore([&](Store& st) {
    const Value* v = st.Find(key, ValueType::Int);
    return v != nullptr ? std::get<int>(v->value) : defaultValue;
  });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](Store& st) {
    st.Set(key, Value{static_cast<int>(ValueType::Int), value},
           [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
  });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return WithStore([&](Store& st) {
    const Value* v = st.Find(key, ValueType::Float);
    return v != nullptr ? static_cast<float>(std::get<double>(v->value)) : defaultValue;
  });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  WithStore([&](Store& st) {
    st.Set(key, Value{static_cast<int>(ValueType::Float), static_cast<double>(value)},
           [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
  });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return WithStore([&](Store& st) {
    const Value* v = st.Find(key, ValueType::String);
    return v != nullptr ? std::get<std::string>(v->value) : std::string(defaultValue);
  });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  WithStore([&](Store& st) {
    // Stored as bytes: the game's texts are kept exactly as given.
    st.Set(key, Value{static_cast<int>(ValueType::String), std::string(value)}, [&](sqlite3_stmt* s, int i) {
      sqlite3_bind_blob(s, i, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
  });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return WithStore([&](Store& st) { return st.Has(key); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  WithStore([&](Store& st) { st.Delete(key); });
}

void PlayerPrefs::DeleteAll() {
  WithStore([](Store& st) { st.DeleteAll(); });
}

bool PlayerPrefs::Save() {
  {
    // Nothing was written since the store closed (or ever): nothing to put on disk, and no reason
    // to create a store file.
    auto& s = TheShared();
    std::lock_guard lock(s.mutex);
    if (!s.store) return true;
  }
  return WithStore([](Store& st) { return st.TakeHealth(); });
}

void PlayerPrefs::Reopen() {
  Close();
  WithStore([](Store&) {});
}

void PlayerPrefs::Close() {
  auto& s = TheShared();
  std::lock_guard lock(s.mutex);
  s.store.reset();
}

std::string PlayerPrefs::FilePath() {
  auto& s = TheShared();
  std::lock_guard lock(s.mutex);
  return s.store ? s.store->path() : std::string();
}

}  // namespace engine
