#pragma once
// Turns the game's events into named analytics events. Reporting is static and accepts calls from
// any thread (the save workers report from theirs), so callers need no live manager object.
// Each event is written to the log as "[ANALYTICS] Event <name>" and handed to the analytics sink.
#include <atomic>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/services/GameEvents.h"

namespace Vantile {

class AnalyticsManager : public engine::Component {
 public:
  using GameEvents = Vantile::GameEvents;

  static AnalyticsManager* Instance() { return instance.Get(); }

  // Sends the event under its name (mapped by the mode of the last game started where it applies).
  static void SendEvent(GameEvents eventTitle);
  // Sends an event by its finished name.
  static void SendEvent(std::string_view eventName);
  // The name an event is sent under now (by mode for the end and restart events).
  static std::string_view SentName(GameEvents eventTitle);
  static int CurGameIndex() { return curGameIndex.load(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<AnalyticsManager> instance;
  // 0 = blocks, 1 = hex; changed only by play_blocks_game and play_hex_game. Atomic: any thread.
  static inline std::atomic<int> curGameIndex{0};
};

}  // namespace Vantile
