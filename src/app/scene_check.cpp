#include "app/scene_check.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/game.h"
#include "platform/scene_loader.h"

namespace dicedare {

int check_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err) {
  MemoryStore store;
  Services services;
  services.store = &store;
  services.assets_dir = assets_dir;
  Runtime rt(services, game_scripts());
  int problems = 0;
  for (const auto& entry : scene_list()) {
    std::ifstream in(assets_dir + "/" + entry.file, std::ios::binary);
    if (!in) {
      err << assets_dir << "/" << entry.file << ": cannot read the scene file\n";
      ++problems;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    BuildResult r = SceneBuilder::build(rt, entry.number, entry.name, entry.file, text.str(), 1);
    for (const auto& w : r.warnings) err << "warning: " << w << "\n";
    for (const auto& e : r.errors) err << "error: " << e << "\n";
    problems += static_cast<int>(r.errors.size());
    if (r.errors.empty()) out << entry.file << ": ok\n";
  }
  return problems == 0 ? 0 : 1;
}

}  // namespace dicedare
