// The persistent store: values survive a kill -9 once flushed, a flush that changes nothing
// touches no disk; only a file SQLite finds damaged is moved aside (under a new name each
// time); a file of another program, of a newer version, or one that cannot be written is left
// exactly as it is while the game plays on in memory with what it holds; one running game per
// data folder; files of the first format are read and brought up to date.

#include "platform/store.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace dicedare {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const fs::path fixtures = fs::path(DICEDARE_TEST_FIXTURE_DIR) / "store";

// What the fixture files made by the first format hold.
const StoreValues first_format_values = {
    {"can", 3}, {"canst", 4}, {"dilst", 4}, {"gpst", 2}, {"verilenst", 300}};

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of a folder with its bytes: "left exactly as it is" compares two of these.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().filename().string()] = read_bytes(e.path());
  return files;
}

int count_aside(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos &&
        e.path().extension() != ".sqlite-wal")
      ++n;
  return n;
}

// Runs SQL on a file the way another program would.
void sql(const fs::path& file, const std::string& text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

int pragma(const fs::path& file, const char* name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  int v = -1;
  if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &st, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    v = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return v;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("dicedare-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (std::getenv("SHOW_WARNINGS")) std::cerr << all_warnings();
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    fs::remove_all(dir);
  }
  // Retries at every chance, and a lock is told of after 200 ms, so that tests run quickly.
  static StoreTiming fast() {
    StoreTiming t;
    t.retry_every = milliseconds(0);
    t.busy_wait = milliseconds(200);
    return t;
  }
  std::unique_ptr<Store> open(const fs::path& where = {}, StoreTiming timing = fast()) {
    std::string refused;
    auto s = open_store((where.empty() ? dir : where).string(),
                        [this](const std::string& m) { warnings.push_back(m); }, refused, timing);
    EXPECT_NE(s, nullptr) << refused;
    return s;
  }
  std::string file() const { return (dir / "store.sqlite").string(); }
  // A store file holding `values`, written by the game and closed.
  void make_store(const StoreValues& values, const fs::path& where = {}) {
    auto s = open(where);
    for (const auto& [k, v] : values) s->set(k, v);
    ASSERT_TRUE(s->flush());
  }
  std::string all_warnings() const {
    std::string all;
    for (const auto& w : warnings) all += w + "\n";
    return all;
  }

  // Mounts live in a mount namespace of this test process, so none outlives it. Skips the test
  // where the machine cannot mount (not root, or no mount namespaces).
  bool private_mounts() {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
      skip_reason = std::string("cannot mount here (") + std::strerror(errno) +
                    "): this test needs root to mount a tmpfs or a read-only bind mount";
      return false;
    }
    return true;
  }
  bool mount_tmpfs(const fs::path& where, const char* size) {
    fs::create_directories(where);
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, size) != 0) return false;
    mounts.push_back(where.string());
    return true;
  }
  // `what` (a file or a folder) becomes read-only where it is.
  bool bind_read_only(const fs::path& what) {
    if (::mount(what.c_str(), what.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    mounts.push_back(what.string());
    return ::mount(nullptr, what.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  void unmount_last() {
    ASSERT_EQ(::umount2(mounts.back().c_str(), 0), 0) << std::strerror(errno);
    mounts.pop_back();
  }

  fs::path dir;
  std::vector<std::string> warnings;
  std::vector<std::string> mounts;
  std::string skip_reason;
};

#define NEED_MOUNTS()                                   \
  do {                                                  \
    if (!private_mounts()) GTEST_SKIP() << skip_reason; \
  } while (0)

TEST_F(StoreTest, ReadsWithDefaultsAndKeepsFlushedValuesAcrossReopen) {
  {
    auto s = open();
    EXPECT_EQ(s->get("canst", 5), 5);
    EXPECT_FALSE(s->has("canst"));
    s->set("canst", 4);
    s->set("dilst", -7);
    s->set("gpst", INT32_MAX);
    EXPECT_EQ(s->get("canst", 5), 4);  // readable before the flush
    ASSERT_TRUE(s->flush());
    EXPECT_TRUE(s->saving());
  }
  auto s = open();
  EXPECT_EQ(s->get("canst", 5), 4);
  EXPECT_EQ(s->get("dilst", 0), -7);
  EXPECT_EQ(s->get("gpst", 0), INT32_MAX);
  EXPECT_TRUE(warnings.empty()) << all_warnings();
  EXPECT_EQ(pragma(file(), "application_id"), 0x44446172);
  EXPECT_EQ(pragma(file(), "user_version"), 2);
}

TEST_F(StoreTest, UnchangedWritesAndFlushesCommitNothing) {
  auto s = open();
  s->set("verilenst", 300);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(s->commits(), 1u);
  struct stat before {
  }, wal_before{};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  const bool has_wal = ::stat((file() + "-wal").c_str(), &wal_before) == 0;
  for (int i = 0; i < 1000; ++i) {
    s->set("verilenst", 300);
    ASSERT_TRUE(s->flush());
  }
  EXPECT_EQ(s->commits(), 1u);
  struct stat after {
  }, wal_after{};
  ASSERT_EQ(::stat(file().c_str(), &after), 0);
  EXPECT_EQ(before.st_size, after.st_size);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  if (has_wal) {
    ASSERT_EQ(::stat((file() + "-wal").c_str(), &wal_after), 0);
    EXPECT_EQ(wal_before.st_size, wal_after.st_size);
    EXPECT_EQ(wal_before.st_mtim.tv_nsec, wal_after.st_mtim.tv_nsec);
  }
  s->set("verilenst", 301);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(s->commits(), 2u);
}

TEST_F(StoreTest, AFlushedValueSurvivesKillDashNine) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string refused;
    auto s = open_store(
        dir.string(), [](const std::string&) {}, refused);
    for (int i = 1;; ++i) {
      s->set("canst", i);
      s->flush();
      if (i == 50) {
        char c = 'x';
        (void)!::write(ready[1], &c, 1);  // every value up to 50 is flushed
      }
    }
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  auto s = open();
  EXPECT_GE(s->get("canst", 0), 50);
  EXPECT_TRUE(warnings.empty()) << all_warnings();
}

TEST_F(StoreTest, OnlyAFileSqliteFindsDamagedIsMovedAsideAndNeverOverAnEarlierCopy) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"random bytes",
       [](const std::string& path) {
         std::mt19937 gen(7);
         std::ofstream out(path, std::ios::binary);
         for (int i = 0; i < 9000; ++i) out.put(static_cast<char>(gen()));
       }},
      {"a text file", [](const std::string& path) { std::ofstream(path) << "hello\n"; }},
      {"a store cut to one byte",
       [this](const std::string& path) {
         make_store({{"canst", 4}});
         fs::resize_file(path, 1);
       }},
      {"a store whose pages were overwritten",
       [this](const std::string& path) {
         fs::path elsewhere = dir / "elsewhere";
         fs::create_directories(elsewhere);
         {
           auto s = open(elsewhere);
           for (int i = 0; i < 400; ++i) s->set("key" + std::to_string(i), i);
           s->flush();
         }
         std::string bytes = read_bytes(elsewhere / "store.sqlite");
         for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
         std::ofstream(path, std::ios::binary) << bytes;
         fs::remove_all(elsewhere);
       }},
  };
  // All in the same folder, one after another within a second or two: each copy kept aside
  // under its own name.
  std::map<std::string, std::string> kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    c.make(file());
    kept[c.what] = read_bytes(file());
    auto s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get("canst", 5), 5);
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "moved to")) << warnings[0];
    s->set("canst", 3);
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(s->saving());
    fs::remove(file());
    fs::remove(file() + "-wal");
    fs::remove(file() + "-shm");
  }
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(dir))
    if (contains(e.path().filename().string(), ".damaged-")) copies.push_back(read_bytes(e.path()));
  ASSERT_EQ(copies.size(), cases.size());
  for (const auto& [what, bytes] : kept)
    EXPECT_EQ(std::count(copies.begin(), copies.end(), bytes), 1) << what << " kept byte for byte";
}

