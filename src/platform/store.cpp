#include "platform/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/utf8.h"

namespace dicedare {

std::int32_t Store::get(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool Store::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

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

bool Store::save_now(std::chrono::milliseconds limit) {
  if (flush()) return true;
  // Written by now (the changes are still marked, so one more flush writes them again: the
  // same values, a moment later).
  return wait_written(limit) && flush();
}

std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/dicedare";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/dicedare";
  return ".dicedare";
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The store file carries this application id and its format version in user_version. Files
// made before both existed (version 1) are known by their exact tables.
constexpr int application_id = 0x44446172;  // "DDar"
constexpr int format_version = 2;

// What a result code of SQLite means for the file.
enum class Trouble { None, Busy, Damaged, CannotWrite };

Trouble trouble_of(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Trouble::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Trouble::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Trouble::Damaged;
    default:  // full, read-only, no permission, I/O error, cannot open, out of memory
      return Trouble::CannotWrite;
  }
}

struct Connection {
  sqlite3* db = nullptr;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& o) noexcept : db(o.db) { o.db = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    std::swap(db, o.db);
    return *this;
  }
  ~Connection() { sqlite3_close(db); }
  std::string error() const;
};

// SQLite's message for the last error of `db`, with the system's reason where there is one.
std::string describe(sqlite3* db) {
  if (!db) return "out of memory";
  std::string m = sqlite3_errmsg(db);
  if (int e = sqlite3_system_errno(db); e != 0) m += std::string(": ") + std::strerror(e);
  return m;
}

std::string Connection::error() const {
  return describe(db);
}

// No statement ever waits for a lock held by another connection: it fails with SQLITE_BUSY,
// and the store's writer tries again later.
int connect(const std::string& name, int flags, Connection& c) {
  int rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
  if (c.db) sqlite3_extended_result_codes(c.db, 1);
  return rc;
}

// Runs a statement to its end; each row goes to `row`. Returns SQLite's result code.
int query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (row) row(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string text_of(sqlite3_stmt* st, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return t ? t : "";
}

// What a file holds, found by reading it only.
struct Probe {
  int rc = SQLITE_OK;  // an error met while reading
  enum Kind { Ours, Empty, Foreign, Newer } kind = Foreign;
  int version = 0;
  std::string detail;
};

// The columns of a table as "name type," pairs, primary key marked.
std::string columns_of(sqlite3* db, const std::string& table, int& rc) {
  std::string cols;
  rc = query(db, ("PRAGMA table_info(" + table + ")").c_str(), [&](sqlite3_stmt* st) {
    cols += text_of(st, 1) + " " + text_of(st, 2) + (sqlite3_column_int(st, 5) ? " key" : "") + ",";
  });
  return cols;
}

Probe probe(sqlite3* db) {
  Probe p;
  int app = 0, user = 0;
  p.rc = query(db, "PRAGMA application_id",
               [&](sqlite3_stmt* st) { app = sqlite3_column_int(st, 0); });
  if (p.rc == SQLITE_OK)
    p.rc = query(db, "PRAGMA user_version",
                 [&](sqlite3_stmt* st) { user = sqlite3_column_int(st, 0); });
  bool other_objects = false, has_store = false, has_format = false;
  if (p.rc == SQLITE_OK)
    p.rc = query(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* st) {
      const std::string type = text_of(st, 0), name = text_of(st, 1);
      if (type == "table" && name == "store")
        has_store = true;
      else if (type == "table" && name == "store_format")
        has_format = true;
      else if (!(type == "index" && name.rfind("sqlite_autoindex_store", 0) == 0))
        other_objects = true;
    });
  if (p.rc != SQLITE_OK) return p;
  if (app != 0 && app != application_id) {
    p.detail = "it belongs to another program (application id " + std::to_string(app) + ")";
    return p;
  }
  if (app == application_id && user > format_version) {
    p.kind = Probe::Newer;
    p.version = user;
    return p;
  }
  if (app == 0 && user == 0 && !has_store && !has_format && !other_objects) {
    p.kind = Probe::Empty;  // a new file whose first write never happened
    return p;
  }
  // Ours: exactly our tables with exactly our columns, and the format row of its version.
  // Files from before the application id (version 1) are known by these alone; version 1 wrote
  // its tables one statement at a time, so such a file may lack some of them.
  const int version = app == application_id ? user : 1;
  int rc = SQLITE_OK;
  const bool store_ok = !has_store || columns_of(db, "store", rc) == "key TEXT key,value INTEGER,";
  bool format_ok = true;
  int format_rows = 0;
  if (rc == SQLITE_OK && has_format) {
    format_ok = columns_of(db, "store_format", rc) == "name TEXT key,version INTEGER,";
    if (rc == SQLITE_OK && format_ok)
      rc = query(db, "SELECT name, version FROM store_format", [&](sqlite3_stmt* st) {
        ++format_rows;
        if (text_of(st, 0) != "dicedare" || sqlite3_column_int(st, 1) != version) format_ok = false;
      });
  }
  if (rc != SQLITE_OK) {
    p.rc = rc;
    return p;
  }
  const bool tables_ok = !other_objects && store_ok && format_ok;
  if (app == application_id) {
    if (!tables_ok || !has_store || format_rows != 1) {
      p.rc = SQLITE_CORRUPT;  // made by us, yet not whole
      p.detail = "its tables are not whole";
      return p;
    }
  } else if (!tables_ok || user != 0) {
    p.detail = "its tables are not those of a Dice & Dare store";
    return p;
  }
  p.kind = Probe::Ours;
  p.version = version;
  return p;
}

