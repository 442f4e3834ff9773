/*
 * Shows a panel of language choices, hands the chosen index to the scene's language script and
 * ticks the matching entry. The grid keeps no index of its own: update reads it back from the
 * script, so the ticks also follow a change made by other means.
 */
#include "locale/language_grid.h"

#include <string>

#include "locale/language.h"
#include "platform/scene.h"

namespace dicedare {

namespace {

// The screen's language script: the one whose index the grid sets.
LanguageScript* language_script(const Scene& scene) {
  // The first match in the scene's script order wins.
  for (const auto& s : scene.scripts())
    if (auto* l = dynamic_cast<LanguageScript*>(s.get())) return l;
  return nullptr;
}

}  // namespace

void LanguageGrid::open() {
  if (!shown(panel)) show(panel);
}

void LanguageGrid::close() {
  if (shown(panel)) hide(panel);
}

void LanguageGrid::choose(std::int32_t index) {
  // An index that is no language changes nothing and leaves the panel open.
  if (!is_language(index)) return;
  if (LanguageScript* l = language_script(scene())) l->choose_language(index);
  close();
}

void LanguageGrid::update() {
  const LanguageScript* l = language_script(scene());
  // Without a language script the index is 0, which matches no mark, so all ticks are hidden.
  const std::int32_t current = l ? l->language_index : 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // Marks start at language 1: index 3 ticks marks[2].
    if (static_cast<std::int32_t>(i) + 1 == current)
      show(marks[i]);
    else
      hide(marks[i]);
  }
}

ScriptClass LanguageGrid::describe() {
  ClassBuilder<LanguageGrid> b("LanguageGrid");
  b.field("panel", &LanguageGrid::panel)
      .field("marks", &LanguageGrid::marks)
      .op("open", &LanguageGrid::open)
      .op("close", &LanguageGrid::close);
  // One choice per language, from the language table.
  for (const Language& lang : languages)
    b.op("choose" + std::to_string(lang.index),
         std::function<void(LanguageGrid&)>(
             [index = lang.index](LanguageGrid& g) { g.choose(index); }));
  b.check([](const LanguageGrid& g, const Scene&, CheckReport& r) {
    if (g.marks.size() != languages.size())
      r.errors.push_back("marks has " + std::to_string(g.marks.size()) +
                         " ticks; the grid needs one for each of the " +
                         std::to_string(languages.size()) + " languages");
    if (g.panel.empty()) r.errors.push_back("panel, the grid, is not set");
  });
  return b.build();
}

}  // namespace dicedare