// A file whose damage the check at opening misses (found by the store fuzzer): the first write
// meets it, and the file goes aside like any damaged one while the game keeps saving.
TEST_F(StoreTest, DamageFoundByAWriteMovesTheFileAsideAndTheRunKeepsSaving) {
  fs::copy_file(fixtures / "damaged-on-write.sqlite", file());
  {
    auto s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get("dilst", 0), 3);  // what the file still held is kept
    s->set("canst", 3);
    EXPECT_TRUE(s->flush()) << all_warnings();
    EXPECT_TRUE(s->saving());
  }
  std::vector<std::string> copies;
  for (const auto& e : fs::directory_iterator(dir))
    if (contains(e.path().filename().string(), ".damaged-")) copies.push_back(read_bytes(e.path()));
  ASSERT_EQ(copies.size(), 1u) << all_warnings();
  EXPECT_FALSE(copies[0].empty());
  auto again = open();
  EXPECT_EQ(again->get("canst", 0), 3);
  EXPECT_EQ(again->get("dilst", 0), 3);
}

TEST_F(StoreTest, AnotherProgramsFileIsNeverModified) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"a table named store with other columns",
       "CREATE TABLE store(id INTEGER PRIMARY KEY, name TEXT, price REAL);"
       "INSERT INTO store VALUES(1, 'apple', 0.5);"},
      {"other tables", "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('x');"},
      {"our tables and one more",
       "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "CREATE TABLE notes(t TEXT); INSERT INTO store VALUES('canst', 9);"},
      {"our tables under another application id",
       "PRAGMA application_id = 7;"
       "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"},
      {"in WAL mode", "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    warnings.clear();
    sql(file(), text);
    const auto before = snapshot(dir);
    {
      auto s = open();
      EXPECT_EQ(s->get("canst", 5), 5);
      EXPECT_FALSE(s->saving());
      s->set("canst", 2);
      EXPECT_FALSE(s->flush());
      EXPECT_FALSE(s->flush());
      EXPECT_EQ(s->get("canst", 5), 2);  // play goes on in memory
      ASSERT_EQ(warnings.size(), 1u) << all_warnings();
      EXPECT_TRUE(contains(warnings[0], file())) << warnings[0];
      EXPECT_TRUE(contains(warnings[0], "not a Dice & Dare store")) << warnings[0];
    }
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(count_aside(dir), 0);
  }
}