int quick_check(sqlite3* db) {
  bool ok = false;
  int rc = query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
    if (text_of(st, 0) == "ok") ok = true;
  });
  if (rc != SQLITE_OK) return rc;
  return ok ? SQLITE_OK : SQLITE_CORRUPT;
}

int read_values(sqlite3* db, StoreValues& out) {
  out.clear();
  return query(db, "SELECT key, value FROM store", [&](sqlite3_stmt* st) {
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (sqlite3_column_type(st, 0) != SQLITE_NULL && v >= INT32_MIN && v <= INT32_MAX)
      out[text_of(st, 0)] = static_cast<std::int32_t>(v);
  });
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Brings a file of `from` (0: empty) up to the current format in one transaction.
int migrate(sqlite3* db, int from, std::string& error) {
  if (from == format_version) return SQLITE_OK;
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    error = describe(db);
    return rc;
  }
  // 0 -> 2: a new file. 1 -> 2: the tables stay as they are; the file gets its id and version.
  const std::string sql =
      "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS store_format(name TEXT PRIMARY KEY NOT NULL, version INTEGER);"
      "INSERT OR REPLACE INTO store_format VALUES('dicedare', " +
      std::to_string(format_version) +
      ");PRAGMA application_id = " + std::to_string(application_id) +
      ";PRAGMA user_version = " + std::to_string(format_version) + ";";
  rc = exec(db, sql.c_str());
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    error = describe(db);
    exec(db, "ROLLBACK");
  }
  return rc;
}

int write_values(sqlite3* db, const StoreValues& changes, std::string& error) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    error = describe(db);
    return rc;
  }
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, value) VALUES(?, ?)", -1, &st,
                          nullptr);
  for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
    sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, it->second);
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(st);
  }
  if (rc != SQLITE_OK) error = describe(db);
  sqlite3_finalize(st);
  if (rc == SQLITE_OK && (rc = exec(db, "COMMIT")) != SQLITE_OK) error = describe(db);
  if (rc != SQLITE_OK) exec(db, "ROLLBACK");
  return rc;
}

