// Whole files read at once: every kind of file to its end, and nothing past the limit.

#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace dicedare {
namespace {

std::string temp_path(const char* name) {
  return testing::TempDir() + "dicedare_files_" + std::to_string(::getpid()) + "_" + name;
}

// A FIFO says it is empty whatever comes through it; what comes is larger than one read.
TEST(ReadWholeFile, APipeIsReadToItsEnd) {
  const std::string fifo = temp_path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string sent(300000, 'x');
  for (std::size_t i = 0; i < sent.size(); i += 997) sent[i] = '\n';
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
  std::string got;
  EXPECT_TRUE(read_whole_file(fifo, got));
  writer.join();
  EXPECT_EQ(got, sent);
  std::remove(fifo.c_str());
}

TEST(ReadWholeFile, NothingPastTheLimitOfAnyKindOfFile) {
  const std::string file = temp_path("plain");
  std::ofstream(file, std::ios::binary) << "12345";
  std::string got = "old";
  EXPECT_TRUE(read_whole_file(file, got, 5));
  EXPECT_EQ(got, "12345");
  EXPECT_FALSE(read_whole_file(file, got, 4));
  EXPECT_TRUE(got.empty());
  std::remove(file.c_str());

  const std::string fifo = temp_path("fifo_limit");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << std::string(100, 'y'); });
  EXPECT_FALSE(read_whole_file(fifo, got, 99));
  writer.join();
  std::remove(fifo.c_str());

  EXPECT_FALSE(read_whole_file(testing::TempDir(), got));  // a folder opens, but reads fail
  EXPECT_FALSE(read_whole_file(temp_path("missing"), got));
}

}  // namespace
}  // namespace dicedare
