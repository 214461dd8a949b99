#include "engine/PrefsRows.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>

namespace engine::prefs {
namespace {

// A float in an integer row (written by another program): the nearest 64-bit integer.
long long ToInteger(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2e18) return LLONG_MAX;
  if (d <= -9.2e18) return LLONG_MIN;
  return std::llround(d);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes != nullptr ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                          : std::string();
}

}  // namespace

Row ReadRow(sqlite3_stmt* statement, int first) {
  Row row;
  row.first = ColumnBytes(statement, first);
  Value& v = row.second;
  v.type = sqlite3_column_int(statement, first + 1);
  const int column = first + 2;
  if (v.type == static_cast<int>(ValueType::Int)) {
    v.value = sqlite3_column_type(statement, column) == SQLITE_FLOAT
                  ? ToInteger(sqlite3_column_double(statement, column))
                  : static_cast<long long>(sqlite3_column_int64(statement, column));
  } else if (v.type == static_cast<int>(ValueType::Float)) {
    v.value = sqlite3_column_double(statement, column);
  } else {
    v.value = ColumnBytes(statement, column);
  }
  return row;
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  if (const auto* i = std::get_if<long long>(&value.value)) {
    sqlite3_bind_int64(statement, index, *i);
  } else if (const auto* d = std::get_if<double>(&value.value)) {
    sqlite3_bind_double(statement, index, *d);
  } else {
    // Stored as bytes: the game's texts are kept exactly as given.
    const std::string& text = std::get<std::string>(value.value);
    sqlite3_bind_blob(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
}

std::vector<Row> ReadableRows(const std::string& file) {
  std::vector<Row> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
    if (sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return rows;
    }
  }
  sqlite3_stmt* next = nullptr;
  // Walks the table itself (never its key index, which may be what is damaged) in rowid order,
  // so that a read can start again past a damaged page.
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, type, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1, &next,
                         nullptr) == SQLITE_OK) {
    long long after = LLONG_MIN;
    long long jump = 1;
    for (;;) {
      sqlite3_reset(next);
      sqlite3_bind_int64(next, 1, after);
      int rc;
      while ((rc = sqlite3_step(next)) == SQLITE_ROW) {
        rows.push_back(ReadRow(next, 1));
        after = sqlite3_column_int64(next, 0);
        jump = 1;
      }
      if (rc == SQLITE_DONE) break;
      // The next row sits on a page that cannot be read: look further on, twice as far each
      // time, until a readable page answers or the rowids run out.
      if (after < 0) after = 0;
      if (jump > LLONG_MAX / 2 || after > LLONG_MAX - jump) break;
      after += jump;
      jump *= 2;
    }
  }
  sqlite3_finalize(next);
  sqlite3_close(db);
  return rows;
}

std::string ImmutableUri(const std::string& file) {
  std::string uri = "file:";
  for (char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace engine::prefs
