/*
 * Builds each listed scene in a runtime of its own making, adds up the errors, then checks the
 * dice pictures and turns the total into an exit code. A scene that fails does not stop the
 * others, so one run reports the problems of all. Results that are fine go to `out`, while errors
 * and warnings go to `err`.
 */
#include "app/scene_check.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/game.h"
#include "platform/files.h"
#include "platform/scene_loader.h"

namespace dicedare {

namespace {

// The dice shows the PNG files of this folder in name order, one a face: 1.png to 6.png. A face
// that is missing or cannot be read would leave the dice showing another face's number.
int check_dice_faces(const std::string& assets_dir, std::ostream& out, std::ostream& err,
                     const ImageCheck& readable) {
  namespace fs = std::filesystem;
  const std::string folder = "DiceSides/";
  const fs::path dir = fs::path(assets_dir) / folder;
  int problems = 0;
  std::vector<std::string> faces;
  // The names hold one digit before the dot, which is why name.substr(0, 1) gives the face number
  // in the messages.
  for (int face = 1; face <= 6; ++face) faces.push_back(std::to_string(face) + ".png");
  for (const std::string& name : faces) {
    std::error_code ec;
    const fs::path file = dir / name;
    std::string why;
    if (!fs::is_regular_file(file, ec)) {
      err << "error: " << folder << name << ": dice face " << name.substr(0, 1)
          << " is missing (the dice needs six faces, 1.png to 6.png)\n";
      ++problems;
    } else if (readable && !readable(file.string(), why)) {
      err << "error: " << folder << name << ": dice face " << name.substr(0, 1)
          << " cannot be read: " << why << "\n";
      ++problems;
    }
  }
  // Other images of the folder take a face's place when they sort before 6.png.
  std::error_code ec;
  // With the error code a missing folder gives an empty loop instead of an exception; its six
  // faces have been reported by then. An extra 10.png, for example, sorts between 1.png and 2.png
  // and would push the later faces back by one.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".png" &&
        std::find(faces.begin(), faces.end(), name) == faces.end())
      err << "warning: " << folder << name
          << " is not a dice face: the dice takes the folder's PNG files in name order\n";
  }
  if (problems == 0) out << folder << ": six dice faces\n";
  return problems;
}

}  // namespace

int check_scenes(const std::string& assets_dir, std::ostream& out, std::ostream& err,
                 const ImageCheck& readable) {
  // The scenes are built against a store in memory, so the check leaves the players' stored values
  // alone. It is declared before the runtime because the services carry a pointer to it.
  MemoryStore store;
  Services services;
  services.store = &store;
  services.assets_dir = assets_dir;
  Runtime rt(services, game_scripts());
  int problems = 0;
  for (const auto& entry : scene_list()) {
    std::string text;
    if (!read_whole_file(assets_dir + "/" + entry.file, text)) {
      err << assets_dir << "/" << entry.file << ": cannot read the scene file\n";
      ++problems;
      continue;
    }
    BuildResult r = SceneBuilder::build(rt, entry.number, entry.name, entry.file, text, 1);
    for (const auto& w : r.warnings) err << "warning: " << w << "\n";
    for (const auto& e : r.errors) err << "error: " << e << "\n";
    // Every error of a scene counts, not just the scene; warnings are printed but left out of the
    // sum.
    problems += static_cast<int>(r.errors.size());
    if (r.errors.empty()) out << entry.file << ": ok\n";
  }
  problems += check_dice_faces(assets_dir, out, err, readable);
  return problems == 0 ? 0 : 1;
}

}  // namespace dicedare
