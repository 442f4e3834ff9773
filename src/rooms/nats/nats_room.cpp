#include "rooms/nats/nats_room.h"

#include <nats/nats.h>

#include <map>

#include "rooms/protocol.h"

namespace dicedare::rooms {

std::string room_bucket(const std::string& secret) {
  return "dicedare_" + secret;
}
std::string room_intent_subject(const std::string& secret) {
  return "dicedare.room." + secret + ".intents";
}
const char* const room_codes_bucket = "dicedare_codes";

namespace {

// What the client library's thread needs to hand an intent over; it lives until the
// connection is gone, and each posted event keeps the handler alive.
struct Listener {
  HandoverQueue* events;
  std::uint64_t scene_serial;
  std::shared_ptr<NatsRoomLink::OnIntent> on_intent;
};

void on_message(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
  auto* l = static_cast<Listener*>(closure);
  const int n = natsMsg_GetDataLength(msg);
  // A message over the cap is cut just past it: the room refuses it for its size, unread.
  const std::size_t keep = std::min<std::size_t>(n > 0 ? n : 0, max_intent_bytes + 1);
  std::string data(natsMsg_GetData(msg) ? natsMsg_GetData(msg) : "", keep);
  natsMsg_Destroy(msg);
  l->events->post(l->scene_serial,
                  [handler = l->on_intent, data = std::move(data)] { (*handler)(data); });
}

// A server's URLs as a message may show them: a user and password in them are left out.
std::string shown_servers(const std::string& urls) {
  std::string out;
  std::size_t from = 0;
  while (from <= urls.size()) {
    std::size_t end = urls.find(',', from);
    if (end == std::string::npos) end = urls.size();
    std::string url = urls.substr(from, end - from);
    const std::size_t scheme = url.find("://");
    const std::size_t host = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t at = url.find('@', host);
    if (at != std::string::npos && url.find('/', host) > at) url.erase(host, at + 1 - host);
    out += (out.empty() ? "" : ",") + url;
    from = end + 1;
  }
  return out;
}

std::string failure(const char* what, natsStatus s) {
  std::string text = std::string(what) + ": " + natsStatus_GetText(s);
  const char* last = nats_GetLastError(nullptr);
  if (last && *last) text += std::string(" (") + last + ")";
  return text;
}

}  // namespace

struct NatsRoomLink::Parts {
  std::string bucket, subject;
  natsConnection* connection = nullptr;
  jsCtx* js = nullptr;
  kvStore* kv = nullptr;
  natsSubscription* subscription = nullptr;
  Listener listener;
  std::map<std::string, std::uint64_t> revisions;  // what this host last wrote, key by key
  kvStore* codes = nullptr;                        // the short codes' bucket, once one is out
  std::string code;                                // the short code out, if any

  void withdraw_code() {
    if (codes && !code.empty()) kvStore_Purge(codes, code.c_str(), nullptr);
    code.clear();
  }

