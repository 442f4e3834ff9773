#pragma once
// A room of phones as the game and the automation driver see it, whatever carries it: the game
// runs it at the end of every frame and closes it before its run ends; the menu and the driver
// open it. Made by the port when the command line turns rooms on (app/port.h).

#include <cstdint>
#include <string>

namespace dicedare {

class AdService;
class Runtime;

class RoomControl {
 public:
  virtual ~RoomControl() = default;
  // Opens a new room (closing the one open, if any). False with `error` set when the server
  // cannot be reached or refuses.
  virtual bool open(Runtime& rt, std::string& error) = 0;
  // Closes the room open, deleting its state on the server; nothing when none is.
  virtual void close() = 0;
  virtual bool is_open() const = 0;
  // One frame of the room on the scene thread: the intents that arrived, the vote, the states.
  // A room whose board was left for the menu closes here.
  virtual void frame(Runtime& rt, AdService* ads) = 0;

  // What the shared screen shows of an open room: the address phones open (it carries the
  // room's secret, so it is shown, never logged) and the short code players may type.
  virtual std::string join_address() const = 0;
  virtual std::string code() const = 0;
  // The name of the phone on `seat`, empty while the seat is free or no room is open.
  virtual std::string seat_name(int seat) const = 0;
  // The last revision of the room's state the host wrote, as a phone reads it with the state.
  virtual std::uint64_t revision() const = 0;

  // Sends `message` to the open room's host as a phone does, through the server (the driver's
  // stand-in for a phone). False when no room is open or the server refused it.
  virtual bool send_as_phone(const std::string& message, std::string& error) = 0;
  // The intents from phones the open room's host has checked, accepted or refused.
  virtual std::uint64_t checked() const = 0;
  // The seats of the board chosen in the menu, which phones take in the lobby there.
  virtual void set_lobby_seats(int seats) = 0;
};

// The room control of the run, where the scenes' scripts find it (Runtime::shared); null while
// rooms are off.
struct RoomsOfRun {
  RoomControl* control = nullptr;
};

}  // namespace dicedare
