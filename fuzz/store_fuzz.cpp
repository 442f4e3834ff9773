// Arbitrary bytes as the store file: opened, moved aside and started afresh, or left alone as
// another program's; never a crash, and the store always works afterwards (in memory at least).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir =
      fs::temp_directory_path() / ("dicedare-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "store.sqlite", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string refused;
  auto store = dicedare::open_store(
      dir.string(), [](const std::string&) {}, refused);
  if (!store) __builtin_trap();
  (void)store->get("dilst", 0);
  store->set("canst", 3);
  const bool saving = store->saving();
  if ((saving && !store->flush()) || store->get("canst", 0) != 3) __builtin_trap();
  return 0;
}
