#pragma once
// The analytics events the game reports. The numbers are fixed (they are stored and compared by
// value); each event is sent under its own name unless AnalyticsManager maps it by mode.
#include <array>
#include <string_view>

namespace Vantile {

enum class GameEvents {
  main_screen = 0,
  play_blocks_game = 1,
  ends_blocks_game = 2,
  restart_blocks_game = 3,
  play_hex_game = 4,
  end_hex_game = 5,
  unlock_skin = 6,
  end_game = 7,
  restart_hex_game = 8,
  restart_game = 9,
  drop_block = 10,
  drop_hex = 11,
  complete_line_block = 12,
  complete_line_hex = 13,
  no_more_moves_block = 14,
  no_more_moves_hex = 15,
  dismiss_save_score = 16,
  close_app = 17,
  app_backgrounded = 18,
  unable_to_load_ad_video = 19,
  blocks_loading_started = 20,
  blocks_loading_finished = 21,
  blocks_saving_started = 22,
  blocks_saving_finished = 23,
  hex_loading_started = 24,
  hex_loading_finished = 25,
  hex_saving_started = 26,
  hex_saving_finished = 27,
  rate = 28,
  remind_later_rate = 29,
  refuse_rate = 30,
  rate_end_of_game = 31,
  revive = 32,
  opened_push_notification_survive = 33,
  opened_push_notification_mind = 34,
  opened_push_notification_continue = 35,
  opened_push_notification_high_score = 36,
  opened_push_notification_test = 37,
  notifications_cancelled = 38,
  notifications_rescheduled = 39,
  loaded_level_by_score = 40,
};

inline constexpr int GameEventsCount = 41;

// The value's own name (the name an event is sent under unless it is mapped by mode).
inline constexpr std::string_view GameEventName(GameEvents e) {
  constexpr std::array<std::string_view, GameEventsCount> names = {
      "main_screen", "play_blocks_game", "ends_blocks_game", "restart_blocks_game",
      "play_hex_game", "end_hex_game", "unlock_skin", "end_game", "restart_hex_game",
      "restart_game", "drop_block", "drop_hex", "complete_line_block", "complete_line_hex",
      "no_more_moves_block", "no_more_moves_hex", "dismiss_save_score", "close_app",
      "app_backgrounded", "unable_to_load_ad_video", "blocks_loading_started",
      "blocks_loading_finished", "blocks_saving_started", "blocks_saving_finished",
      "hex_loading_started", "hex_loading_finished", "hex_saving_started", "hex_saving_finished",
      "rate", "remind_later_rate", "refuse_rate", "rate_end_of_game", "revive",
      "opened_push_notification_survive", "opened_push_notification_mind",
      "opened_push_notification_continue", "opened_push_notification_high_score",
      "opened_push_notification_test", "notifications_cancelled", "notifications_rescheduled",
      "loaded_level_by_score"};
  const int i = static_cast<int>(e);
  return i >= 0 && i < GameEventsCount ? names[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace Vantile
