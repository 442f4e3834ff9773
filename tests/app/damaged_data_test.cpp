// Damaged scene data on the real scenes: every object a script looks up removed in turn, short
// label and icon tables, truncated files. Each gives a message naming what is wrong; none crashes.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/game.h"
#include "locale/language.h"
#include "platform/runtime.h"
#include "platform/scene_loader.h"
#include "platform/store.h"

namespace dicedare {
namespace {

using nlohmann::json;

class DamagedScenes : public ::testing::Test {
 protected:
  DamagedScenes() : rt(services(), game_scripts()) {}
  Services services() {
    Services s;
    s.store = &store;
    s.assets_dir = DICEDARE_ASSETS_DIR;
    return s;
  }
  static json read(const SceneEntry& e) {
    std::ifstream in(std::string(DICEDARE_ASSETS_DIR) + "/" + e.file);
    return json::parse(in);
  }
  // Takes the scene as text, so a test can damage a copy in memory and leave the asset file alone.
  // The file name is still passed, and the messages are expected to contain it.
  BuildResult build(const SceneEntry& e, const std::string& text) {
    return SceneBuilder::build(rt, e.number, e.name, e.file, text, 7);
  }
  // Removes every object of that name, moving what it contains up to its place; true when one
  // was found.
  static bool remove_object(json& list, const std::string& name) {
    bool found = false;
    for (auto it = list.begin(); it != list.end();) {
      if ((*it)["name"] == name) {
        // The children are copied out first, since erase destroys the object that holds them.
        json children = it->value("children", json::array());
        it = list.erase(it);
        // Each child is inserted before it, which then steps past that child, so their order is
        // kept: removing A from [A{x, y}, B] gives [x, y, B].
        for (auto& c : children) it = std::next(list.insert(it, c));
        found = true;
        continue;
      }
      // The recursive call stands left of the ||, so it still runs once found is true; the other
      // way round, later matches would be left in place.
      if (it->contains("children")) found = remove_object((*it)["children"], name) || found;
      ++it;
    }
    return found;
  }
  // Searches depth first, an object's own scripts before its children. The result points into the
  // document, so a change through it shows up in the next dump; it is null when no script has that
  // class.
  static json* find_script(json& list, const std::string& cls) {
    for (auto& o : list) {
      if (o.contains("scripts"))
        for (auto& s : o["scripts"])
          if (s["class"] == cls) return &s;
      if (o.contains("children"))
        if (json* hit = find_script(o["children"], cls)) return hit;
    }
    return nullptr;
  }

  // The runtime's services point at store, so store is declared first: it is built before rt and
  // destroyed after it.
  MemoryStore store;
  Runtime rt;
};

TEST_F(DamagedScenes, EveryObjectAScriptLooksUpIsMissedByName) {
  int cases = 0;
  for (const SceneEntry& e : scene_list()) {
    const json doc = read(e);
    // The undamaged scene is built first, both to show that it loads without errors and to collect
    // the names its script classes look up. The set keeps a name shared by several classes to one
    // case.
    BuildResult good = build(e, doc.dump());
    ASSERT_TRUE(good.errors.empty()) << good.errors.front();
    std::set<std::string> names;
    for (const ScriptClass* c : good.scene->script_classes())
      names.insert(c->lookups.begin(), c->lookups.end());
    for (const std::string& name : names) {
      json broken = doc;
      ASSERT_TRUE(remove_object(broken["objects"], name)) << e.file << " " << name;
      BuildResult r = build(e, broken.dump());
      ++cases;
      EXPECT_EQ(r.scene, nullptr) << e.file << " without " << name;
      ASSERT_FALSE(r.errors.empty());
      EXPECT_NE(r.errors.front().find(e.file), std::string::npos);
      // The first error has to name the file, but any of them may name the object. The quotes
      // around the name keep a longer name that contains it from counting.
      const bool named = std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& m) {
        return m.find("\"" + name + "\"") != std::string::npos;
      });
      EXPECT_TRUE(named) << e.file << " without " << name << ": " << r.errors.front();
    }
  }
  // Keeps the test from passing with nothing checked, as it would if the lookup lists were empty.
  EXPECT_GT(cases, 50);
}

TEST_F(DamagedScenes, ShortLabelAndIconTablesAreReported) {
  struct Case {
    int scene;
    const char* cls;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {1, "sıngle2", "eng", "eng has 21 texts"},
      {1, "sıngle2", "dildegiskenleri", "dildegiskenleri has 21 labels"},
      {2, "sıngle4gc", "chın", "chın has 23 texts"},
      {0, "dıldegıs", "ıspn", "ıspn has 23 texts"},
      {0, "dıldegıs", "sp", "sp has 11 icons"},
  };
  for (const Case& c : cases) {
    const SceneEntry& e = scene_list()[static_cast<std::size_t>(c.scene)];
    json doc = read(e);
    json* script = find_script(doc["objects"], c.cls);
    ASSERT_NE(script, nullptr);
    json& field = (*script)["fields"][c.field];
    // Cut the table to one entry below what the screen needs.
    const std::size_t need = c.scene == 1 ? 22 : 24;
    // Scene 1 needs 22 entries and is cut to 21, the others need 24 and are cut to 23; sp is cut
    // to 11 icons. These are the counts the messages must give.
    const std::size_t keep = std::string(c.field) == "sp" ? 11 : need - 1;
    while (field.size() > keep) field.erase(field.size() - 1);
    BuildResult r = build(e, doc.dump());
    ASSERT_FALSE(r.errors.empty()) << c.field;
    EXPECT_NE(r.errors.front().find(c.message), std::string::npos) << r.errors.front();
  }
}

TEST_F(DamagedScenes, TruncatedSceneFilesNeverCrash) {
  for (const SceneEntry& e : scene_list()) {
    const std::string text = read(e).dump();
    // The step gives at most 97 cuts: a text of 9700 bytes is cut at 0, 101, 202 and so on up to
    // 9696. The + 1 keeps the step above zero for a short text, and cut stays below the full size,
    // so the JSON is always incomplete.
    for (std::size_t cut = 0; cut < text.size(); cut += text.size() / 97 + 1) {
      BuildResult r = build(e, text.substr(0, cut));
      EXPECT_FALSE(r.errors.empty());
    }
  }
}

TEST_F(DamagedScenes, AShortTableInARunningSceneLeavesTheMissingLabelsAlone) {
  ASSERT_TRUE(rt.load(1)) << rt.error();
  // The tables are shortened after the load, so the checks made while building cannot catch it and
  // the running script has to cope with them. The cast to a reference throws if the script is of
  // another type.
  auto& board = dynamic_cast<LanguageScript&>(*rt.scene()->find_script("sıngle2"));
  board.label_texts[0].resize(5);
  board.icons.resize(3);
  board.language_index = 1;
  for (int i = 0; i < 3; ++i) rt.frame(0.016f);
  board.language_index = 7;  // no icon for it any more: entry 0 is shown
  rt.frame(0.016f);
  EXPECT_EQ(rt.scene()->get(board.language_button)->image, board.icons[0]);
}

}  // namespace
}  // namespace dicedare
