#pragma once
// The layers of a block on the board. A hit moves a block Ice -> Cracked -> Normal -> removed;
// Exploding is a bomb that was hit and is playing its explosion.
namespace Vantile {

enum class BlockState { Normal = 0, Cracked = 1, Ice = 2, Exploding = 3 };

}  // namespace Vantile
