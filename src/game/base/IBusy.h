#pragma once
// A part of the game that can be in the middle of something says so itself, and how strongly:
// the game is at rest when no part answers more than that it awaits the player. Components that
// can be busy implement IBusy; whoever waits for rest (the driver's settle) asks every one of them
// and takes the strongest answer.
namespace Vantile {

// Weakest first: a stronger answer outranks a weaker one.
enum class Busy {
  Resting,
  // Something that ends by itself moves or waits: a piece sliding in, a clear, a turn, a revive,
  // the tutorial's pause before its hand shows, input locked by the game.
  Moving,
  // Shows what only the player ends (the end of a game, a dialog): the game rests then, whatever
  // still moves under it.
  AwaitingPlayer,
  // Loads, fades a screen or a panel, clears lines or has queued work: nothing rests meanwhile.
  Working,
};

class IBusy {
 public:
  virtual ~IBusy() = default;
  virtual Busy BusyNow() const = 0;
};

constexpr Busy Stronger(Busy a, Busy b) { return a < b ? b : a; }
// Whether the game is at rest when `strongest` is the strongest answer of its parts.
constexpr bool AtRest(Busy strongest) { return strongest == Busy::Resting || strongest == Busy::AwaitingPlayer; }

}  // namespace Vantile