// Why the file at `path` cannot be an SQLite store, found from its first bytes (SQLite itself
// takes a file shorter than its header for an empty one and writes over it); empty when it may
// be one: absent, empty, or starting with SQLite's header.
std::string what_is_wrong_with(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  static constexpr char magic[] = "SQLite format 3";  // 16 bytes with its 0
  char head[100];
  ssize_t got = 0;
  while (got < static_cast<ssize_t>(sizeof head)) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  if (got == 0) return {};
  if (got < static_cast<ssize_t>(sizeof head))
    return "it is " + std::to_string(got) + " bytes long, too short for a store";
  if (std::memcmp(head, magic, sizeof magic) != 0) return "it is not an SQLite file";
  return {};
}

// An SQLite URI for a file name, so that no character of the name reads as URI syntax.
std::string file_uri(const std::string& path) {
  return "file:" + percent_encoded(path, "/");
}

// What a store file holds, read without writing to it or beside it.
struct Reading {
  enum Result { Values, Absent, Damaged, Foreign, Newer, Unreadable } result = Unreadable;
  StoreValues values;
  std::string detail;
};

Reading read_connection(const std::string& name, int flags) {
  Reading r;
  Connection c;
  int rc = connect(name, flags, c);
  Probe p;
  if (rc == SQLITE_OK) {
    p = probe(c.db);
    rc = p.rc;
  }
  if (rc == SQLITE_OK && p.kind == Probe::Ours) rc = quick_check(c.db);
  if (rc != SQLITE_OK) {
    r.result = trouble_of(rc) == Trouble::Damaged ? Reading::Damaged : Reading::Unreadable;
    r.detail = p.detail.empty() ? c.error() : p.detail;
    return r;
  }
  switch (p.kind) {
    case Probe::Empty: r.result = Reading::Values; break;
    case Probe::Foreign:
      r.result = Reading::Foreign;
      r.detail = p.detail;
      return r;
    case Probe::Newer: r.result = Reading::Newer; break;
    case Probe::Ours: r.result = Reading::Values; break;
  }
  if (p.kind != Probe::Empty && (rc = read_values(c.db, r.values)) != SQLITE_OK &&
      p.kind == Probe::Ours) {
    r.result = Reading::Unreadable;
    r.detail = c.error();
  }
  return r;
}

