#pragma once
// Where a host writes its room's state: a key-value store with a revision check on every write
// (the NATS link on a server; a map in tests).

#include <cstdint>
#include <optional>
#include <string>

namespace dicedare::rooms {

class RoomTransport {
 public:
  virtual ~RoomTransport() = default;
  // Writes `value` under `key` if the key is still at the revision this host last wrote there.
  // Returns the store's new revision, or nothing with `error` set.
  virtual std::optional<std::uint64_t> write(const std::string& key, const std::string& value,
                                             std::string& error) = 0;
};

}  // namespace dicedare::rooms
