/*
 * Looks up the names of a card kind in the card_kinds table, adding the language suffix to
 * operations that differ by language and returning empty text for unknown kinds.
 */
#include "cards/card_kinds.h"

#include "cards/languages.h"

namespace dicedare {

std::string card_operation(CardKind kind, std::int32_t language) {
  const CardKindInfo* info = card_kind_info(kind);
  if (!info) return {};
  if (info->every_language) return std::string(info->operation);
  const Language* lang = language_of(language);
  if (!lang) return {};
  return std::string(info->operation) + std::string(lang->suffix);
}

const char* card_kind_name(CardKind kind) {
  const CardKindInfo* info = card_kind_info(kind);
  return info ? info->name : "";
}

}  // namespace dicedare