Reading read_without_writing(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Reading r;
    r.result = ec ? Reading::Unreadable : Reading::Absent;
    r.detail = ec.message();
    return r;
  }
  if (std::string why = what_is_wrong_with(path); !why.empty()) {
    Reading r;
    r.result = Reading::Damaged;
    r.detail = std::move(why);
    return r;
  }
  // Values still in the write-ahead log need SQLite's recovery, which writes an index beside
  // the file: a private copy of both files takes it, elsewhere.
  const std::string wal = path + "-wal";
  if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec) {
    std::string tmpl = (fs::temp_directory_path(ec) / "dicedare-store-XXXXXX").string();
    if (!ec && ::mkdtemp(tmpl.data())) {
      const fs::path copy = store_file(tmpl);
      std::error_code e1, e2;
      fs::copy_file(path, copy, e1);
      fs::copy_file(wal, copy.string() + "-wal", e2);
      std::optional<Reading> r;
      if (!e1 && !e2) r = read_connection(copy.string(), SQLITE_OPEN_READWRITE);
      fs::remove_all(tmpl, ec);
      if (r && r->result != Reading::Unreadable) return *r;
    }
  }
  // Nothing in the log (or no room for the copy): the file alone, opened as unchanging.
  return read_connection(file_uri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// The result of trying to open the store file for writing.
struct Attempt {
  enum Result { Ready, CannotWrite, Busy, Damaged, Foreign, Newer } result = CannotWrite;
  Connection c;
  StoreValues values;
  std::string detail;
};

Attempt::Result result_of(int rc) {
  switch (trouble_of(rc)) {
    case Trouble::None: return Attempt::Ready;
    case Trouble::Busy: return Attempt::Busy;
    case Trouble::Damaged: return Attempt::Damaged;
    case Trouble::CannotWrite: break;
  }
  return Attempt::CannotWrite;
}

Attempt try_open(const std::string& path) {
  Attempt a;
  if (std::string why = what_is_wrong_with(path); !why.empty()) {
    a.result = Attempt::Damaged;
    a.detail = std::move(why);
    return a;
  }
  std::error_code ec;
  const bool existed = fs::exists(path, ec);
  if (!existed && fs::is_symlink(fs::symlink_status(path, ec))) {
    // Making the file would follow the link out of the data folder.
    a.result = Attempt::CannotWrite;
    a.detail = "it is a link to " + fs::read_symlink(path, ec).string() + ", which does not exist";
    return a;
  }
  if (existed) {
    // Only a file known to be ours is opened for writing, even to look at it: the last
    // connection to a file in WAL mode to close checkpoints it and removes its -wal and -shm,
    // and one with a hot journal is rolled back.
    Reading r = read_without_writing(path);
    if (r.result == Reading::Foreign || r.result == Reading::Newer) {
      a.result = r.result == Reading::Foreign ? Attempt::Foreign : Attempt::Newer;
      a.detail = std::move(r.detail);
      a.values = std::move(r.values);
      return a;
    }
  }
  // A new file is never made through a link that appeared meanwhile.
  const int flags =
      SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
  int rc = connect(path, flags, a.c);
  auto failed = [&](int code, const std::string& detail = {}) {
    a.result = result_of(code);
    a.detail = !detail.empty() ? detail : a.c.db ? a.c.error() : sqlite3_errstr(code);
    a.c = Connection();
    return std::move(a);
  };
  if (rc != SQLITE_OK) return failed(rc);
  if (sqlite3_db_readonly(a.c.db, "main") == 1) {
    a.result = Attempt::CannotWrite;
    a.detail = "the file is read-only";
    a.c = Connection();
    return a;
  }
  Probe p = probe(a.c.db);
  if (p.rc != SQLITE_OK) return failed(p.rc, p.detail);
  if (p.kind == Probe::Foreign || p.kind == Probe::Newer) {
    a.result = p.kind == Probe::Foreign ? Attempt::Foreign : Attempt::Newer;
    a.detail = p.detail;
    if (p.kind == Probe::Newer) read_values(a.c.db, a.values);
    a.c = Connection();
    return a;
  }
  if (p.kind == Probe::Ours && (rc = quick_check(a.c.db)) != SQLITE_OK)
    return failed(rc, trouble_of(rc) == Trouble::Damaged ? "the integrity check failed" : "");
  // Only now that the file is known to be ours does anything write to it.
  if ((rc = exec(a.c.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return failed(rc);
  if ((rc = exec(a.c.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc);
  std::string error;
  if ((rc = migrate(a.c.db, p.kind == Probe::Empty ? 0 : p.version, error)) != SQLITE_OK)
    return failed(rc, error);
  if ((rc = read_values(a.c.db, a.values)) != SQLITE_OK) return failed(rc);
  a.result = Attempt::Ready;
  return a;
}

// Renames without ever replacing a file already there.
bool rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

// Moves the three files of a damaged store to names that no earlier copy has.
bool move_aside(const std::string& path, std::string& aside, std::string& error) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    aside = path + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    if (fs::exists(aside, ec) || fs::exists(aside + "-wal", ec) || fs::exists(aside + "-shm", ec))
      continue;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::string from = path + suffix, to = aside + suffix;
      if (!*suffix || fs::exists(from, ec)) {
        if (!rename_no_replace(from, to)) {
          if (errno == EEXIST && !*suffix) break;  // somebody took the name: the next one
          error = std::strerror(errno);
          return false;
        }
      }
      if (!std::strcmp(suffix, "-shm")) return true;
    }
  }
  error = "no free name";
  return false;
}

// One running game per data folder: a lock on the folder, let go when the process ends.
struct FolderLock {
  int fd = -1;
  ~FolderLock() {
    if (fd >= 0) ::close(fd);
  }
};

enum class LockResult { Taken, HeldElsewhere, NoFolder };

LockResult take_lock(const std::string& dir, FolderLock& lock) {
  if (lock.fd >= 0) return LockResult::Taken;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LockResult::NoFolder;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return LockResult::HeldElsewhere;
  }
  lock.fd = fd;  // a folder that cannot be locked at all (some network file systems) is used
  return LockResult::Taken;
}

std::string already_running(const std::string& dir) {
  return "Dice & Dare is already running with its data in " + dir +
         "; close that game first (or start this one with another --data-dir)";
}

const char* not_saved = "progress will not be saved";

// The store in an SQLite file (WAL journal, full sync), durable once flush returns true.
//
// The file belongs to one side at a time. The frame thread writes while nothing stands in the
// way, never waiting for a lock (a write that would wait fails at once). Once a write cannot be
// done, the writer takes the file over: the frame hands it every value at each flush, and it
// tries again (every 50 ms while another program holds the lock, else every retry_every) until
// everything is written; then the file goes back to the frame.
class SqliteStore final : public Store {
 public:
  SqliteStore(std::string dir, const StoreWarn& warn, StoreTiming timing)
      : dir_(std::move(dir)), path_(store_file(dir_)), warn_(warn), timing_(timing) {}
  ~SqliteStore() override {
    {
      std::lock_guard<std::mutex> lk(m_);
      quit_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // Opens the file, or settles on playing in memory with what can be read. Never waits for
  // another program: a locked file is read without writing, and the writer opens it once free.
  void start(std::unique_ptr<FolderLock> lock) {
    lock_ = std::move(lock);
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      stop("cannot make the folder " + dir_ + " (" + ec.message() + "); " + not_saved, true);
      return;
    }
    Attempt a = try_open(path_);
    if (a.result == Attempt::Damaged) a = replace_damaged(a.detail);
    switch (a.result) {
      case Attempt::Ready:
        db_ = std::move(a.c);
        remember_file();
        values_ = std::move(a.values);
        return;
      case Attempt::Foreign: return foreign(a.detail);
      case Attempt::Newer:
        values_ = std::move(a.values);
        stop("the file " + path_ + " was written by a newer version of Dice & Dare; its values " +
                 "are read but not changed, and " + not_saved,
             false);
        return;
      case Attempt::Damaged:  // stays damaged and could not be moved: said already
        return;
      case Attempt::CannotWrite:
      case Attempt::Busy: break;
    }
    // Not writable now: play on with what the file holds, and write again when it can.
    const bool busy = a.result == Attempt::Busy;
    const std::string why = busy ? "another program keeps it locked" : a.detail;
    Reading r = read_without_writing(path_);
    switch (r.result) {
      case Reading::Values:
      case Reading::Absent:
      case Reading::Newer: {
        values_ = std::move(r.values);
        const std::string message =
            "cannot write the store " + path_ + " (" + why + "); the game plays on with " +
            (r.result == Reading::Absent ? "defaults" : "the values it holds") + " but " +
            not_saved + " until it can be written again";
        if (busy && r.result != Reading::Newer) {
          // Most locks go soon: the player hears of it only if this one stays.
          std::lock_guard<std::mutex> lk(m_);
          busy_message_ = message;
          trouble_since_ = Clock::now();
          writer_owns_ = true;
          may_retry_ = true;
          start_writer();
          return;
        }
        stop(message, r.result != Reading::Newer);
        return;
      }
      case Reading::Damaged:
        stop("the store " + path_ + " is damaged (" + r.detail + ") and cannot be moved aside (" +
                 why + "); the game starts on defaults and " + not_saved,
             true);
        return;
      case Reading::Foreign: return foreign(r.detail);
      case Reading::Unreadable:
        stop("cannot read the store " + path_ + " (" + (r.detail.empty() ? why : r.detail) +
                 "); the game starts on defaults and " + not_saved + " (the file is left as it is)",
             false);
        return;
    }
  }

  bool saving() const override { return saving_.load(); }

  void deliver_messages() override {
    std::vector<std::string> messages;
    {
      std::lock_guard<std::mutex> lk(m_);
      messages.swap(messages_);
    }
    for (const auto& m : messages) warn_(m);
  }

 protected:
  bool commit(const StoreValues& changes) override {
    deliver_messages();
    {
      std::unique_lock<std::mutex> lk(m_);
      if (writer_owns_) {
        if (!may_retry_) return false;
        handed_.replace(values_);
        if (!timing_.writer_thread && Clock::now() >= next_try_) attempt(lk);
        const bool written = !writer_owns_;
        lk.unlock();
        deliver_messages();
        return written;
      }
      if (!saving_ && !may_retry_) return false;
    }
    std::string error;
    switch (write_out(changes, values_, error)) {
      case Outcome::Written: deliver_messages(); return true;
      case Outcome::Busy: {
        std::lock_guard<std::mutex> lk(m_);
        busy_message_ = "cannot write the store " + path_ +
                        " (another program keeps it locked); the game plays on but " + not_saved +
                        " until it can be written again";
        trouble_since_ = Clock::now();
        next_try_ = Clock::now() + busy_retry;
        hand_over();
        break;
      }
      case Outcome::Failed:
        stop("cannot write the store " + path_ + " (" + error + "); the game plays on but " +
                 not_saved + " until it can be written again",
             true);
        break;
      case Outcome::GaveUp: stop(error, false); break;
    }
    deliver_messages();
    return false;
  }

  bool wait_written(std::chrono::milliseconds limit) override {
    deliver_messages();
    std::unique_lock<std::mutex> lk(m_);
    if (!writer_owns_ || !may_retry_) return false;
    if (!timing_.writer_thread) {
      attempt(lk);
    } else {
      const auto deadline = Clock::now() + limit;
      const std::uint64_t seen = attempts_;
      hurry_until_ = deadline;
      next_try_ = Clock::now();
      wake_.notify_all();
      // Another program's lock may go within the limit; a full disk or a read-only file will
      // not: one attempt tells.
      done_.wait_until(lk, deadline, [&] {
        return !writer_owns_ || !may_retry_ || (attempts_ > seen && last_ == Outcome::Failed);
      });
      hurry_until_ = {};
    }
    const bool written = !writer_owns_;
    lk.unlock();
    deliver_messages();
    return written;
  }

 private:
  enum class Outcome { Written, Busy, Failed, GaveUp };
  static constexpr std::chrono::milliseconds busy_retry{50};

  void foreign(const std::string& detail) { stop(foreign_message(detail), false); }
  std::string foreign_message(const std::string& detail) const {
    return "the file " + path_ + " is not a Dice & Dare store (" + detail +
           "); it is left as it is, the game starts on defaults and " + not_saved;
  }

  // Tells the player, and stops saving; with `retry` the writer takes the file over and tries
  // again every retry_every. On the frame thread, while the frame holds the file.
  void stop(const std::string& message, bool retry) {
    warn_(message);
    saving_ = false;
    std::lock_guard<std::mutex> lk(m_);
    may_retry_ = retry;
    next_try_ = Clock::now() + retry_interval();
    if (retry) hand_over();
  }

  std::chrono::milliseconds retry_interval() const {
    // Never a busy loop, even when asked to retry at every chance.
    return std::max(timing_.retry_every, std::chrono::milliseconds(20));
  }

  // The writer takes the file over, with every value of the run (under m_).
  void hand_over() {
    handed_.replace(values_);
    writer_owns_ = true;
    may_retry_ = true;
    start_writer();
  }

  void start_writer() {
    if (timing_.writer_thread && !writer_.joinable())
      writer_ = std::thread([this] { run_writer(); });
  }

  void run_writer() {
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
      wake_.wait(lk, [&] { return quit_ || (writer_owns_ && may_retry_); });
      if (quit_) return;
      const auto now = Clock::now();
      if (now < next_try_) {
        wake_.wait_until(lk, next_try_, [&] { return quit_ || Clock::now() >= next_try_; });
        continue;
      }
      attempt(lk);
    }
  }

  // One try at writing what was handed over (or, with nothing handed, at opening the file);
  // with `lk` held, let go while it works.
  void attempt(std::unique_lock<std::mutex>& lk) {
    const HandedValues job = handed_;
    lk.unlock();
    std::string error;
    const Outcome o = job.serial > written_serial_ ? write_out(job.values, job.values, error)
                                                   : (db_.db ? Outcome::Written : open_file(error));
    lk.lock();
    const auto now = Clock::now();
    last_ = o;
    ++attempts_;
    const bool hurry = now < hurry_until_;
    switch (o) {
      case Outcome::Written:
        written_serial_ = job.serial;
        trouble_since_.reset();
        if (handed_.serial == job.serial) writer_owns_ = false;  // else: the newer ones next
        next_try_ = now;
        if (!saving_) {
          saving_ = true;
          messages_.push_back("the store " + path_ + " can be written again: progress is saved");
        }
        break;
      case Outcome::Busy:
        if (!trouble_since_) trouble_since_ = now;
        if (saving_ && now - *trouble_since_ >= timing_.busy_wait) {
          saving_ = false;
          messages_.push_back(busy_message_);
        }
        next_try_ = now + (saving_ || hurry ? busy_retry : retry_interval());
        break;
      case Outcome::Failed:
        if (saving_) {
          saving_ = false;
          messages_.push_back("cannot write the store " + path_ + " (" + error +
                              "); the game plays on but " + not_saved +
                              " until it can be written again");
        }
        next_try_ = now + retry_interval();
        break;
      case Outcome::GaveUp:
        saving_ = false;
        may_retry_ = false;
        messages_.push_back(error);
        break;
    }
    done_.notify_all();
  }

  // Writes `changes`; when the file has to be opened (again), every value of `all`. By the side
  // that holds the file.
  Outcome write_out(const StoreValues& changes, const StoreValues& all, std::string& error) {
    bool removed = false;
    if (db_.db && !same_file()) {
      // The file, or its whole folder, was removed while the game ran: made again.
      db_ = Connection();
      lock_.reset();
      removed = true;
    }
    bool fresh = false;
    if (!db_.db) {
      const Outcome o = open_file(error);
      if (o != Outcome::Written) return o;
      fresh = true;
    }
    const int rc = write_values(db_.db, fresh ? all : changes, error);
    switch (trouble_of(rc)) {
      case Trouble::None:
        if (removed)
          say("the store " + path_ + " was removed while the game ran; it was made again with " +
              "every value of this run");
        return Outcome::Written;
      case Trouble::Busy: return Outcome::Busy;
      case Trouble::Damaged:
        // The damage showed only now, past the check at opening: the file goes aside like any
        // damaged one, and a fresh file takes every value of this run.
        db_ = Connection();
        return replace_while_playing(all, error) ? Outcome::Written : Outcome::Failed;
      case Trouble::CannotWrite: break;
    }
    return Outcome::Failed;
  }

  // Opens the file for writing again: the folder made, locked, the file checked.
  Outcome open_file(std::string& error) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
      error = "cannot make the folder " + dir_ + ": " + ec.message();
      return Outcome::Failed;
    }
    if (!lock_) lock_ = std::make_unique<FolderLock>();
    switch (take_lock(dir_, *lock_)) {
      case LockResult::Taken: break;
      case LockResult::NoFolder:
        error = "cannot open the folder " + dir_ + ": " + std::strerror(errno);
        return Outcome::Failed;
      case LockResult::HeldElsewhere:
        error = already_running(dir_) + "; this game keeps its values in memory";
        return Outcome::GaveUp;
    }
    Attempt a = try_open(path_);
    if (a.result == Attempt::Damaged) {
      std::string aside;
      if (!move_aside(path_, aside, error)) return Outcome::Failed;
      say("the store " + path_ + " was damaged (" + a.detail + "); it was moved to " + aside);
      a = try_open(path_);
    }
    switch (a.result) {
      case Attempt::Ready: break;
      case Attempt::Busy: return Outcome::Busy;
      case Attempt::Foreign: error = foreign_message(a.detail); return Outcome::GaveUp;
      case Attempt::Newer:
        error =
            "the file " + path_ + " was written by a newer version of Dice & Dare; " + not_saved;
        return Outcome::GaveUp;
      case Attempt::Damaged:
      case Attempt::CannotWrite: error = a.detail; return Outcome::Failed;
    }
    db_ = std::move(a.c);
    remember_file();
    return Outcome::Written;
  }

  // A message from either side, handed to the player on the frame thread.
  void say(std::string message) {
    std::lock_guard<std::mutex> lk(m_);
    messages_.push_back(std::move(message));
  }

  void remember_file() {
    struct stat st {};
    opened_ = ::stat(path_.c_str(), &st) == 0 ? std::optional<FileId>({st.st_dev, st.st_ino})
                                              : std::nullopt;
  }
  // Whether the path still names the file that was opened.
  bool same_file() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;
    return !opened_ || (opened_->dev == st.st_dev && opened_->ino == st.st_ino);
  }

  Attempt replace_damaged(const std::string& detail) {
    std::string aside, error;
    if (!move_aside(path_, aside, error)) {
      stop("the store " + path_ + " is damaged (" + detail + ") and cannot be moved aside (" +
               error + "); the game starts on defaults and " + not_saved,
           true);
      Attempt a;
      a.result = Attempt::Damaged;
      return a;
    }
    warn_("the store " + path_ + " was damaged (" + detail + "); it was moved to " + aside +
          " and the game starts with default values");
    return try_open(path_);
  }

  // A damaged file met while playing: moved aside, and a fresh one written with every value.
  bool replace_while_playing(const StoreValues& all, std::string& detail) {
    std::string aside, error;
    if (!move_aside(path_, aside, error)) return false;
    say("the store " + path_ + " was damaged (" + detail + "); it was moved to " + aside +
        " and this run's values are written to a new file");
    Attempt a = try_open(path_);
    if (a.result != Attempt::Ready) {
      detail = a.detail;
      return false;
    }
    db_ = std::move(a.c);
    remember_file();
    return write_values(db_.db, all, detail) == SQLITE_OK;
  }

  struct FileId {
    dev_t dev;
    ino_t ino;
  };
  // Every value of the run as last handed to the writer, numbered.
  struct HandedValues {
    StoreValues values;
    std::uint64_t serial = 0;
    void replace(const StoreValues& v) {
      values = v;
      ++serial;
    }
  };

  const std::string dir_, path_;
  const StoreWarn warn_;
  const StoreTiming timing_;
  // Whichever side holds the file.
  std::unique_ptr<FolderLock> lock_;
  Connection db_;
  std::optional<FileId> opened_;
  std::uint64_t written_serial_ = 0;
  // Shared, under m_.
  std::mutex m_;
  std::condition_variable wake_, done_;
  std::thread writer_;
  bool writer_owns_ = false;
  bool may_retry_ = false;
  bool quit_ = false;
  HandedValues handed_;
  std::optional<Clock::time_point> trouble_since_;
  Clock::time_point next_try_{}, hurry_until_{};
  std::string busy_message_;
  std::vector<std::string> messages_;
  std::uint64_t attempts_ = 0;
  Outcome last_ = Outcome::Written;
  std::atomic<bool> saving_{true};
};

}  // namespace

std::string store_file(const std::string& dir) {
  return dir + "/store.sqlite";
}

std::unique_ptr<Store> open_store(const std::string& dir, const StoreWarn& warn,
                                  std::string& refused, StoreTiming timing) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  auto lock = std::make_unique<FolderLock>();
  if (take_lock(dir, *lock) == LockResult::HeldElsewhere) {
    refused = already_running(dir);
    return nullptr;
  }
  auto store = std::make_unique<SqliteStore>(dir, warn, timing);
  store->start(std::move(lock));
  return store;
}

}  // namespace dicedare

namespace dicedare {

StoreValues read_store_values(const std::string& dir) {
  Reading r = read_without_writing(store_file(dir));
  return r.result == Reading::Values || r.result == Reading::Newer ? std::move(r.values)
                                                                   : StoreValues{};
}

}  // namespace dicedare
