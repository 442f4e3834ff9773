#pragma once
// What a board keeps for the whole run: the handles it looks up at scene start, the last roll,
// the start squares, the last card and the game-over flag. Each board has its own copy.

#include <array>
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace dicedare {

struct BoardState {
  std::array<ObjectRef, 4> moveText;  // "Player1MoveText" .. "Player4MoveText"
  std::array<ObjectRef, 4> banner;    // "p1tx" .. "p4tx"
  std::array<ObjectRef, 4> player;    // "Player1" .. "Player4"
  std::array<ObjectRef, 8> card;      // power-up cards "s1" .. "s8"
  std::array<ObjectRef, 8> use;       // their use buttons "use1" .. "use8"
  ObjectRef buttonAc, dd, cezaGoster, nbr, nbr2, kendınsec, gıbı, tutorıal, puanpanel, h;
  // The win panel: the panel, its titles (one per outcome), the points line, the message shown
  // when Play again is refused, the Play again button and the Keep playing button (four-player
  // board only).
  ObjectRef winPanel, winPoints, winRefused, playAgain, keepPlaying;
  std::array<ObjectRef, 4> winTitle;
  // What shows whose turn and whose card it is; a scene may lack any of them.
  std::array<ObjectRef, 4> panel;   // "PlayerPanel1" ..: the player's side panel
  std::array<ObjectRef, 4> name;    // "P1Name" ..: the player's name on it
  ObjectRef header;                 // "CardHeader": kind and owner of the open card
  std::array<ObjectRef, 5> legend;  // "legend-question-name" ..: what the square signs mean
  int drawer = 0;                   // the token whose landing drew the card, 1-based

  std::string ceza;                 // text of the last random draw
  bool drawn = false;               // whether a random draw has happened in this run
  std::int32_t randomP = 0;         // its row
  std::int32_t diceSideThrown = 0;  // the last roll, 1 to 6
  std::array<std::int32_t, 4> startWaypoint{};
  bool gameOver = false;
  std::string lastDraw;  // name of the last card operation called
};

}  // namespace dicedare
