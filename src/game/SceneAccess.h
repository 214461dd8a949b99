#pragma once
// The scene set-up (src/game/scene/) fills the values that components expect "from the scene":
// references, colours, sizes, templates. Components befriend this one class so those fields can
// stay private. Tests set scene values through it as well.
namespace Vantile::Scene {
class SceneSetup;
}  // namespace Vantile::Scene
