#include "game/persistence/FileTurnstile.h"

namespace Vantile::Util {

uint64_t FileTurnstile::TakeTicket(const std::string& /*path*/) {
  // not built yet
  return 0;
}

void FileTurnstile::WaitForTurn(const std::string& /*path*/, uint64_t /*ticket*/) {
  // not built yet
}

void FileTurnstile::FinishTurn(const std::string& /*path*/, uint64_t /*ticket*/) {
  // not built yet
}

}  // namespace Vantile::Util
