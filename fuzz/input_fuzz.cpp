// Arbitrary bytes typed, pasted and edited in an input field, and held by an editor outside the
// game (the page's text element) around its caret: the text and the composition stay valid
// UTF-8, the text within its length, with the caret on a character boundary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "platform/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dicedare;
  if (size == 0) return 0;
  InputField field;
  field.max_chars = 1 + data[0] % 40;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Runtime::assign_input(field, bytes);
  auto check = [&] {
    if (!utf8_valid(field.text) || !utf8_valid(field.composition) ||
        utf8_length(field.text) > field.max_chars || field.caret > field.text.size() ||
        (field.caret < field.text.size() &&
         (static_cast<unsigned char>(field.text[field.caret]) & 0xC0) == 0x80))
      __builtin_trap();
  };
  check();
  // Edits driven by the same bytes: move, delete, type pieces of the input.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto op = static_cast<unsigned char>(bytes[i]) % 6;
    const std::string_view piece =
        bytes.substr(i + 1, 1 + static_cast<unsigned char>(bytes[i + 1]) % 7);
    if (op == 0) {
      Runtime::type_into(field, piece);
    } else if (op == 5) {
      // The editor's text: the field's own with the piece put in somewhere, or the piece alone.
      const std::string held = field.text.substr(0, piece.size() % (field.text.size() + 1));
      Runtime::take_edit(field, held + std::string(piece), field.text.substr(held.size()),
                         (piece[0] & 1) != 0);
    } else
      Runtime::press_key(field, static_cast<Key>(op - 1 + static_cast<int>(piece.size() % 2) * 2));
    check();
  }
  return 0;
}