// Files of another program, or of a newer version, left in WAL mode by a program that was
// killed: the rows in the -wal are read from a private copy, and no file of the folder changes
// (opening one for writing, even only to look, checkpointed it and removed its -wal and -shm).
TEST_F(StoreTest, FilesLeftInWalModeByOthersStayByteForByte) {
  struct Case {
    const char* what;
    const char* sql;
    const char* warning;
    std::int32_t dilst;  // what the game reads
  };
  const std::vector<Case> cases = {
      {"another program's file", "CREATE TABLE t(x); INSERT INTO t VALUES(1);",
       "not a Dice & Dare store", 5},
      {"a store of a newer version",
       "PRAGMA application_id = 1145332082; PRAGMA user_version = 3;"
       "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "CREATE TABLE store_format(name TEXT PRIMARY KEY NOT NULL, version INTEGER);"
       "INSERT INTO store_format VALUES('dicedare', 3); INSERT INTO store VALUES('dilst', 3);",
       "newer version", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    warnings.clear();
    // Made elsewhere and copied while its program still has it open: -wal and -shm included.
    const fs::path side = dir.string() + "-side";
    fs::create_directories(side);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((side / "store.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=WAL;") + c.sql).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    for (const char* suffix : {"", "-wal", "-shm"})
      fs::copy_file(side / (std::string("store.sqlite") + suffix), file() + suffix);
    sqlite3_close(db);
    fs::remove_all(side);
    ASSERT_GT(fs::file_size(file() + "-wal"), 0u);
    const auto before = snapshot(dir);
    {
      auto s = open();
      EXPECT_EQ(s->get("dilst", 5), c.dilst);
      EXPECT_FALSE(s->saving());
      s->set("dilst", 4);
      EXPECT_FALSE(s->save_now(milliseconds(100)));
      ASSERT_EQ(warnings.size(), 1u) << all_warnings();
      EXPECT_TRUE(contains(warnings[0], c.warning)) << warnings[0];
    }
    EXPECT_EQ(snapshot(dir), before);
  }
}

// The data folder removed while the game runs: the next flush makes it again and writes every
// value of the run (it used to write into the removed file and report success); where it cannot
// be made again, the flush says so.
TEST_F(StoreTest, ADataFolderRemovedWhilePlayingIsMadeAgainWithEveryValue) {
  const fs::path data = dir / "data";
  {
    auto s = open(data);
    s->set("canst", 4);
    ASSERT_TRUE(s->flush());
    fs::remove_all(data);
    s->set("dilst", 2);
    EXPECT_TRUE(s->flush()) << all_warnings();
    EXPECT_TRUE(s->saving());
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "was removed")) << warnings[0];
  }
  {
    auto s = open(data);
    EXPECT_EQ(s->get("canst", 0), 4);
    EXPECT_EQ(s->get("dilst", 0), 2);
    // Removed again, and a plain file where the folder was.
    fs::remove_all(data);
    std::ofstream(data) << "x";
    warnings.clear();
    s->set("gpst", 6);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->saving());
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "cannot write")) << warnings[0];
  }
}

