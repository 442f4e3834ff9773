#include "platform/store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace dicedare {

std::int32_t Store::get(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::set(std::string_view key, std::int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;  // the per-frame writes land here
  if (it == values_.end())
    it = values_.emplace(std::string(key), value).first;
  else
    it->second = value;
  dirty_.insert_or_assign(it->first, value);
}

bool Store::flush() {
  if (dirty_.empty()) return true;
  if (!commit(dirty_)) return false;
  dirty_.clear();
  ++commits_;
  return true;
}

namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS store_format(name TEXT PRIMARY KEY NOT NULL, version INTEGER);"
    "INSERT OR IGNORE INTO store_format VALUES('dicedare', 1);";

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A store file is ours when it is an SQLite database whose tables are ours or absent.
bool is_our_file(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) return false;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (name != "store" && name != "store_format") ok = false;
  }
  sqlite3_finalize(st);
  return ok && rc == SQLITE_DONE;
}

sqlite3* open_db(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

bool prepare_db(sqlite3* db) {
  return is_our_file(db) && exec(db, "PRAGMA journal_mode=WAL") &&
         exec(db, "PRAGMA synchronous=FULL") && exec(db, schema);
}

}  // namespace

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

std::unique_ptr<SqliteStore> SqliteStore::open(
    const std::string& path, const std::function<void(const std::string&)>& warn) {
  sqlite3* db = open_db(path);
  if (!db) return nullptr;
  if (!prepare_db(db)) {
    sqlite3_close(db);
    // Keep the unreadable file for the player to inspect; never delete it.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = path + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      warn("the store file " + path + " is damaged and cannot be moved aside (" + ec.message() +
           ")");
      return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    warn("the store file " + path + " was damaged or not ours; it was moved to " + aside +
         " and the game starts with default values");
    db = open_db(path);
    if (!db || !prepare_db(db)) {
      sqlite3_close(db);
      return nullptr;
    }
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  if (!store->load_all()) return nullptr;
  return store;
}

namespace {
bool read_values(sqlite3* db, std::map<std::string, std::int32_t, std::less<>>& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &st, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (key && v >= INT32_MIN && v <= INT32_MAX) out[key] = static_cast<std::int32_t>(v);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}
}  // namespace

bool SqliteStore::load_all() { return read_values(db_, values_); }

std::map<std::string, std::int32_t, std::less<>> SqliteStore::read_only(const std::string& path) {
  std::map<std::string, std::int32_t, std::less<>> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      is_our_file(db))
    read_values(db, out);
  sqlite3_close(db);
  return out;
}

bool SqliteStore::commit(const std::map<std::string, std::int32_t, std::less<>>& changes) {
  if (!exec(db_, "BEGIN IMMEDIATE")) return false;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO store(key, value) VALUES(?, ?)", -1,
                               &st, nullptr) == SQLITE_OK;
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, it->second);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (ok && exec(db_, "COMMIT")) return true;
  exec(db_, "ROLLBACK");
  return false;
}

std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/dicedare";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/dicedare";
  return ".dicedare";
}

std::unique_ptr<Store> open_store(const std::string& dir,
                                  const std::function<void(const std::string&)>& warn) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = dir + "/store.sqlite";
  // A folder we may not write is not a damaged store: read what it holds and go on in memory.
  if (!ec && ::access(dir.c_str(), W_OK) == 0) {
    if (auto s = SqliteStore::open(path, warn)) return s;
  }
  warn("cannot write the store in " + dir + (ec ? " (" + ec.message() + ")" : std::string()) +
       "; changes will not be kept after the game closes");
  return std::make_unique<MemoryStore>(SqliteStore::read_only(path));
}

}  // namespace dicedare
