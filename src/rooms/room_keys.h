#pragma once
// The random names of a room: its secret (the part of the join address that gives access), the
// short code players type, and the seat tokens phones keep. All come from the system's
// cryptographic random source, never from the game's seeded generator.

#include <string>
#include <string_view>

namespace dicedare::rooms {

// Letters of a short room code: no 0/O, 1/I/L, so a code read aloud or off a screen is typed right.
inline constexpr std::string_view code_alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t code_length = 6;
// A room secret and a seat token carry 128 random bits, written as 32 lower-case hex digits.
inline constexpr std::size_t secret_hex_digits = 32;

// A new room secret.
std::string new_room_secret();
// A new short room code.
std::string new_room_code();
// A new seat token, as a phone makes one (the host only checks its form).
std::string new_seat_token();

// Whether `s` has the form of a secret or token: 32 lower-case hex digits.
bool is_key_form(std::string_view s);
// Compares two keys in time that does not depend on where they first differ.
bool same_key(std::string_view a, std::string_view b);

// Fills `out` with `n` bytes from the system's random source; throws when it fails.
void random_bytes(unsigned char* out, std::size_t n);

}  // namespace dicedare::rooms
