#pragma once
// The persistent store of named 32-bit integers: read with a default, write, flush.
// Writes land in memory; a flush makes every changed value durable in one transaction. A flush
// with nothing changed touches no disk.
//
// A store that cannot write for a while (a full disk, a read-only file or folder, a lock held
// by another program) keeps every value in memory, says so through saving(), and writes them
// all out once it can again. No flush ever waits for a lock: what has to wait is written by the
// store's own writer thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace dicedare {

using StoreValues = std::map<std::string, std::int32_t, std::less<>>;

class Store {
 public:
  virtual ~Store() = default;
  // The stored value of `key`, or `fallback` when the key is absent.
  std::int32_t get(std::string_view key, std::int32_t fallback) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, std::int32_t value);
  // Makes every value written so far durable; returns false when they are not durable yet (the
  // values stay in memory, and the store writes them once it can: a later flush, or the
  // writer, as soon as the file is free).
  bool flush();
  // The last flush, at exit: tries once more at once, whatever the retry timer says, and waits
  // at most `limit` for what another program holds up. True when every value is durable.
  bool save_now(std::chrono::milliseconds limit);
  // Hands what the store has to tell the player (warnings that came up while writing in the
  // background) to the warn callback, on the caller's thread. Flushes do it too; the frame
  // loop calls it once a frame.
  virtual void deliver_messages() {}
  // Every key with its current value, for dumps.
  const StoreValues& values() const { return values_; }
  // Number of flushes that wrote something: tests and benchmarks watch it.
  std::uint64_t commits() const { return commits_; }
  // False while the values are meant to be kept but cannot be: the game tells the player that
  // progress is not being saved.
  virtual bool saving() const { return true; }

 protected:
  // Writes `changes` durably; called only when something changed. False: not durable yet.
  virtual bool commit(const StoreValues& changes) = 0;
  // After a commit that was not durable: waits at most `limit` for the values to be written,
  // trying at once. True when they are.
  virtual bool wait_written(std::chrono::milliseconds) { return false; }
  StoreValues values_;

 private:
  StoreValues dirty_;
  std::uint64_t commits_ = 0;
};

// A store that lives in memory only, for tests and for a run asked to keep nothing.
class MemoryStore final : public Store {
 public:
  MemoryStore() = default;
  explicit MemoryStore(StoreValues initial) { values_ = std::move(initial); }

 protected:
  bool commit(const StoreValues&) override { return true; }
};

using StoreWarn = std::function<void(const std::string&)>;

// The store folder: $XDG_DATA_HOME/dicedare, else ~/.local/share/dicedare.
std::string default_data_dir();

struct StoreTiming {
  // How often a store that cannot write tries again.
  std::chrono::milliseconds retry_every{3000};
  // How long another program may keep the file locked before the player is told that progress
  // is not being saved (meanwhile the writer tries again every 50 ms).
  std::chrono::milliseconds busy_wait{3000};
  // Whether writes that have to wait go to a thread of the store's own. Without one (the page
  // has no threads) they are tried again, without waiting, at later flushes.
  bool writer_thread = true;
};

// The store file of the folder `dir`.
std::string store_file(const std::string& dir);

// Opens the store kept in `dir` (created if needed). It always gives a working store, unless
// another running game holds the folder: then it gives null and says so in `refused`. Every
// problem with the folder or the file reaches `warn` once, naming the file.
std::unique_ptr<Store> open_store(const std::string& dir, const StoreWarn& warn,
                                  std::string& refused, StoreTiming timing = {});

// The values stored in `dir`, read without writing anything there and whether or not another
// game holds the folder; none when there are none or they cannot be read.
StoreValues read_store_values(const std::string& dir);

}  // namespace dicedare
