#pragma once
// Rooms on a NATS server: the game's room control over the room's link (rooms/nats) and its
// host (app/room_host.h). One room at a time; each open makes a new secret, code and bucket.

#include <functional>
#include <memory>
#include <string>

#include "app/room_control.h"

namespace dicedare {

namespace rooms {
class NatsRoomLink;
}
class RoomHost;

struct RoomSettings {
  std::string server;     // the host's NATS URL, or several separated by commas (a cluster)
  std::string phones;     // the server's WebSocket URL as phones reach it (ws:// or wss://)
  std::string join_page;  // the join page's address, to which the room's part is added
  int replicas = 1;       // copies of a room's bucket a cluster keeps
};

// The address a phone opens for the room with `secret`: the join page, then after a '#' (which
// a browser never sends to the site) the room's secret and the phones' server.
std::string join_address(const RoomSettings& settings, const std::string& secret);

class NatsRooms final : public RoomControl {
 public:
  using Log = std::function<void(const std::string&)>;
  NatsRooms(RoomSettings settings, Log log);
  ~NatsRooms() override;

  bool open(Runtime& rt, std::string& error) override;
  void close() override;
  bool is_open() const override { return link_ != nullptr; }
  void frame(Runtime& rt, AdService* ads) override;
  std::string join_address() const override;
  std::string code() const override { return code_; }
  std::string seat_name(int seat) const override;
  std::uint64_t revision() const override;
  bool send_as_phone(const std::string& message, std::string& error) override;
  std::uint64_t checked() const override;
  void set_lobby_seats(int seats) override;

 private:
  RoomSettings settings_;
  Log log_;
  std::shared_ptr<RoomHost> host_;
  std::unique_ptr<rooms::NatsRoomLink> link_;
  std::string secret_, code_;
};

}  // namespace dicedare
