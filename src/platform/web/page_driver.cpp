#include "platform/web/page_driver.h"

#include <emscripten.h>

#include <iostream>
#include <vector>

#include "app/automation.h"
#include "app/game.h"

namespace dicedare {

namespace {
Game* driven = nullptr;
}

void drive_from_page(Game& game) {
  driven = &game;
}

}  // namespace dicedare

// The driver's exit code: 0 when every expectation held, 1 at the first that failed, 2 for a
// malformed script or no game yet.
extern "C" EMSCRIPTEN_KEEPALIVE int dicedare_script(const char* text) {
  using namespace dicedare;
  if (!driven || !text) return 2;
  std::vector<Command> commands;
  if (auto problem = parse_script(text, commands)) {
    std::cout << *problem << std::endl;
    return 2;
  }
  const int rc = run_script(*driven, commands, std::cout);
  std::cout.flush();
  return rc;
}
