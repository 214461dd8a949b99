#pragma once
// The rows of the preference store's table as SQLite holds them, shared by the store and by the
// rescue of a damaged store file. Engine-private: only the preference store uses it.
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace engine::prefs {

enum class ValueType { Int = 0, Float = 1, String = 2 };

// A stored value as it is in the table: its type column and its value. Integers keep all the
// 64 bits SQLite stores, so a value too wide for the game survives a copy of the store whole.
struct Value {
  int type = -1;
  std::variant<long long, double, std::string> value;
  bool operator==(const Value&) const = default;
};

using Row = std::pair<std::string, Value>;

// The row at the statement's current step, from its columns key, type and value at `first` on.
Row ReadRow(sqlite3_stmt* statement, int first);

// Binds a value to parameter `index` by the kind of value it holds.
void BindValue(sqlite3_stmt* statement, int index, const Value& value);

// Every row that SQLite can still read from the store file at `file`, in the order they were
// first written; rows on damaged pages are skipped. The file is opened read-only and never changed.
std::vector<Row> ReadableRows(const std::string& file);

// `file` as an SQLite URI naming the file read-only and unchanging: no lock or journal file is
// needed beside it, so it opens in a folder that cannot be written.
std::string ImmutableUri(const std::string& file);

}  // namespace engine::prefs
