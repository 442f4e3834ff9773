#pragma once
// The power-up cards that points buy, and what a performed dare earns.

#include <cstdint>
#include <string_view>

namespace dicedare {

inline constexpr std::string_view skip_card_text = "BU EL SANA GELEN CEZAYI ÇEKME";
inline constexpr std::string_view pass_card_text = "CEZAYI BAŞKASINA DEVRET";
// The points a pair of power-up cards costs.
inline constexpr std::int32_t power_up_price = 10;
// The points a dare the group confirms earns.
inline constexpr std::int32_t dare_points = 2;

}  // namespace dicedare
