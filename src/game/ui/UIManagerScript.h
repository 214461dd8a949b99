#pragma once
// The gameplay screen's manager: remembers which panel led away from the game last (the game-end
// flow writes it) and reports the app closing.
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"

namespace Vantile::UI {

class UIManagerScript : public engine::Component {
 public:
  static UIManagerScript* Instance() { return uiInstance().Get(); }

  const std::string& LastPanelName() const { return lastPanelname; }
  void SetLastPanelName(std::string name) { lastPanelname = std::move(name); }

 protected:
  void Awake() override;
  void OnApplicationQuit() override;

 private:
  static engine::Ref<UIManagerScript>& uiInstance() { return Vantile::RegisteredInstance<UIManagerScript>(); }
  std::string lastPanelname;
};

}  // namespace Vantile::UI
