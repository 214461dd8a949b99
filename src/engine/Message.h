#pragma once
// The argument of a message sent to a game object by name.
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

}  // namespace engine
