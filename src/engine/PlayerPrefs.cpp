#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PrefsRows.h"

namespace engine {
namespace fs = std::filesystem;
using prefs::Row;
using prefs::Value;
using prefs::ValueType;
namespace {

int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Whether the file is there and holds nothing, with no journal that could hold its pages either.
bool IsEmptyFile(const std::string& file) {
  std::error_code ec;
  if (fs::file_size(file, ec) != 0 || ec) return false;
  const auto journal = fs::file_size(file + "-wal", ec);
  return ec || journal == 0;
}

// SQLite's file names have a length limit (512 bytes with the journal's suffix); a data folder
// deeper than that is reached through a descriptor of the folder, whose /proc name is short. SQLite
// would resolve that link back into the long name, so its default file system is wrapped to take
// such names as they stand.
constexpr size_t kLongestStoreName = 512 - sizeof("-journal");
constexpr std::string_view kDescriptorFolders = "/proc/self/fd/";

// The file system wrapped; its own data pointer stays as it is (its files need it).
sqlite3_vfs* baseVfs = nullptr;

int FullPathnameAsGiven(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  if (std::string_view(name).substr(0, kDescriptorFolders.size()) != kDescriptorFolders)
    return baseVfs->xFullPathname(vfs, name, size, out);
  if (std::strlen(name) + 1 > static_cast<size_t>(size)) return SQLITE_CANTOPEN;
  std::strcpy(out, name);
  return SQLITE_OK;
}

void UseDescriptorNames() {
  static const bool registered = [] {
    baseVfs = sqlite3_vfs_find(nullptr);
    if (baseVfs == nullptr) return false;
    static sqlite3_vfs wrapped = *baseVfs;
    wrapped.zName = "vantile-unix";
    wrapped.xFullPathname = FullPathnameAsGiven;
    return sqlite3_vfs_register(&wrapped, 1) == SQLITE_OK;
  }();
  (void)registered;
}

// One SQLite connection with its prepared statements, and a copy of the table in memory that every
// read is answered from (the game reads some settings each frame). Every change runs in SQLite's
// own transaction per statement, so it survives the process dying once the call returns; a write
// that changes nothing is not made again.
class Store {
 public:
  ~Store() {
    Close();
    if (folderFd_ >= 0) ::close(folderFd_);
  }

