#pragma once
// The scene's sound: the audio manager with its music source, and the click sounds of the
// buttons (which clip each control plays when pressed).
namespace engine {
class GameObject;
}

namespace Vantile::Scene::AudioSetup {

// Adds the audio manager and its music source to `owner`.
void AddAudio(engine::GameObject& owner);
// Gives the scene's buttons their click sounds; call once every control is built.
void AddButtonSounds();

}  // namespace Vantile::Scene::AudioSetup