// A store.sqlite that is a link to a file that does not exist: nothing is made through it, out
// of the data folder; the game plays on in memory and says so.
TEST_F(StoreTest, ADanglingLinkAsTheStoreIsNotFollowed) {
  const fs::path outside = dir.string() + "-outside";
  fs::remove_all(outside);
  fs::create_directories(outside);
  const fs::path data = dir / "data";
  fs::create_directories(data);
  fs::create_symlink(outside / "store.sqlite", data / "store.sqlite");
  {
    auto s = open(data);
    EXPECT_FALSE(s->saving());
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "which does not exist")) << warnings[0];
    s->set("canst", 2);
    EXPECT_FALSE(s->save_now(milliseconds(100)));
    EXPECT_EQ(s->get("canst", 0), 2);
  }
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(fs::is_symlink(data / "store.sqlite"));
  fs::remove_all(outside);
}

TEST_F(StoreTest, StoreFilesOfTheFirstFormatAreReadAndBroughtUpToDate) {
  for (const char* name : {"v1.sqlite", "v1-wal.sqlite"}) {
    SCOPED_TRACE(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    warnings.clear();
    fs::copy_file(fixtures / name, file());
    if (fs::exists(fixtures / (std::string(name) + "-wal")))
      fs::copy_file(fixtures / (std::string(name) + "-wal"), file() + "-wal");
    EXPECT_EQ(pragma(file(), "user_version"), 0);
    {
      auto s = open();
      EXPECT_EQ(s->values(), first_format_values);
      EXPECT_TRUE(s->saving());
      s->set("canst", 5);
      EXPECT_TRUE(s->flush());
    }
    EXPECT_TRUE(warnings.empty()) << all_warnings();
    EXPECT_EQ(pragma(file(), "application_id"), 0x44446172);
    EXPECT_EQ(pragma(file(), "user_version"), 2);
    auto s = open();
    StoreValues want = first_format_values;
    want["canst"] = 5;
    EXPECT_EQ(s->values(), want);
    EXPECT_TRUE(warnings.empty()) << all_warnings();
  }
}

TEST_F(StoreTest, AFileOfANewerVersionIsReadButNotChanged) {
  make_store({{"dilst", 3}, {"canst", 2}});
  sql(file(), "PRAGMA user_version = 3; CREATE TABLE extra(x);");
  const auto before = snapshot(dir);
  {
    auto s = open();
    EXPECT_EQ(s->get("dilst", 0), 3);
    EXPECT_EQ(s->get("canst", 0), 2);
    EXPECT_FALSE(s->saving());
    s->set("dilst", 4);
    EXPECT_FALSE(s->flush());
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "newer version")) << warnings[0];
  }
  EXPECT_EQ(snapshot(dir), before);
}

