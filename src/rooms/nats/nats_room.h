#pragma once
// A room's link to a NATS server, on the host: the room's key-value bucket, which only the host
// writes and every write of which is checked against the revision the host last wrote, and the
// subject phones send intents on. What arrives on the client library's threads is handed to the
// scene thread through the hand-over queue, as the ad service's events are.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/handover.h"
#include "rooms/room_transport.h"

namespace dicedare::rooms {

struct NatsRoomOptions {
  std::string server;  // one URL or several separated by commas (a cluster)
  std::string secret;  // the room's secret: it names the bucket and the subject
  int replicas = 1;    // copies of the bucket a cluster keeps
};

// The names a room has on the server.
std::string room_bucket(const std::string& secret);
std::string room_intent_subject(const std::string& secret);
// The bucket where an open lobby's short code leads to its room's secret (key: the code).
extern const char* const room_codes_bucket;

class NatsRoomLink final : public RoomTransport {
 public:
  using OnIntent = std::function<void(const std::string& message)>;

  // Connects, creates the room's bucket (refused when one of that name exists) and listens for
  // intents. Each intent is posted to `events` for scene `scene_serial`, and `on_intent` runs it
  // on the thread that drains the queue; `events` must outlive the link. Null with `error` set
  // when the server cannot be reached or refuses; no message names the bucket or the subject, which
  // carry the secret.
  static std::unique_ptr<NatsRoomLink> open(const NatsRoomOptions& options, HandoverQueue& events,
                                            std::uint64_t scene_serial, OnIntent on_intent,
                                            std::string& error);
  // Closes the room: stops listening and deletes its bucket.
  ~NatsRoomLink() override;

  // Writes `value` under `key` if the key is still at the revision this host last wrote there
  // (absent, for the first write). Returns the new revision of the bucket, or nothing with
  // `error` set: then the key was written by someone else, or the server failed.
  std::optional<std::uint64_t> write(const std::string& key, const std::string& value,
                                     std::string& error) override;

  // Puts the room's short code out: a phone that types it finds the room's secret under it.
  // False with `error` set when the code is held by another lobby or the server failed. The code
  // is withdrawn by withdraw_code() or when the link closes.
  bool offer_code(const std::string& code, std::string& error);
  void withdraw_code();

  // Sends `message` on the room's intent subject as a phone does (the automation driver's
  // phones). False with `error` set when the server refused it.
  bool send_intent(const std::string& message, std::string& error);

  const std::string& bucket() const;
  const std::string& intent_subject() const;

  struct Parts;

 private:
  explicit NatsRoomLink(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
  std::string secret_;
};

}  // namespace dicedare::rooms
