#include "game/ui/MainScreen.h"

namespace Vantile::UI {

void MainScreen::BlocksClick() {
  // not built yet
}

void MainScreen::HexClick() {
  // not built yet
}

void MainScreen::RateUSClick() {
  // not built yet
}

void MainScreen::SoundClick() {
  // not built yet
}

void MainScreen::MusicClick() {
  // not built yet
}

void MainScreen::RankingsClick() {
  // not built yet
}

void MainScreen::TitleClick() {
  // not built yet
}

void MainScreen::SetColorMode(bool /*lightMode*/) {
  // not built yet
}

void MainScreen::ToggleSoundIcon(bool /*on*/) {
  // not built yet
}

void MainScreen::ToggleMusicIcon(bool /*on*/) {
  // not built yet
}

void MainScreen::ShowNotificationTestToast() {
  // not built yet
}

void MainScreen::Hide() {
  // not built yet
}

void MainScreen::OnDisable() {
  // not built yet
}

}  // namespace Vantile::UI