  ~Parts() {
    withdraw_code();
    if (codes) kvStore_Destroy(codes);
    if (subscription) {
      natsSubscription_Unsubscribe(subscription);
      natsSubscription_Destroy(subscription);
    }
    if (kv) kvStore_Destroy(kv);
    if (js) {
      js_DeleteKeyValue(js, bucket.c_str());
      jsCtx_Destroy(js);
    }
    if (connection) {
      natsConnection_Close(connection);
      natsConnection_Destroy(connection);
    }
  }
};

NatsRoomLink::NatsRoomLink(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
NatsRoomLink::~NatsRoomLink() = default;

const std::string& NatsRoomLink::bucket() const {
  return parts_->bucket;
}
const std::string& NatsRoomLink::intent_subject() const {
  return parts_->subject;
}

std::unique_ptr<NatsRoomLink> NatsRoomLink::open(const NatsRoomOptions& options,
                                                 HandoverQueue& events, std::uint64_t scene_serial,
                                                 OnIntent on_intent, std::string& error) {
  auto p = std::make_unique<Parts>();
  p->bucket = room_bucket(options.secret);
  p->subject = room_intent_subject(options.secret);
  p->listener = {&events, scene_serial, std::make_shared<OnIntent>(std::move(on_intent))};

  natsOptions* opts = nullptr;
  natsStatus s = natsOptions_Create(&opts);
  if (s == NATS_OK) s = natsOptions_SetURL(opts, options.server.c_str());
  if (s == NATS_OK) s = natsOptions_SetTimeout(opts, 3000);
  if (s == NATS_OK) s = natsOptions_SetMaxReconnect(opts, -1);  // a room outlives a blip
  if (s == NATS_OK) s = natsConnection_Connect(&p->connection, opts);
  natsOptions_Destroy(opts);
  if (s != NATS_OK) {
    error = failure(("connecting to " + shown_servers(options.server)).c_str(), s);
    return nullptr;
  }
  if ((s = natsConnection_JetStream(&p->js, p->connection, nullptr)) != NATS_OK) {
    error = failure("JetStream", s);
    return nullptr;
  }
  // A bucket of that name already there is another room's, or an earlier one's left behind: a
  // room never takes over state it did not write.
  kvStore* existing = nullptr;
  if (js_KeyValue(&existing, p->js, p->bucket.c_str()) == NATS_OK) {
    kvStore_Destroy(existing);
    // The names carry the room's secret: no message ever holds them.
    error = "the room's bucket already exists";
    jsCtx_Destroy(p->js);  // not ours to delete
    p->js = nullptr;
    return nullptr;
  }
  kvConfig cfg;
  kvConfig_Init(&cfg);
  cfg.Bucket = p->bucket.c_str();
  cfg.History = 1;
  cfg.MaxValueSize = 64 * 1024;
  cfg.Replicas = options.replicas;
  if ((s = js_CreateKeyValue(&p->kv, p->js, &cfg)) != NATS_OK) {
    error = failure("creating the room's bucket", s);
    return nullptr;
  }
  s = natsConnection_Subscribe(&p->subscription, p->connection, p->subject.c_str(), on_message,
                               &p->listener);
  if (s == NATS_OK) s = natsConnection_Flush(p->connection);
  if (s != NATS_OK) {
    error = failure("listening for the room's intents", s);
    return nullptr;
  }
  auto link = std::unique_ptr<NatsRoomLink>(new NatsRoomLink(std::move(p)));
  link->secret_ = options.secret;
  return link;
}

bool NatsRoomLink::offer_code(const std::string& code, std::string& error) {
  Parts& p = *parts_;
  p.withdraw_code();
  natsStatus s = NATS_OK;
  if (!p.codes && js_KeyValue(&p.codes, p.js, room_codes_bucket) != NATS_OK) {
    p.codes = nullptr;
    kvConfig cfg;
    kvConfig_Init(&cfg);
    cfg.Bucket = room_codes_bucket;
    cfg.History = 1;
    cfg.MaxValueSize = 256;
    // A code a host that went away left behind lapses by itself.
    cfg.TTL = std::int64_t{3600} * 1000 * 1000 * 1000;
    s = js_CreateKeyValue(&p.codes, p.js, &cfg);
    // Another host may have made it meanwhile.
    if (s != NATS_OK && js_KeyValue(&p.codes, p.js, room_codes_bucket) == NATS_OK) s = NATS_OK;
  }
  std::uint64_t rev = 0;
  // A create: a code another open lobby holds is never taken over.
  if (s == NATS_OK) s = kvStore_CreateString(&rev, p.codes, code.c_str(), secret_.c_str());
  if (s != NATS_OK) {
    error = failure("offering the room's code", s);
    return false;
  }
  p.code = code;
  return true;
}

void NatsRoomLink::withdraw_code() {
  parts_->withdraw_code();
}

bool NatsRoomLink::send_intent(const std::string& message, std::string& error) {
  natsStatus s = natsConnection_Publish(parts_->connection, parts_->subject.c_str(), message.data(),
                                        static_cast<int>(message.size()));
  if (s == NATS_OK) s = natsConnection_Flush(parts_->connection);
  if (s != NATS_OK) error = failure("sending an intent", s);
  return s == NATS_OK;
}

std::optional<std::uint64_t> NatsRoomLink::write(const std::string& key, const std::string& value,
                                                 std::string& error) {
  std::uint64_t rev = 0;
  auto known = parts_->revisions.find(key);
  natsStatus s =
      known == parts_->revisions.end()
          ? kvStore_CreateString(&rev, parts_->kv, key.c_str(), value.c_str())
          : kvStore_UpdateString(&rev, parts_->kv, key.c_str(), value.c_str(), known->second);
  if (s != NATS_OK) {
    error = failure(("writing " + key).c_str(), s);
    return std::nullopt;
  }
  parts_->revisions[key] = rev;
  return rev;
}

}  // namespace dicedare::rooms