// Another program holding the write lock for a while: frames go on flushing at their rate, none
// held up (a flush used to wait out a 1 s busy timeout), and the values follow once it is free,
// with no flush to bring them.
TEST_F(StoreTest, ALockHeldByAnotherProgramHoldsUpNoFlushAndTheValuesFollowOnceFree) {
  make_store({{"canst", 1}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  auto s = open();
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto slowest = Clock::duration::zero();
  int last = 1;
  for (const auto until = Clock::now() + milliseconds(700); Clock::now() < until;) {
    s->set("canst", ++last);
    const auto t0 = Clock::now();
    EXPECT_FALSE(s->flush());
    slowest = std::max(slowest, Clock::now() - t0);
    std::this_thread::sleep_for(milliseconds(16));
  }
  EXPECT_LT(slowest, milliseconds(250)) << "a flush waited for the lock";
  EXPECT_FALSE(s->saving());  // held past the 200 ms a lock may last untold
  ASSERT_EQ(warnings.size(), 1u) << all_warnings();
  EXPECT_TRUE(contains(warnings[0], "another program keeps it locked")) << warnings[0];
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  for (const auto until = Clock::now() + seconds(5); !s->saving() && Clock::now() < until;)
    std::this_thread::sleep_for(milliseconds(10));
  EXPECT_TRUE(s->saving());
  s->deliver_messages();
  EXPECT_TRUE(contains(warnings.back(), "can be written again")) << all_warnings();
  sqlite3_close(other);
  s.reset();
  EXPECT_EQ(open()->get("canst", 0), last);
  EXPECT_EQ(count_aside(dir), 0);
}

// A start against a file another program keeps to itself, readers included: the values are
// read at once (opening used to wait 3 s for the lock first) and written once it is free.
TEST_F(StoreTest, AFileLockedWhileOpeningIsReadAtOnceThenWrittenOnceFree) {
  make_store({{"canst", 4}, {"dilst", 2}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  const auto t0 = Clock::now();
  auto s = open(dir, StoreTiming{});  // the game's own timing: a lock is told of after 3 s
  EXPECT_LT(Clock::now() - t0, milliseconds(1500));
  EXPECT_EQ(s->get("canst", 0), 4);
  EXPECT_EQ(s->get("dilst", 0), 2);
  EXPECT_TRUE(warnings.empty()) << all_warnings();
  s->set("canst", 3);
  EXPECT_FALSE(s->flush());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(s->save_now(seconds(2)));
  EXPECT_TRUE(s->saving());
  s.reset();
  auto again = open();
  EXPECT_EQ(again->get("canst", 0), 3);
  EXPECT_EQ(again->get("dilst", 0), 2);
  EXPECT_EQ(count_aside(dir), 0);
}

// The last flush at exit, a moment after a lock that outlasted the warning is let go: it tries
// at once, whatever the 3 s retry timer says, and every value of the run is kept. While the lock
// stays it says so, within its limit.
TEST_F(StoreTest, TheLastFlushTriesAtOnceAndSaysWhenItCannot) {
  make_store({{"dilst", 1}});
  StoreTiming timing;
  timing.busy_wait = milliseconds(100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  auto s = open(dir, timing);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int tap = 2; tap <= 9; ++tap) {
    s->set("dilst", tap);
    s->flush();
    std::this_thread::sleep_for(milliseconds(30));
  }
  for (const auto until = Clock::now() + seconds(5); s->saving() && Clock::now() < until;)
    std::this_thread::sleep_for(milliseconds(10));
  ASSERT_FALSE(s->saving());
  const auto t0 = Clock::now();
  EXPECT_FALSE(s->save_now(milliseconds(300)));  // still locked
  EXPECT_LT(Clock::now() - t0, seconds(2));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  s->set("gpst", 3);
  EXPECT_TRUE(s->save_now(seconds(1)));
  sqlite3_close(other);
  s.reset();
  auto again = open();
  EXPECT_EQ(again->get("dilst", 0), 9);
  EXPECT_EQ(again->get("gpst", 0), 3);
}

TEST_F(StoreTest, OneRunningGamePerDataFolder) {
  auto first = open();
  first->set("canst", 4);
  ASSERT_TRUE(first->flush());
  std::string refused;
  auto second = open_store(
      dir.string(), [](const std::string&) {}, refused);
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(contains(refused, "already running")) << refused;
  EXPECT_TRUE(contains(refused, dir.string())) << refused;
  first.reset();
  EXPECT_EQ(open()->get("canst", 0), 4);  // free again once the first has closed
}

TEST_F(StoreTest, GamesStartedTogetherOnAFirstRunLetOneIn) {
  constexpr int games = 8;
  int go[2], done[2], report[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  ASSERT_EQ(::pipe(report), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < games; ++i) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      char c;
      ::close(go[1]);
      ::close(done[1]);
      (void)!::read(go[0], &c, 1);  // all start at once, when the parent closes `go`
      std::string refused;
      std::vector<std::string> warned;
      auto s = open_store(
          dir.string(), [&](const std::string& m) { warned.push_back(m); }, refused);
      char result = 'F';
      if (!s && refused.find("already running") != std::string::npos) result = 'R';
      if (s && warned.empty()) {
        s->set("canst", 100 + i);
        if (s->flush()) result = static_cast<char>('0' + i);
      }
      (void)!::write(report[1], &result, 1);
      (void)!::read(done[0], &c, 1);  // holds the store until every game has tried
      ::_exit(0);
    }
    children.push_back(child);
  }
  ::close(go[0]);
  ::close(done[0]);
  ::close(report[1]);
  ::close(go[1]);
  std::string results;
  char c;
  while (results.size() < games && ::read(report[0], &c, 1) == 1) results += c;
  ::close(done[1]);
  for (pid_t p : children) ::waitpid(p, nullptr, 0);
  ::close(report[0]);
  ASSERT_EQ(results.size(), std::size_t(games));
  EXPECT_EQ(std::count(results.begin(), results.end(), 'R'), games - 1) << results;
  const auto winner =
      std::find_if(results.begin(), results.end(), [](char r) { return r >= '0' && r <= '9'; });
  ASSERT_NE(winner, results.end()) << results;
  EXPECT_EQ(open()->get("canst", 0), 100 + (*winner - '0'));
  EXPECT_TRUE(warnings.empty()) << all_warnings();
  EXPECT_EQ(count_aside(dir), 0);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeKeepsTheGameInMemoryWithAWarning) {
  std::ofstream(dir / "plainfile") << "x";
  auto s = open(dir / "plainfile" / "sub");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(contains(warnings[0], "cannot make the folder")) << warnings[0];
  EXPECT_FALSE(s->saving());
  s->set("dilst", 3);
  EXPECT_FALSE(s->flush());
  EXPECT_EQ(s->get("dilst", 0), 3);
}

TEST_F(StoreTest, DiskFullLeavesTheStoreAsItIsAndWritesOnceThereIsRoom) {
  NEED_MOUNTS();
  const fs::path small = dir / "small";
  ASSERT_TRUE(mount_tmpfs(small, "size=256k")) << std::strerror(errno);
  make_store({{"canst", 4}, {"dilst", 5}, {"gpst", 6}}, small);
  auto fill = [&] {
    std::ofstream filler(small / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {
    }
  };
  fill();
  const std::string before = read_bytes(small / "store.sqlite");
  {
    // Full at launch: the values are read, the file stays, the game says progress is not saved.
    auto s = open(small);
    EXPECT_EQ(s->get("canst", 0), 4);
    EXPECT_EQ(s->get("dilst", 0), 5);
    EXPECT_FALSE(s->saving());
    ASSERT_EQ(warnings.size(), 1u) << all_warnings();
    EXPECT_TRUE(contains(warnings[0], "will not be saved")) << warnings[0];
    s->set("canst", 3);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(read_bytes(small / "store.sqlite"), before);
    EXPECT_EQ(count_aside(small), 0);
    // Room again: every value of the run is written.
    fs::remove(small / "filler");
    EXPECT_TRUE(s->save_now(seconds(2)));
    EXPECT_TRUE(s->saving());
    // Full during play: the same, from a store that was writing.
    fill();
    for (int i = 0; i < 200 && s->saving(); ++i) {
      s->set("key" + std::to_string(i), i);
      s->flush();
    }
    EXPECT_FALSE(s->saving());
    s->set("gpst", 7);
    EXPECT_FALSE(s->flush());
    fs::remove(small / "filler");
    EXPECT_TRUE(s->save_now(seconds(2)));
  }
  auto s = open(small);
  EXPECT_EQ(s->get("canst", 0), 3);
  EXPECT_EQ(s->get("gpst", 0), 7);
  EXPECT_EQ(s->get("key0", -1), 0);
  EXPECT_EQ(count_aside(small), 0);
}

TEST_F(StoreTest, AReadOnlyStoreFileIsReadAndLeftAlone) {
  NEED_MOUNTS();
  make_store({{"canst", 2}, {"verilenst", 300}});
  ASSERT_TRUE(bind_read_only(file())) << std::strerror(errno);
  const auto before = snapshot(dir);
  auto s = open();
  EXPECT_EQ(s->get("canst", 0), 2);
  EXPECT_EQ(s->get("verilenst", 0), 300);
  EXPECT_FALSE(s->saving());
  ASSERT_EQ(warnings.size(), 1u) << all_warnings();
  EXPECT_TRUE(contains(warnings[0], file())) << warnings[0];
  s->set("canst", 1);
  EXPECT_FALSE(s->flush());
  EXPECT_EQ(snapshot(dir), before);
  EXPECT_EQ(count_aside(dir), 0);
  // Writable again (the bind mount gone): saved.
  unmount_last();
  EXPECT_TRUE(s->save_now(seconds(2)));
  EXPECT_TRUE(s->saving());
  s.reset();
  EXPECT_EQ(open()->get("canst", 0), 1);
}

TEST_F(StoreTest, AReadOnlyFolderIsReadWalIncludedAndLeftAlone) {
  NEED_MOUNTS();
  // A clean store, and one of the first format left in WAL mode by a killed game (its values
  // are in the -wal file only).
  const fs::path clean = dir / "clean", wal = dir / "wal";
  make_store(first_format_values, clean);
  fs::create_directories(wal);
  fs::copy_file(fixtures / "v1-wal.sqlite", wal / "store.sqlite");
  fs::copy_file(fixtures / "v1-wal.sqlite-wal", wal / "store.sqlite-wal");
  for (const fs::path& folder : {clean, wal}) {
    SCOPED_TRACE(folder.filename().string());
    warnings.clear();
    ASSERT_TRUE(bind_read_only(folder)) << std::strerror(errno);
    const auto before = snapshot(folder);
    {
      auto s = open(folder);
      EXPECT_EQ(s->values(), first_format_values);
      EXPECT_FALSE(s->saving());
      ASSERT_EQ(warnings.size(), 1u) << all_warnings();
      EXPECT_TRUE(contains(warnings[0], "will not be saved")) << warnings[0];
      s->set("canst", 0);
      EXPECT_FALSE(s->flush());
    }
    EXPECT_EQ(snapshot(folder), before);
  }
}

}  // namespace
}  // namespace dicedare
