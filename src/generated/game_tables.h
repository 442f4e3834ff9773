#pragma once
// Written by tools/make_scenes.py from data/game_tables.json, the tables the scene files
// are made from: edit that file and run the script again rather than editing this one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// clang-format off
namespace dicedare::tables {

// The script field holding each language's label texts, in the order of the language
// index (1, 2, ...).
inline constexpr std::array<std::string_view, 11> label_table_fields = {
    "eng", "tr", "fr", "ıtaly", "ger", "chın", "japon", "rusca", "ynnca", "portk", "ıspn"};

// The card kind each square gives, by the kind's mark name ("none": no card), from the
// start on; the squares after the last one listed give none.
inline constexpr std::array<std::string_view, 29> square_card_kinds = {
    "none", "question", "continue", "question", "continue", "continue", "dare", "song", "dare",
    "luck", "question", "dare", "dare", "question", "luck", "continue", "question", "continue",
    "question", "song", "continue", "dare", "continue", "luck", "dare", "luck", "dare", "dare",
    "question"};

enum class SquareFlag { None, Start, Finish };
// How a square of each kind is painted: its fill, the sign in its middle (none for a
// flag) and the flag it carries.
struct SquareLookRow {
  std::string_view kind;
  std::array<std::uint8_t, 3> fill;
  std::string_view sign;
  SquareFlag flag;
};
inline constexpr std::array<SquareLookRow, 8> square_looks = {{
    {"start", {34, 197, 94}, "", SquareFlag::Start},
    {"question", {59, 130, 246}, "?", SquareFlag::None},
    {"dare", {239, 68, 68}, "!", SquareFlag::None},
    {"luck", {250, 190, 30}, "★", SquareFlag::None},
    {"song", {168, 85, 247}, "♪", SquareFlag::None},
    {"continue", {20, 170, 160}, "→", SquareFlag::None},
    {"plain", {91, 74, 138}, "", SquareFlag::None},
    {"finish", {236, 72, 153}, "", SquareFlag::Finish},
}};

// The kinds the legend of the squares names, in its order.
inline constexpr std::array<std::string_view, 5> legend_kinds = {
    "question", "dare", "luck", "song", "continue"};

// The label tables of each screen that follows the language: how many labels it lists,
// and the indexes its script rewrites in the current language (the others keep their
// scene text).
inline constexpr std::size_t menu_label_count = 38;
inline constexpr std::array<int, 32> menu_rewritten_labels = {
    0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 37};
inline constexpr std::size_t board2_label_count = 27;
inline constexpr std::array<int, 23> board2_rewritten_labels = {
    1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
inline constexpr std::size_t board4_label_count = 31;
inline constexpr std::array<int, 27> board4_rewritten_labels = {
    0, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30};

}  // namespace dicedare::tables
// clang-format on
