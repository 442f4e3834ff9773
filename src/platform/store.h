#pragma once
// The persistent store of named 32-bit integers: read with a default, write, flush.
// Writes land in memory; a flush makes every changed value durable in one transaction. A flush
// with nothing changed touches no disk.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace dicedare {

class Store {
 public:
  virtual ~Store() = default;
  // The stored value of `key`, or `fallback` when the key is absent.
  std::int32_t get(std::string_view key, std::int32_t fallback) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, std::int32_t value);
  // Makes every value written so far durable; returns false when that failed.
  bool flush();
  // Every key with its current value, for dumps.
  const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }
  // Number of flushes that wrote something: tests and benchmarks watch it.
  std::uint64_t commits() const { return commits_; }

 protected:
  // Writes `changes` durably; called only when something changed.
  virtual bool commit(const std::map<std::string, std::int32_t, std::less<>>& changes) = 0;
  std::map<std::string, std::int32_t, std::less<>> values_;

 private:
  std::map<std::string, std::int32_t, std::less<>> dirty_;
  std::uint64_t commits_ = 0;
};

// A store that lives in memory only: for tests, and the fallback when no folder is writable.
class MemoryStore final : public Store {
 public:
  MemoryStore() = default;
  // Starts with values read elsewhere (a store file that cannot be written).
  explicit MemoryStore(std::map<std::string, std::int32_t, std::less<>> initial) {
    values_ = std::move(initial);
  }

 protected:
  bool commit(const std::map<std::string, std::int32_t, std::less<>>&) override { return true; }
};

// A store in an SQLite file (WAL journal, full sync), durable once flush returns.
class SqliteStore final : public Store {
 public:
  ~SqliteStore() override;
  // Opens or creates the store file. A damaged or foreign file is moved aside and a fresh one
  // started; `warn` receives a message for the player. Returns null when no file can be used.
  static std::unique_ptr<SqliteStore> open(const std::string& path,
                                           const std::function<void(const std::string&)>& warn);
  // Reads the values of a store file without changing it; empty when it cannot be read.
  static std::map<std::string, std::int32_t, std::less<>> read_only(const std::string& path);

 protected:
  bool commit(const std::map<std::string, std::int32_t, std::less<>>& changes) override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool load_all();
  sqlite3* db_;
};

// The store folder: $XDG_DATA_HOME/dicedare, else ~/.local/share/dicedare.
std::string default_data_dir();

// Opens the store in `dir` (created if needed); falls back to memory with a warning.
std::unique_ptr<Store> open_store(const std::string& dir,
                                  const std::function<void(const std::string&)>& warn);

}  // namespace dicedare
