// Writes arbitrary bytes as the reminder schedule (notifications.json in the data folder), then
// asks the schedule what the game asks of it. Any file must give a schedule, never a crash or an
// overflow; every reminder read keeps its promise (a time after the epoch, an interval of at most a
// year), posting the due ones leaves none due, and what is written back reads the same again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/services/LocalNotificationService.h"

namespace {

using Vantile::LocalNotificationService;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The schedule read from the file as it stands now.
std::vector<LocalNotificationService::Notification> ReadAgain() {
  LocalNotificationService::Reload();
  return LocalNotificationService::Scheduled();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::Folder folder("vantile-fuzz-notifications");
  static bool ready = (engine::Log::SetEchoToStderr(false), engine::Paths::SetPersistentDataPath(folder.path().string()),
                       LocalNotificationService::SetPoster([](const LocalNotificationService::Notification&) { return true; }),
                       true);
  (void)ready;
  folder.Write(LocalNotificationService::FileName, std::string_view(reinterpret_cast<const char*>(data), size));
  const auto read = ReadAgain();
  int64_t latest = 0;
  for (const auto& n : read) {
    Check(n.fireTime >= 0 && n.repeatSeconds >= 0 && n.repeatSeconds <= 366LL * 24 * 3600);
    Check(n.fireTime >= latest);  // soonest first
    latest = n.fireTime;
  }
  // Posting at the earliest time, at a middle one and at the latest (as far as a clock can say:
  // 2^40 seconds are some 35,000 years): each leaves nothing due then and keeps only what repeats
  // or lies later.
  constexpr int64_t kLatestClock = int64_t{1} << 40;
  for (int64_t at : {read.empty() ? int64_t{0} : read.front().fireTime, latest / 2, latest}) {
    const int64_t now = std::min(at, kLatestClock);
    const size_t before = LocalNotificationService::Scheduled().size();
    const int shown = LocalNotificationService::PostDue(now);
    const auto after = LocalNotificationService::Scheduled();
    Check(shown >= 0 && after.size() <= before && after.size() + static_cast<size_t>(shown) >= before);
    for (const auto& n : after) Check(n.fireTime > now && n.fireTime >= 0);
    Check(ReadAgain() == after);
  }
  return 0;
}
