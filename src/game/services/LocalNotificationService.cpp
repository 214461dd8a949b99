#include "game/services/LocalNotificationService.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "engine/Paths.h"
#include "game/base/Logging.h"

namespace Vantile {
namespace {

using json = nlohmann::ordered_json;

std::string FilePath() { return engine::Paths::PersistentDataPath() + "/" + LocalNotificationService::FileName; }

// A year of seconds: anything further out (or before the epoch) is a damaged entry.
constexpr int64_t kMaxRepeat = 366LL * 24 * 3600;
// Far more than the few reminders the game schedules.
constexpr size_t kMaxScheduleBytes = 1024 * 1024;

// Checks presence, type and range before writing to the output, so a refused entry leaves it
// unchanged. The title alone may be missing and then becomes empty, but a title that is not text
// spoils the entry.
bool ReadEntry(const json& item, LocalNotificationService::Notification& out) {
  if (!item.is_object()) return false;
  auto get = [&](const char* key) { return item.find(key); };
  auto id = get("id"), channel = get("channel"), title = get("title"), text = get("text");
  auto fire = get("fireTime"), repeat = get("repeatSeconds");
  if (id == item.end() || channel == item.end() || text == item.end() || fire == item.end() || repeat == item.end())
    return false;
  if (!id->is_number_integer() || !channel->is_string() || !text->is_string() || !fire->is_number_integer() ||
      !repeat->is_number_integer())
    return false;
  if (title != item.end() && !title->is_string()) return false;
  const int64_t r = repeat->get<int64_t>();
  const int64_t i = id->get<int64_t>();
  // The id is checked against the 32-bit range here because it is narrowed to an int below.
  if (r < 0 || r > kMaxRepeat || fire->get<int64_t>() < 0 || i < INT32_MIN || i > INT32_MAX) return false;
  out.id = static_cast<int>(i);
  out.channel = channel->get<std::string>();
  out.title = title != item.end() ? title->get<std::string>() : std::string();
  out.text = text->get<std::string>();
  out.fireTime = fire->get<int64_t>();
  out.repeatSeconds = r;
  return true;
}

// Moves a due repeating reminder to its first time after `now`; false when that time is beyond
// the largest the clock holds.
bool MoveOnPast(LocalNotificationService::Notification& n, int64_t now) {
  const int64_t periods = (now - n.fireTime) / n.repeatSeconds + 1;
  int64_t step = 0, next = 0;
  if (__builtin_mul_overflow(periods, n.repeatSeconds, &step) || __builtin_add_overflow(n.fireTime, step, &next))
    return false;
  n.fireTime = next;
  return true;
}

}  // namespace

int64_t LocalNotificationService::Now() {
  if (perWorld()._clock) return perWorld()._clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LocalNotificationService::Reload() {
  perWorld()._loaded = false;
  perWorld()._schedule.clear();
  perWorld()._channels.clear();
}

void LocalNotificationService::Load() {
  const std::string path = FilePath();
  if (perWorld()._loaded && perWorld()._loadedFrom == path) return;
  perWorld()._loaded = true;
  perWorld()._loadedFrom = path;
  perWorld()._schedule.clear();
  // Reminders are made again at every start: anything but a readable schedule costs only the old one.
  const engine::DataFile::Contents file = engine::DataFile::Read(path, kMaxScheduleBytes);
  if (file.status == engine::DataFile::Status::Missing) return;
  if (file.status != engine::DataFile::Status::Read) {
    Logging::LogWarning("[NOTIFICATIONS] The schedule " + path + " " +
                        (file.status == engine::DataFile::Status::Refused ? file.why : "cannot be read: " + file.why) +
                        "; starting a new one");
    return;
  }
  const json doc = json::parse(file.text, nullptr, false);
  auto list = doc.is_object() ? doc.find("notifications") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
    // The reminders are made again at every start, so a damaged schedule only costs the old one.
    Logging::LogWarning(std::string("[NOTIFICATIONS] The schedule ") + path + " is unreadable; starting a new one");
    return;
  }
  for (const json& item : *list) {
    Notification n;
    if (ReadEntry(item, n))
      perWorld()._schedule.push_back(std::move(n));
    else
      Logging::LogWarning("[NOTIFICATIONS] An unreadable entry of the schedule is left out");
  }
}

void LocalNotificationService::Store() {
  json list = json::array();
  for (const Notification& n : perWorld()._schedule)
    list.push_back({{"id", n.id},
                    {"channel", n.channel},
                    {"title", n.title},
                    {"text", n.text},
                    {"fireTime", n.fireTime},
                    {"repeatSeconds", n.repeatSeconds}});
  json doc;
  doc["notifications"] = list;
  // Written under a fresh name, synced and moved over the old file, so a crash leaves one whole
  // schedule or the other, and a failure leaves nothing behind.
  const std::string path = FilePath();
  const std::string failure =
      engine::DataFile::WriteReplacing(path, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  if (!failure.empty()) Logging::LogWarning("[NOTIFICATIONS] Could not write the schedule: " + failure);
}

void LocalNotificationService::RegisterChannel(const Channel& channel) {
  std::vector<Channel>& channels = perWorld()._channels;
  auto same = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == channel.id; });
  if (same != channels.end())
    *same = channel;
  else
    channels.push_back(channel);
  Logging::Log("[NOTIFICATIONS] Channel \"" + channel.id + "\" (" + channel.name + ") registered");
}

bool LocalNotificationService::HasChannel(const std::string& id) {
  const std::vector<Channel>& channels = perWorld()._channels;
  return std::any_of(channels.begin(), channels.end(), [&](const Channel& c) { return c.id == id; });
}

void LocalNotificationService::Schedule(const Notification& notification) {
  Load();
  std::erase_if(perWorld()._schedule, [&](const Notification& n) { return n.id == notification.id; });
  perWorld()._schedule.push_back(notification);
  Store();
}

void LocalNotificationService::CancelAll() {
  Load();
  perWorld()._schedule.clear();
  Store();
}

std::vector<LocalNotificationService::Notification> LocalNotificationService::Scheduled() {
  Load();
  std::vector<Notification> sorted = perWorld()._schedule;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
  return sorted;
}

// The poster is optional and reports whether it displayed the notification. Without one, or when
// it declines, the log line is the only output.
void LocalNotificationService::Show(const Notification& n) {
  const std::string what = "[NOTIFICATIONS] Notification " + std::to_string(n.id) + " \"" + n.title + "\": " + n.text;
  if (_poster && _poster(n)) {
    Logging::Log(what + " (shown on the desktop)");
    return;
  }
  Logging::Log(what);
}

int LocalNotificationService::PostDue(int64_t now) {
  Load();
  std::vector<Notification> due;
  for (Notification& n : perWorld()._schedule)
    if (n.fireTime <= now) due.push_back(n);
  if (due.empty()) return 0;
  // A repeating reminder moves on to its first time after now; one whose next time lies past the
  // clock's largest value (a clock gone wrong) can never fire again and goes like a one-off.
  std::vector<Notification> kept;
  for (Notification& n : perWorld()._schedule)
    if (n.fireTime > now || (n.repeatSeconds > 0 && MoveOnPast(n, now))) kept.push_back(std::move(n));
  perWorld()._schedule = std::move(kept);
  Store();
  // Shown once each, however long the game was away: a reminder missed twice is still one reminder.
  for (const Notification& n : due) Show(n);
  return static_cast<int>(due.size());
}

}  // namespace Vantile
