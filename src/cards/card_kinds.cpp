#include "cards/card_kinds.h"

#include "locale/language.h"

namespace dicedare {

std::string card_operation(CardKind kind, std::int32_t language) {
  if (kind == CardKind::Continue) return "randomMethdevam";
  if (!is_language(language)) return {};
  const std::string suffix(languages[static_cast<std::size_t>(language - 1)].suffix);
  switch (kind) {
    case CardKind::Question: return "randomMeth" + suffix;
    case CardKind::Dare: return "randomMethR" + suffix;
    case CardKind::Luck: return "randomMethY" + suffix;
    case CardKind::Song: return "randomMethS" + suffix;
    case CardKind::ChooseYourOwn: return "kendısecıyor" + suffix;
    default: return {};
  }
}

const char* card_kind_name(CardKind kind) {
  switch (kind) {
    case CardKind::Question: return "question";
    case CardKind::Dare: return "dare";
    case CardKind::Luck: return "luck";
    case CardKind::Song: return "song";
    case CardKind::Continue: return "continue";
    case CardKind::ChooseYourOwn: return "choose";
    default: return "";
  }
}

}  // namespace dicedare
