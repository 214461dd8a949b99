// The services that stand between the game and a platform: achievements, the leaderboard, the
// reminders and the in-app review.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/services/AchivementManagerScript.h"
#include "game/services/GameServicesConfig.h"
#include "game/services/LeaderBoardManager.h"
#include "game/services/NotificationManager.h"
#include "game/ui/InAppReview.h"

namespace Vantile::Scene {

void SceneSetup::BuildGameServices(engine::World& world) {
  engine::GameObject& managers = *world.CreateGameObject("GameServices");
  managers.AddComponent<AchivementManagerScript>()->myAchivements = GameServicesConfig::AchievementList();
  managers.AddComponent<LeaderBoardManager>();
  managers.AddComponent<InAppReview>();
  managers.AddComponent<NotificationManager>()->Configure({.notificationColor = SceneArt::Accent});
}

}  // namespace Vantile::Scene
