#include "game/scene/TutorialSetup.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/input/Tutorial.h"
#include "game/input/TutorialHand.h"
#include "game/scene/SceneArt.h"

namespace Vantile::Scene {
namespace {

// The hand is drawn over the board, the pieces and the faded copy (order 5).
constexpr int kHandSortingOrder = 12;
constexpr float kHandSize = 1.6f;
// Where the fingertip lies in the hand picture, as shares of its box from the lower left.
constexpr float kFingertipX = 0.44f;
constexpr float kFingertipY = 0.955f;
// The copy's cells are drawn at 0.4 (square) and 0.5 (hex) of these pictures: a little under a
// board cell, so the cells they will fill still show round them.
constexpr float kGhostBlockSize = 2.3f;
constexpr float kGhostHexSize = 1.8f;

std::vector<TutorialEntry> ReadScript(const char* path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    Logging::LogError(std::string("The tutorial script ") + path + " cannot be read; that mode starts without it");
    return {};
  }
  std::string error;
  std::vector<TutorialEntry> script =
      ReadTutorialScript(*text, [](std::string_view p) { return engine::Resources::LoadText(p); }, error);
  if (script.empty())
    Logging::LogError(std::string("The tutorial script ") + path + " is not usable (" + error +
                      "); that mode starts without it");
  return script;
}

}  // namespace

void TutorialSetup::Build(engine::World& world, Tutorial& tutorial) {
  tutorial._blocksTutorials = ReadScript(BlocksScriptPath);
  tutorial._hexTutorials = ReadScript(HexScriptPath);

  engine::GameObject* root = world.CreateGameObject("TutorialHand");
  auto* hand = root->AddComponent<TutorialHand>();
  engine::GameObject* pivot = world.CreateGameObject("HandPivot", &root->transform());
  engine::GameObject* image = world.CreateGameObject("Hand", &pivot->transform());
  // The pivot is the fingertip: the picture hangs below and beside it.
  image->transform().localPosition = {(0.5f - kFingertipX) * kHandSize, (0.5f - kFingertipY) * kHandSize, -1};
  auto* renderer = image->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = SceneArt::Icon("hand", engine::Color::White());
  renderer->SetSize({kHandSize, kHandSize});
  renderer->sortingOrder = kHandSortingOrder;
  renderer->color = GameData::LightColor;
  hand->_hand = renderer;
  hand->_ghostBlockShapeSprite = SceneArt::RoundedSquare(engine::Color::White(), 0.16f, false, kGhostBlockSize);
  hand->_ghostHexShapeSprite = SceneArt::Circle(engine::Color::White(), kGhostHexSize);
  pivot->SetActive(false);
  tutorial._tutorialHand = hand;
}

}  // namespace Vantile::Scene
