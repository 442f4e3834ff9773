// The headings of open cards in every language (data/texts/, through the generated tables).
#include "cards/card_kinds.h"
#include "cards/languages.h"

namespace dicedare {

std::string_view card_title(CardKind kind, std::int32_t language) {
  const Language* lang = language_of(language);
  const CardKindInfo* info = card_kind_info(kind);
  if (!lang || !info) return {};
  return lang->texts.*info->title;
}

std::string_view power_up_title(std::int32_t language) {
  const Language* lang = language_of(language);
  return lang ? lang->texts.card_power_up : std::string_view();
}

}  // namespace dicedare
