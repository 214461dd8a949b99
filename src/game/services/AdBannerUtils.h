#pragma once
// Marks the place kept for the bottom banner. It has no behaviour: the network draws the banner
// itself, and the scene only keeps the place free.
#include "engine/Component.h"

namespace Vantile::Util {

class AdBannerUtils : public engine::Component {};

}  // namespace Vantile::Util
