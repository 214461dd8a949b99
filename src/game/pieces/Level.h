#pragma once
// A level about to be laid out: its number, how many starting blocks it brings (they are taken off
// the clearing bonus) and the banner text chosen for this showing.
#include <string>

namespace Vantile {

struct Level {
  int Number = 0;
  int ShapesCount = 0;
  std::string Message;
};

}  // namespace Vantile
