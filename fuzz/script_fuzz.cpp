// Arbitrary bytes as an automation script: parsed or refused with a line number, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/automation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<dicedare::Command> commands;
  auto problem =
      dicedare::parse_script(std::string_view(reinterpret_cast<const char*>(data), size), commands);
  if (problem && problem->rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
