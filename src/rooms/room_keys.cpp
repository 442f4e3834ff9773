/*
 * Draws a room's secret, code and seat tokens from the kernel's random source, and checks keys for
 * form and equality. The generators all go through random_bytes, so when the source fails they
 * throw and no partly filled name gets out.
 */
#include "rooms/room_keys.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace dicedare::rooms {

void random_bytes(unsigned char* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    // getrandom may return fewer bytes than asked, so the loop goes on from got and asks only for
    // the rest. A call interrupted by a signal is simply repeated.
    ssize_t r = getrandom(out + got, n - got, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    got += static_cast<std::size_t>(r);
  }
}

namespace {

std::string random_hex() {
  unsigned char bytes[secret_hex_digits / 2];
  random_bytes(bytes, sizeof bytes);
  static constexpr char digits[] = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

}  // namespace

std::string new_room_secret() {
  return random_hex();
}
std::string new_seat_token() {
  return random_hex();
}

std::string new_room_code() {
  // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
  // letter is equally likely.
  const unsigned limit = 256 - 256 % code_alphabet.size();
  std::string code;
  while (code.size() < code_length) {
    unsigned char b = 0;
    random_bytes(&b, 1);
    // With 31 letters limit is 248: byte 247 gives index 30, the last letter, while 248 to 255 are
    // dropped.
    if (b < limit) code += code_alphabet[b % code_alphabet.size()];
  }
  return code;
}

bool is_key_form(std::string_view s) {
  if (s.size() != secret_hex_digits) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool same_key(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace dicedare::rooms
