#pragma once
// What the window and page backends need from the game session: the run going on now (a
// restart makes a new one, so they fetch it again each frame), the count of runs begun, the ad
// service and the assets folder. The game implements it; the backends never see the game.

#include <cstdint>
#include <string>

namespace dicedare {

class AdService;
class Runtime;

class Session {
 public:
  virtual ~Session() = default;
  // The current run; a reference kept across a restart dangles.
  virtual Runtime& runtime() = 0;
  // Counts the runs begun: a restart makes a new runtime, maybe at the old one's address.
  virtual std::uint64_t run_number() const = 0;
  virtual AdService* ads() = 0;
  virtual const std::string& assets_dir() const = 0;
  // The players are closing the game: the last chance to save. False when something could not
  // be saved (and the player has been told on standard error); the window then shows a note.
  virtual bool save_at_exit() { return true; }
  // Whether the screen is to stay awake now (no screen saver, no display power-off): while a
  // game is played, where the players may think over a card for minutes without touching
  // anything. Elsewhere the desktop's own screen saver and power saving stand.
  virtual bool keeps_screen_awake() { return false; }
};

}  // namespace dicedare
