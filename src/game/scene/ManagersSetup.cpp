// The scene's first areas: which layers meet, the camera, and the services and managers that live
// for the whole process or the scene.
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/board/SceneManagerScript.h"
#include "game/input/Tutorial.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/pieces/LevelManager.h"
#include "game/scene/AudioSetup.h"
#include "game/scene/CameraFit.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SkinArt.h"
#include "game/scene/TutorialSetup.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/ui/DDOL.h"
#include "game/ui/GameBackground.h"
#include "game/ui/InitializeCloudServices.h"
#include "game/ui/ServicesController.h"

namespace Vantile::Scene {

using engine::GameObject;
using engine::World;

// Piece cells touch board cells only; nothing else in the scene meets.
void SceneSetup::BuildPhysics(World& world) {
  // Collisions are first switched off for every ordered pair of the four layers, each layer with
  // itself included, which makes 4 x 4 = 16 calls. A layer missing from this list keeps whatever
  // setting the physics system gave it.
  auto& physics = world.GetSystem<engine::Physics2D>();
  const std::string layers[] = {"Default", std::string(ConstanceAndTags::INPUT_LAYER),
                                std::string(ConstanceAndTags::BOX_LAYER), std::string(ConstanceAndTags::CELL_LAYER)};
  for (const auto& a : layers)
    for (const auto& b : layers) physics.SetLayerCollision(a, b, false);
  // This has to follow the loops, since they would switch the pair off again.
  physics.SetLayerCollision(std::string(ConstanceAndTags::CELL_LAYER), std::string(ConstanceAndTags::BOX_LAYER), true);
}

void SceneSetup::BuildCamera(World& world, Parts& parts) {
  auto& screen = world.GetSystem<engine::Screen>();
  // Both sides are cast before dividing so that the fraction survives: 1080 by 1920 gives 0.5625.
  // A screen with no height yet gets that same 9:16 portrait value instead of a division by zero.
  const float aspect = screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height())
                                           : 0.5625f;
  GameObject* camObject = world.CreateGameObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().localPosition = {0, 0, -10};
  auto* camera = camObject->AddComponent<engine::Camera>();
  // The size is worked out here from the same two limits that CameraFit receives below. Change
  // them together, or the first view and the component's own fitting would rest on different
  // numbers.
  camera->orthographicSize = CameraFit::SizeFor(aspect, CameraSize, MinViewWidth);
  auto* fit = camObject->AddComponent<CameraFit>();
  fit->viewHalfHeight = CameraSize;
  fit->minViewWidth = MinViewWidth;
  camera->backgroundColor = SceneArt::Background;
  camObject->AddComponent<UI::GameBackground>()->Configure({camera});
  // Areas built later read the camera from parts, so this step must run before them.
  parts.cameraObject = camObject;
  parts.camera = camera;
}

void SceneSetup::BuildManagers(World& world) {
  GameObject* analytics = world.CreateGameObject("Analytics");
  analytics->AddComponent<AnalyticsManager>();
  // DDOL goes on this object and not on Managers, so a component moved between the two objects
  // also changes whether it sits beside DDOL.
  analytics->AddComponent<DDOL>();
  GameObject* managers = world.CreateGameObject("Managers");
  managers->AddComponent<GameData>();
  managers->AddComponent<MainThreadDispatcher>();
  AudioSetup::AddAudio(*managers);
  managers->AddComponent<GoogleAdsManager>();
  managers->AddComponent<InitializeCloudServices>();
  managers->AddComponent<ServicesController>();
  // A starting block picks its overlays by board kind when it is shown, so one template serves both.
  managers->AddComponent<LevelManager>()->_shapePrefab = BlockBuilder({}, false);
  // The component is created while the argument is evaluated, so TutorialSetup receives a Tutorial
  // already attached to the managers object.
  TutorialSetup::Build(world, *managers->AddComponent<Tutorial>());
  auto* sceneManager = managers->AddComponent<SceneManagerScript>();
  // Both lists grow in step, one square and one hex theme from the same skin on each pass, so one
  // skin index serves for either kind of board. Adding to only one list would shift that match.
  for (int skin = 0; skin < SkinArt::Count; ++skin) {
    sceneManager->squareThemes.push_back(Theme{SkinArt::SquareTheme(skin)});
    sceneManager->hexThemes.push_back(Theme{SkinArt::HexTheme(skin)});
  }
}

}  // namespace Vantile::Scene
