#include "game/board/SpecialBlockIntro.h"

#include "engine/PlayerPrefs.h"
#include "game/board/Banner.h"
#include "game/rules/BlockState.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/Tutorial.h"
#include "game/services/LocalizedTextFacade.h"

namespace Vantile {

int SpecialBlockIntro::KindsOnBoard() {
  const GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return 0;
  int kinds = 0;
  for (int y = 0; y < board->GridHeight(); ++y)
    for (int x = 0; x < board->GridWidth(); ++x) {
      const ShapeScript* block = board->GetFittedShapeGridValue({x, y});
      if (block == nullptr || block->destroying) continue;
      if (block->IsBomb()) kinds |= Bomb;
      if (block->state == BlockState::Ice) kinds |= Ice;
      if (block->state == BlockState::Cracked) kinds |= Cracked;
    }
  return kinds;
}

void SpecialBlockIntro::LateUpdate() {
  // The tutorial's board has its own words; a banner showing (a new level's) goes first.
  if (Tutorial::IsPlaying()) return;
  Banner* banner = Banner::Live();
  if (banner == nullptr || banner->IsActive()) return;
  const int known = engine::PlayerPrefs::GetInt(KeyIntroduced, 0);
  const int fresh = KindsOnBoard() & ~known;
  if (fresh == 0) return;
  using Texts = Localization::LocalizedTextFacade;
  // One card at a time, in the order a clear meets them: ice, then cracked, then the bomb.
  const Kind kind = (fresh & Ice) != 0 ? Ice : (fresh & Cracked) != 0 ? Cracked : Bomb;
  engine::PlayerPrefs::SetInt(KeyIntroduced, known | kind);
  if (kind == Ice)
    banner->Show(Texts::SpecialIceTitle(), Texts::SpecialIceText(), nullptr, cardDuration);
  else if (kind == Cracked)
    banner->Show(Texts::SpecialCrackedTitle(), Texts::SpecialCrackedText(), nullptr, cardDuration);
  else
    banner->Show(Texts::SpecialBombTitle(), Texts::SpecialBombText(), nullptr, cardDuration);
}

}  // namespace Vantile
