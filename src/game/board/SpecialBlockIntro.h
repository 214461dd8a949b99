#pragma once
// The first time the board holds an ice, a cracked or a bomb block, a short card names it and says
// what a clear does to it: the message banner, once the banner is free (after the level's own).
// Each kind is introduced once per install ("IntroducedSpecialBlocks", one bit a kind).
#include <string>

#include "engine/Component.h"

namespace Vantile {

class SpecialBlockIntro : public engine::Component {
 public:
  static constexpr std::string_view KeyIntroduced = "IntroducedSpecialBlocks";
  enum Kind { Ice = 1, Cracked = 2, Bomb = 4 };

  float cardDuration = 4;  // set in the scene

 protected:
  void LateUpdate() override;

 private:
  // The kinds of special block on the board now, as bits.
  static int KindsOnBoard();
};

}  // namespace Vantile
