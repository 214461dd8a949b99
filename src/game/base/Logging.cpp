#include "game/base/Logging.h"

#include "engine/Log.h"

namespace Vantile {

// The engine log already keeps the crash reporter's ring of recent lines, so one write reaches
// both the log and the crash report.
void Logging::Log(std::string_view message) { engine::Log::Info(message); }

void Logging::LogWarning(std::string_view message) { engine::Log::Warning(message); }

void Logging::LogError(std::string_view message) { engine::Log::Error(message); }

}  // namespace Vantile