  void Open(const std::string& folder) {
    path_ = folder + "/" + PlayerPrefs::kFileName;
    if (path_.size() > kLongestStoreName) OpenFolderByDescriptor(folder);
    // A FIFO would block the open for ever, a link out of the folder would have the game write
    // elsewhere: neither is used, and the game goes on with its values in memory.
    if (const std::string why = DataFile::Refusal(path_); !why.empty()) {
      Log::Error("Preference store '" + path_ + "' " + why + "; it is left alone and preferences are kept in memory only");
      path_.clear();
      OpenInMemory();
      return;
    }
    // A file made but never written (the process died as it was created): simply no values yet.
    if (IsEmptyFile(path_)) Log::Warning("Preference store '" + path_ + "' is empty (zero bytes); it is used as an empty store");
    const OpenResult r = TryOpen(path_, Access::ReadWrite);
    if (r == OpenResult::Damaged) {
      Rescue();
    } else if (r == OpenResult::Failed) {
      const std::string why = why_;
      Close();
      OpenReadOnly(why);
    } else if (sqlite3_db_readonly(db_, "main") == 1) {
      MakeWritable();
    } else if (cache_.empty()) {
      SalvageCopy();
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

  void Set(std::string_view key, Value value) {
    std::string k(key);
    auto it = cache_.find(k);
    if (it != cache_.end() && it->second == value) return;
    Value& kept = cache_[std::move(k)] = std::move(value);
    if (set_ == nullptr) return;
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, kept.type);
    prefs::BindValue(set_, 3, kept);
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
    const bool onDisk = db_ != nullptr && !path_.empty() && !readOnly_;
    // Commits are in the journal file as soon as they are made, safe from the process dying; this
    // copies them into the store and syncs both, so they also outlast a power cut.
    if (onDisk && sqlite3_exec(db_, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr) != SQLITE_OK)
      Report("save", "(all keys)");
    bool ok = !failed_ && onDisk;
    if (onDisk) failed_ = false;
    return ok;
  }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  // ReadOnly still needs to make the lock files beside the store; Immutable needs nothing beside
  // it but also ignores a journal left there.
  enum class Access { ReadWrite, ReadOnly, Immutable };

  OpenResult TryOpen(const std::string& file, Access access) {
    const bool writable = access == Access::ReadWrite;
    int rc = access == Access::Immutable
                 ? sqlite3_open_v2(prefs::ImmutableUri(file).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                 : sqlite3_open_v2(file.c_str(), &db_, writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY,
                                   nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_busy_timeout(db_, 1000);  // another run of the game on the same folder
    // A file that is not a database only shows itself on the first statement.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
      if (!writable) break;
      rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return Fail(rc);
    }
    bool intact = true;
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
          if (values[0] == nullptr || std::string_view(values[0]) != "ok") *static_cast<bool*>(out) = false;
          return 0;
        },
        &intact, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    if (!intact) return OpenResult::Damaged;
    if (!writable) return HasTable() ? LoadCache() : OpenResult::Ok;  // no table yet: no values
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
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
      Row row = prefs::ReadRow(all, 0);
      if (const auto* i = std::get_if<long long>(&row.second.value);
          i != nullptr && row.second.type == static_cast<int>(ValueType::Int) && *i != ClampToInt(*i))
        Log::Warning("Preference '" + row.first + "' holds " + std::to_string(*i) +
                     ", beyond the range of a stored integer; it reads as " + std::to_string(ClampToInt(*i)));
      cache_[std::move(row.first)] = std::move(row.second);
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? OpenResult::Ok : Fail(rc);
  }

  bool HasTable() {
    sqlite3_stmt* st = nullptr;
    const bool has = Prepare(&st, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'") &&
                     sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return has;
  }

  // Remembers why an open failed, for the log line that follows.
  OpenResult Fail(int rc) {
    why_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
  }

  bool Prepare(sqlite3_stmt** stmt, const char* sql) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  }

  void OpenFolderByDescriptor(const std::string& folder) {
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string count = std::to_string(path_.size());
    if (folderFd_ < 0) {
      Log::Error("Preference store '" + path_ + "' has a path of " + count + " characters, too long for the store, " +
                 "and its folder cannot be opened (" + std::strerror(errno) + ")");
      return;
    }
    UseDescriptorNames();
    path_ = std::string(kDescriptorFolders) + std::to_string(folderFd_) + "/" + PlayerPrefs::kFileName;
    Log::Warning("Preference store in '" + folder + "': its path of " + count + " characters is longer than the " +
                 std::to_string(kLongestStoreName) + " the store can open, so it is opened through the folder as '" +
                 path_ + "'");
  }

  // A damaged store: every row SQLite can still read is written into a new store under a
  // temporary name, which then replaces the damaged one in one rename; the damaged file (with its
  // journal) is kept beside it as a copy. Killed at any moment, the next start finds either the
  // damaged store (and rescues it again) or the rescued one.
  void Rescue() {
    Close();
    const std::string store = path_;
    // A rescue cut short leaves the damaged store and its copy as one file under two names.
    std::string copy = CopyOfStore();
    std::vector<Row> rows = prefs::ReadableRows(copy.empty() ? store : copy);  // with its journal
    std::string problem;
    if (copy.empty()) copy = KeepDamagedCopy(problem);
    const bool fresh = !copy.empty() && Replace(rows, problem) && TryOpen(store, Access::ReadWrite) == OpenResult::Ok;
    if (!fresh) {
      if (problem.empty()) problem = "was kept as '" + copy + "', but a new store could not be made (" + why_ + ")";
      Close();
      path_.clear();
      OpenInMemory();
      for (Row& row : rows) Set(row.first, std::move(row.second));
    }
    const std::string count = std::to_string(rows.size()) + " values that could still be read";
    if (fresh)
      Log::Error("Preference store '" + store + "' is damaged; it was kept as '" + copy + "', and the " + count +
                 " from it were copied into a new store");
    else
      Log::Error("Preference store '" + store + "' is damaged and " + problem + "; the " + count +
                 " from it are kept in memory only");
  }

  // The damaged copy that is the store file itself (a hard link a cut-short rescue made), or "".
  std::string CopyOfStore() const {
    std::error_code ec;
    for (const std::string& copy : Copies())
      if (fs::equivalent(copy, path_, ec)) return copy;
    return {};
  }

  // The names of the damaged copies there are, oldest first.
  std::vector<std::string> Copies() const {
    std::vector<std::string> copies;
    std::error_code ec;
    std::string copy = path_ + ".corrupt";
    for (int n = 1; fs::exists(copy, ec); ++n) {
      copies.push_back(copy);
      copy = path_ + ".corrupt." + std::to_string(n);
    }
    return copies;
  }

  // A second name for the damaged file and its journal, or "" with `problem` set. The store keeps
  // its own name until the rescued store replaces it.
  std::string KeepDamagedCopy(std::string& problem) {
    std::error_code ec;
    std::string copy = path_ + ".corrupt";
    for (int n = 1; fs::exists(copy, ec); ++n) copy = path_ + ".corrupt." + std::to_string(n);
    for (const char* part : {"", "-wal"}) {
      const std::string from = path_ + part, to = copy + part;
      if (!fs::exists(from, ec)) continue;
      fs::create_hard_link(from, to, ec);
      if (ec) fs::copy_file(from, to, ec);  // a file system without hard links
      if (ec) {
        problem = "could not be kept aside: " + ec.message();
        return "";
      }
    }
    DataFile::SyncFolderOf(copy);
    return copy;
  }

  // Writes `rows` into a new store file beside the store, syncs it and renames it over the store.
  bool Replace(const std::vector<Row>& rows, std::string& problem) {
    const std::string temporary = path_ + ".rescue";
    std::error_code ec;
    for (const char* part : {"", "-journal"}) fs::remove(temporary + part, ec);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    // A rollback journal, synced in full: once the commit returns, the new file is on the disk.
    for (const char* sql : {"PRAGMA synchronous=FULL", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                            "BEGIN"})
      ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
      if (!ok) break;
      sqlite3_reset(insert);
      sqlite3_bind_text(insert, 1, row.first.data(), static_cast<int>(row.first.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 2, row.second.type);
      prefs::BindValue(insert, 3, row.second);
      ok = sqlite3_step(insert) == SQLITE_DONE;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) problem = std::string("could not be replaced (") + (db != nullptr ? sqlite3_errmsg(db) : "no memory") + ")";
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    // The old journal belongs to the old file: it must not be read into the new one.
    for (const char* part : {"-wal", "-shm"}) {
      if (!ok) break;
      fs::remove(path_ + part, ec);
      ok = !ec || ec == std::errc::no_such_file_or_directory;
      if (!ok) problem = "could not be replaced: " + ec.message();
    }
    if (ok && ::rename(temporary.c_str(), path_.c_str()) != 0) {
      problem = std::string("could not be replaced: ") + std::strerror(errno);
      ok = false;
    }
    if (!ok) {
      fs::remove(temporary, ec);
      return false;
    }
    DataFile::SyncFolderOf(path_);
    return true;
  }

  // SQLite opened the store read-only (its file cannot be written, the folder can): the store is
  // replaced by a writable file with the same values, once, so the session's values are kept.
  void MakeWritable() {
    std::vector<Row> rows(cache_.begin(), cache_.end());
    Close();
    std::string problem;
    if (Replace(rows, problem) && TryOpen(path_, Access::ReadWrite) == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 0) {
      Log::Warning("Preference store '" + path_ + "' could only be read; it was replaced by a writable file with its " +
                   std::to_string(rows.size()) + " values");
      return;
    }
    Close();
    OpenReadOnly(problem.empty() ? "its file cannot be written" : problem);
  }

  // A store that holds nothing while a damaged copy beside it holds values: a rescue of an earlier
  // run was cut short before they reached the new store. They are copied in again.
  void SalvageCopy() {
    const std::vector<std::string> copies = Copies();
    if (copies.empty()) return;
    std::vector<Row> rows = prefs::ReadableRows(copies.back());
    if (rows.empty()) return;
    Close();
    std::string problem;
    const bool fresh = Replace(rows, problem) && TryOpen(path_, Access::ReadWrite) == OpenResult::Ok;
    if (fresh) {
      Log::Warning("Preference store '" + path_ + "' was empty beside its damaged copy '" + copies.back() + "'; the " +
                   std::to_string(rows.size()) + " values that could be read from the copy were copied in");
      return;
    }
    Close();
    OpenReadOnly(problem);
  }

  // A store file that cannot be written (a read-only folder, a full disk): its values are still the
  // player's, so they are read from it, and changes live in memory for this run.
  void OpenReadOnly(const std::string& why) {
    std::error_code ec;
    if (fs::exists(path_, ec)) {
      for (Access access : {Access::ReadOnly, Access::Immutable}) {
        if (TryOpen(path_, access) == OpenResult::Ok) {
          readOnly_ = true;
          failed_ = true;  // Save() reports that nothing reaches the disk
          Log::Error("Preference store '" + path_ + "' is read-only (" + why +
                     "); its stored values are used and changes are kept in memory only");
          return;
        }
        Close();
      }
    }
    Log::Error("Preference store '" + path_ + "' could not be opened (" + why + "); preferences are kept in memory only");
    path_.clear();
    OpenInMemory();
  }

  void OpenInMemory() {
    if (TryOpen(":memory:", Access::ReadWrite) != OpenResult::Ok) Close();
    failed_ = true;  // Save() reports that nothing reaches the disk
  }

  void Report(const char* what, std::string_view key) {
    failed_ = true;
    Log::Error(std::string("Preference store could not ") + what + " '" + std::string(key) +
               "': " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open"));
  }

  std::string path_;
  int folderFd_ = -1;  // the data folder, when the store is reached through it
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool failed_ = false;
  bool readOnly_ = false;
  std::string why_;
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
    // A value too wide for an int was logged when the store was read in.
    return v != nullptr ? ClampToInt(std::get<long long>(v->value)) : defaultValue;
  });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  WithStore([&](Store& st) {
    st.Set(key, Value{static_cast<int>(ValueType::Int), static_cast<long long>(value)});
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
    st.Set(key, Value{static_cast<int>(ValueType::Float), static_cast<double>(value)});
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
    st.Set(key, Value{static_cast<int>(ValueType::String), std::string(value)});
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
