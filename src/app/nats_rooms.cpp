#include "app/nats_rooms.h"

#include "app/room_host.h"
#include "platform/runtime.h"
#include "platform/utf8.h"
#include "rooms/nats/nats_room.h"
#include "rooms/room_keys.h"

namespace dicedare {

std::string join_address(const RoomSettings& settings, const std::string& secret) {
  return settings.join_page + "#room=" + secret + "&server=" + percent_encoded(settings.phones);
}

NatsRooms::NatsRooms(RoomSettings settings, Log log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

NatsRooms::~NatsRooms() {
  close();
}

bool NatsRooms::open(Runtime& rt, std::string& error) {
  close();
  const std::string secret = rooms::new_room_secret();
  // The link's threads hand each intent to the run's queue; it reaches the host only while the
  // host is there, so an intent still queued when the room closes is dropped.
  auto target = std::make_shared<std::weak_ptr<RoomHost>>();
  auto link = rooms::NatsRoomLink::open(
      {settings_.server, secret, settings_.replicas}, rt.handover(), HandoverQueue::any_scene,
      [target](const std::string& message) {
        if (auto host = target->lock()) host->intent(message);
      },
      error);
  if (!link) return false;
  // The short code leads to the room while its lobby is open; a code another lobby holds is
  // drawn again.
  std::string chosen, problem;
  for (int tries = 0; tries < 5 && chosen.empty(); ++tries) {
    std::string drawn = rooms::new_room_code();
    if (link->offer_code(drawn, problem)) chosen = std::move(drawn);
  }
  if (chosen.empty()) {
    error = problem;
    return false;
  }
  link_ = std::move(link);
  host_ = std::make_shared<RoomHost>(secret, *link_, log_);
  host_->on_lobby_closed = [this] {
    link_->withdraw_code();
    code_.clear();
  };
  *target = host_;
  secret_ = secret;
  code_ = std::move(chosen);
  return true;
}

void NatsRooms::close() {
  if (host_) host_->on_lobby_closed = {};
  host_.reset();
  link_.reset();  // deletes the room's bucket
  secret_.clear();
  code_.clear();
}

void NatsRooms::frame(Runtime& rt, AdService* ads) {
  if (!host_) return;
  host_->frame(rt, ads, rt.time());
  if (host_->closed()) close();
}

std::string NatsRooms::join_address() const {
  return link_ ? dicedare::join_address(settings_, secret_) : std::string();
}

std::string NatsRooms::seat_name(int seat) const {
  if (!host_ || seat < 0 || seat >= rooms::max_seats || !host_->room().seated(seat)) return {};
  return host_->room().name(seat);
}

std::uint64_t NatsRooms::revision() const {
  return host_ ? host_->room().revision() : 0;
}

void NatsRooms::set_lobby_seats(int seats) {
  if (host_) host_->set_lobby_seats(seats);
}

std::uint64_t NatsRooms::checked() const {
  return host_ ? host_->checked() : 0;
}

bool NatsRooms::send_as_phone(const std::string& message, std::string& error) {
  if (!link_) {
    error = "no room is open";
    return false;
  }
  return link_->send_intent(message, error);
}

}  // namespace dicedare
