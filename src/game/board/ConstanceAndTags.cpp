#include "game/board/ConstanceAndTags.h"

std::string_view ConstanceAndTags::AndroidRateUsUrl() {
  // not built yet
  return {};
}

std::string_view ConstanceAndTags::IOSRatingUrl() {
  // not built yet
  return {};
}
