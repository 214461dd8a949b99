#pragma once
// The scene set-up (src/game/scene/) fills the values that components expect "from the scene":
// references, colours, sizes, templates. Components befriend this one class so those fields can
// stay private. Tests set scene values through it as well. The screens that have their own set-up
// file (DialogsSetup) are befriended by the classes of that screen only.
namespace Vantile::Scene {
class SceneSetup;
class DialogsSetup;
}  // namespace Vantile::Scene
