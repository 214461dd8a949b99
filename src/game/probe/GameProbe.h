#pragma once
// What the game tells its driver, and the few things the driver may ask of it. The game itself
// knows when it is idle (nothing moving, loading, fading or reviving) and what state it is in;
// the driver only turns these plain snapshots into its dump and presses where they say. The
// driver includes this header, never the game's classes.
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "game/Vector2Int.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Vantile::Probe {

struct CellState {
  int x = 0, y = 0;
  int value = 0;    // clearance value
  int sprite = -1;  // of the live block on it, or -1
  int state = -1;
};

struct PieceState {
  std::string name;
  std::vector<Vector2Int> cells;  // as turned now
  int fit = -1;
  bool rotatable = false;
  bool visible = false;
};

struct PanelsState {
  bool main = false, loading = false, pause = false, noMoreMoves = false, score = false, rateUs = false,
       skins = false, leaderboard = false;
};

struct DialogState {
  bool timer = false;  // a countdown, else a confirmation
  std::string message;
};

struct BannerState {
  std::string title, message;
};

struct TutorialState {
  bool playing = false;
  int entry = 0, step = 0;
};

struct ThemeState {
  int skin = 0;
  bool light = false;
};

struct NotificationState {
  int id = 0;
  std::string channel, text;
  int64_t fireTime = 0;  // seconds after the epoch (UTC)
  int64_t repeatSeconds = 0;
};

struct ScoreEntry {
  int score = 0, level = 0;
  std::string date;
};

struct AchievementState {
  std::string id;
  int unlockPoints = 0;
  int progress = 0;  // percent, as the leaderboard panel shows it
};

struct AudioState {
  bool sound = false, music = false;  // the stored switches
  float masterVolume = 0, musicVolume = 0;  // the mixer's, in dB
  bool musicPlaying = false;
};

class GameProbe {
 public:
  // ----- running the game ----------------------------------------------------------------------
  // Registers the game's scene with the world and loads it now.
  static void LoadGame(engine::World& world);
  // Saved-game workers: wait until none runs; whether a worker's owner waits for it to end.
  static void WaitForSaveWorkers();
  static void SetSaveWorkersFinishBeforeReturn(bool finish);
  // Tells the platform services how this run starts: the reminder whose tap started it, and
  // whether runs must repeat (then the analytics file is written at once and the device clock
  // starts at 2026-01-01 00:00:00 UTC and moves with game time).
  static void StartServices(std::optional<int> openedByNotification, bool repeatable);
  // Languages: a shipped code for `code` (or none), the one for a system locale, the one in use.
  static std::optional<std::string> NormalizeLanguage(std::string_view code);
  static std::string LanguageFromLocale(std::string_view lcAll, std::string_view lang);
  static void SelectLanguage(std::string_view code);

  // Whether the game is idle now: nothing sliding, turning, clearing, fading, loading or queued,
  // no move check pending, and input unlocked or the game waiting on the player at its end or in
  // a dialog. Nothing will change without input. Each part that can be busy says so itself; this
  // takes the strongest answer.
  static bool IsIdle(engine::World& world);

  // ----- the state, in parts -------------------------------------------------------------------
  static std::string Screen();  // "launching", "main" or "game"
  static bool HexMode();
  // Every board cell, y ascending then x ascending; none before a board exists.
  static std::optional<std::vector<CellState>> Board();
  static std::array<std::optional<PieceState>, 3> Tray();
  static int Score();
  static std::optional<int> ShownScore();
  static int HighScore();
  static int Level();
  static int LevelProgress();
  static int Revives();
  static bool RotationMode();
  static bool InputLocked();
  static bool PlayingGame();
  static PanelsState Panels();
  static std::vector<DialogState> Dialogs();
  static std::optional<BannerState> MessageBanner();
  static bool NoMovesBannerShowing();
  static std::vector<std::string> Popups(engine::World& world);
  static TutorialState Tutorial();
  static ThemeState Theme();
  static std::string Language();
  static std::vector<NotificationState> Notifications();
  static std::vector<ScoreEntry> BestScores(bool hex);
  static std::vector<AchievementState> Achievements();
  static AudioState Audio();

  // ----- where a finger goes -------------------------------------------------------------------
  // The press point of the visible, topmost control of that name.
  static bool FindPressPoint(engine::World& world, const std::string& control, engine::Vec2& point);
  static std::vector<std::string> ControlNames();
  // A game is on screen: the gameplay screen with its board and tray.
  static bool GameOnScreen();
  // A board, a tray and a camera exist, so a finger can drag.
  static bool CanDrag(engine::World& world);
  // The piece in a tray slot while it is in play, else none.
  static engine::Ref<engine::GameObject> TrayPiece(int slot);
  // Screen points (pixels, origin lower left): a piece's grab point, its cell 0, a board cell's
  // centre; none when there is no such thing or no camera.
  static std::optional<engine::Vec2> GrabPoint(engine::World& world, const engine::GameObject& piece);
  static std::optional<engine::Vec2> FirstCellPoint(engine::World& world, const engine::GameObject& piece);
  static std::optional<engine::Vec2> CellPoint(engine::World& world, Vector2Int cell);
  // Whether the drag controller holds a piece.
  static bool Dragging();

  // ----- how things look on the screen (pixels, origin lower left) -----------------------------
  // The pictures of the cells of the piece in the hand, and of the blocks on the board.
  static std::vector<engine::Rect> HeldPieceBoxes(engine::World& world);
  static std::vector<engine::Rect> BoardBlockBoxes(engine::World& world);
  // The header's lower edge; the message banner's plate while it shows.
  static std::optional<float> HeaderBottom();
  static std::optional<engine::Rect> BannerRect();
  // The score panel says "New best!".
  static bool ScoreShowsNewBest();

  // ----- set-up through the board's and tray's own operations ----------------------------------
  // Each returns an empty string when done, else what was wrong.
  static std::string DebugBoard(engine::World& world, Vector2Int cell, int sprite, int state);
  static std::string DebugClear(engine::World& world);
  // Puts the named piece (or "#N", entry N of the catalogue) into the slot. `turns` clockwise
  // steps are made after `settle` runs the frames the turn needs.
  static std::string DebugTray(engine::World& world, int slot, const std::string& name);
  static void TurnTrayPiece(int slot, int turns);
  static void CheckTrayPieceFits(int slot);
};

}  // namespace Vantile::Probe
