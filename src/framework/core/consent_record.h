#pragma once
// The player's answer to the consent step, kept in the engine's preference store. Nothing that
// leaves the machine is sent before it is answered. The consent step writes it when the player
// closes the terms dialog; until that step exists nothing writes it, so code that sends off the
// machine stays silent in a player's game.

#include <string>

namespace Orvex {

class ConsentRecord {
 public:
  static constexpr const char* kAnsweredKey = "Orvex.ConsentAnswered";  // int, 1 = answered

  static bool Answered();
  // Records the answer (and saves the store at once).
  static void SetAnswered(bool answered);
};

}  // namespace Orvex
