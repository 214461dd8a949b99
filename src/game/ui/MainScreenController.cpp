#include "game/ui/MainScreenController.h"

namespace Vantile::Controllers {

void MainScreenController::ResetSubscriptions() {
  // not built yet
}

void MainScreenController::LoadPathResult(const std::string& /*path*/, bool /*hex*/) {
  // not built yet
}

void MainScreenController::LoadLevelStateProps(LevelStateProps /*props*/) {
  // not built yet
}

void MainScreenController::StartBlocksGame(bool /*savedGame*/) {
  // not built yet
}

void MainScreenController::StartHexGame(bool /*savedGame*/) {
  // not built yet
}

void MainScreenController::StartGame() {
  // not built yet
}

void MainScreenController::HandleBlocksClick() {
  // not built yet
}

void MainScreenController::HandleHexClick() {
  // not built yet
}

void MainScreenController::HandleRateUsClick() {
  // not built yet
}

void MainScreenController::HandleSoundClick() {
  // not built yet
}

void MainScreenController::HandleMusicClick() {
  // not built yet
}

void MainScreenController::HandleRankingsClick() {
  // not built yet
}

void MainScreenController::Awake() {
  // not built yet
}

void MainScreenController::Start() {
  // not built yet
}

void MainScreenController::OnDestroy() {
  // not built yet
}

}  // namespace Vantile::Controllers
