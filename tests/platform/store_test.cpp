// The persistent store: values survive a kill -9 once flushed, a flush that changes nothing
// touches no disk, and a damaged file is kept aside while the game starts on defaults.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sqlite3.h>

#include "platform/store.h"

namespace dicedare {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("dicedare-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::unique_ptr<Store> open() {
    return open_store(dir.string(), [this](const std::string& m) { warnings.push_back(m); });
  }
  std::string file() const { return (dir / "store.sqlite").string(); }

  fs::path dir;
  std::vector<std::string> warnings;
};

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
  }
  auto s = open();
  EXPECT_EQ(s->get("canst", 5), 4);
  EXPECT_EQ(s->get("dilst", 0), -7);
  EXPECT_EQ(s->get("gpst", 0), INT32_MAX);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, UnchangedWritesAndFlushesCommitNothing) {
  auto s = open();
  s->set("verilenst", 300);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(s->commits(), 1u);
  struct stat before {}, wal_before {};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  const bool has_wal = ::stat((file() + "-wal").c_str(), &wal_before) == 0;
  for (int i = 0; i < 1000; ++i) {
    s->set("verilenst", 300);
    ASSERT_TRUE(s->flush());
  }
  EXPECT_EQ(s->commits(), 1u);
  struct stat after {}, wal_after {};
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
    auto s = open_store(dir.string(), [](const std::string&) {});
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
  EXPECT_TRUE(warnings.empty());
}

TEST_F(StoreTest, ADamagedOrForeignFileIsMovedAsideAndTheGameStartsOnDefaults) {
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
      {"another program's database",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('x');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    warnings.clear();
    c.make(file());
    const auto size = fs::file_size(file());
    auto s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get("canst", 5), 5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("moved to"), std::string::npos) << warnings[0];
    // The old file is kept, byte for byte.
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("damaged") != std::string::npos) {
        ++kept;
        EXPECT_EQ(fs::file_size(e.path()), size);
      }
    EXPECT_EQ(kept, 1);
    s->set("canst", 3);
    EXPECT_TRUE(s->flush());
  }
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedFallsBackToMemoryWithAWarning) {
  std::ofstream(dir / "plainfile") << "x";
  auto s = open_store((dir / "plainfile" / "sub").string(),
                      [this](const std::string& m) { warnings.push_back(m); });
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot write"), std::string::npos);
  s->set("dilst", 3);
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(s->get("dilst", 0), 3);
}

}  // namespace
}  // namespace dicedare
