/*
 * Keeps the card level in the store rather than in a member, so the button's text and the ticks
 * are worked out again from the stored number on every update. The panel's operations end in one
 * shared step that stores the level, closes the panels and refreshes the display. The first
 * start's notice is followed by comparing its visibility with that of the previous update, and its
 * disappearing stores the default when nothing has been chosen.
 */
#include "menu/level_choice.h"

#include "locale/language.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

namespace {
// The text of the screen's language; the first (English) with no language chosen.
const std::string& in_language(const std::vector<std::string>& texts, std::int32_t language) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (texts.empty()) return none;
  // Languages count from 1 and the texts from 0: language 2 reads texts[1]. A list too short for
  // the language falls back to its first text, as an unknown language does.
  const std::size_t at = is_language(language) ? static_cast<std::size_t>(language - 1) : 0;
  return texts[at < texts.size() ? at : 0];
}
}  // namespace

// With no store, or no level stored yet, this is the default level. Reading it stores nothing, so
// has() still tells a first start from a later one.
CardLevel CardLevelChoice::level() const {
  const Store* store = services().store;
  return store ? card_level_of(
                     store->get(card_level_key, static_cast<std::int32_t>(default_card_level)))
               : default_card_level;
}

void CardLevelChoice::on_start() {
  hide(panel);
  hide(confirm);
  // Said once: the notice stays until a level is stored, which either of its buttons does.
  const Store* store = services().store;
  if (store && !store->has(card_level_key))
    show(notice);
  else
    hide(notice);
  // Sets the button and ticks at once, and records whether the notice is visible so that the next
  // update can see it go.
  update();
}

void CardLevelChoice::update() {
  // The notice was read once the intro around it closes: from then on the level is stored.
  const bool notice_visible = shown(notice);
  Store* store = services().store;
  // Acts on the change from visible to hidden, and only while the key is missing, so a level
  // chosen in the meantime is not overwritten by the default.
  if (notice_was_visible_ && !notice_visible && store && !store->has(card_level_key)) {
    store->set(card_level_key, static_cast<std::int32_t>(default_card_level));
    store->flush();
  }
  notice_was_visible_ = notice_visible;
  const CardLevel current = level();
  const std::int32_t language = screen_language(scene());
  // The order must follow the numeric values of CardLevel, since the level is the index here and
  // for the ticks below.
  const std::vector<std::string>* names[] = {&family, &party, &spicy, &printed};
  std::string text = in_language(buttonTexts, language);
  const std::string& name = in_language(*names[static_cast<int>(current)], language);
  // 7 is the length of "{level}". "Cards: {level}" with the name "Party" becomes "Cards: Party"; a
  // text without the placeholder stays as it is.
  if (const auto at = text.find("{level}"); at != std::string::npos) text.replace(at, 7, name);
  if (SceneObject* b = get(button); b && b->label && b->label->text != text) b->label->set(text);
  for (std::size_t k = 0; k < marks.size(); ++k) {
    if (static_cast<int>(k) == static_cast<int>(current))
      show(marks[k]);
    else
      hide(marks[k]);
  }
}

void CardLevelChoice::open() {
  if (!shown(panel)) show(panel);
}

void CardLevelChoice::close() {
  if (shown(confirm)) hide(confirm);
  if (shown(panel)) hide(panel);
}

// Stores before refreshing, because update() reads the level back from the store. Without a store
// the panels still close and the display stays at the default.
void CardLevelChoice::choose(CardLevel chosen) {
  if (Store* store = services().store) {
    store->set(card_level_key, static_cast<std::int32_t>(chosen));
    store->flush();
  }
  close();
  update();
}

void CardLevelChoice::choose_family() {
  choose(CardLevel::Family);
}
void CardLevelChoice::choose_party() {
  choose(CardLevel::Party);
}
void CardLevelChoice::choose_spicy() {
  choose(CardLevel::Spicy);
}

// Leaves the choice panel open, so cancelling the question returns to it with the level unchanged.
void CardLevelChoice::ask_printed() {
  if (!shown(confirm)) show(confirm);
}

void CardLevelChoice::confirm_printed() {
  // Only from the question on screen: a stray call sets nothing.
  if (!shown(confirm)) return;
  choose(CardLevel::AsPrinted);
}

void CardLevelChoice::cancel_printed() {
  if (shown(confirm)) hide(confirm);
}

void CardLevelChoice::notice_family() {
  if (!shown(notice)) return;
  hide(notice);
  // Cleared along with the hiding, so the update() run by choose() does not take this for the
  // intro closing.
  notice_was_visible_ = false;
  choose(CardLevel::Family);
}

ScriptClass CardLevelChoice::describe() {
  return ClassBuilder<CardLevelChoice>("LevelChoice")
      .field("button", &CardLevelChoice::button, "label")
      .field("buttonTexts", &CardLevelChoice::buttonTexts)
      .field("family", &CardLevelChoice::family)
      .field("party", &CardLevelChoice::party)
      .field("spicy", &CardLevelChoice::spicy)
      .field("printed", &CardLevelChoice::printed)
      .field("panel", &CardLevelChoice::panel)
      .field("marks", &CardLevelChoice::marks)
      .field("confirm", &CardLevelChoice::confirm)
      .field("notice", &CardLevelChoice::notice)
      .op("open", &CardLevelChoice::open)
      .op("close", &CardLevelChoice::close)
      .op("family", &CardLevelChoice::choose_family)
      .op("party", &CardLevelChoice::choose_party)
      .op("spicy", &CardLevelChoice::choose_spicy)
      .op("printed", &CardLevelChoice::ask_printed)
      .op("confirmPrinted", &CardLevelChoice::confirm_printed)
      .op("cancelPrinted", &CardLevelChoice::cancel_printed)
      .op("noticeFamily", &CardLevelChoice::notice_family)
      .check([](const CardLevelChoice& c, const Scene&, CheckReport& r) {
        // in_language() would cover a short list with its first text, so a missing translation
        // shows up here rather than as an error on screen.
        for (const auto& [name, texts] :
             {std::pair{"buttonTexts", &c.buttonTexts}, std::pair{"family", &c.family},
              std::pair{"party", &c.party}, std::pair{"spicy", &c.spicy},
              std::pair{"printed", &c.printed}})
          if (texts->size() != languages.size())
            r.errors.push_back(std::string(name) + " needs one text for each of the " +
                               std::to_string(languages.size()) + " languages");
        if (c.marks.size() != 4) r.errors.push_back("marks must name the four levels' ticks");
        if (c.panel.empty() || c.confirm.empty() || c.notice.empty())
          r.errors.push_back("panel, confirm and notice must all be set");
      })
      .build();
}

}  // namespace dicedare
