// The data folder's files as anyone on the machine may leave them: links at the names the game
// writes, FIFOs and folders where files belong, a file far too large, a disk that fills up. The
// game never writes through a link, never blocks on a FIFO, logs what it leaves alone, and leaves
// whole records and whole lines or nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/InChild.h"
#include "game/PrefsFixture.h"
#include "game/persistence/LoadSavedFileThread.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/SaveThread.h"
#include "game/persistence/WorkerCount.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/services/LocalNotificationService.h"

namespace {

namespace fs = std::filesystem;
using Vantile::LevelStateProps;
using Vantile::LocalNotificationService;
using Vantile::Util::WorkerCount;

// What the file outside the data folder holds. The tests read it again after each write, and other
// content there means the game followed a link.
constexpr const char* kOutsideText = "a file of someone else";

// Opens the path as any reader would, so a link is followed to its target. A file that cannot be
// opened reads as an empty string, so a target that was deleted fails the comparison with
// kOutsideText just as a changed one does.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Adds to the data folder of PrefsFixture a second temporary folder, `outside`, with one file in
// it. `target` is that file's path, the place the tests' links point to.
struct HostileFiles : testutil::PrefsFixture {
  testutil::TempFolder outside;
  std::string target;

  void SetUp() override {
    PrefsFixture::SetUp();
    target = outside.Write("elsewhere.txt", kOutsideText);
  }
  std::string Data(const std::string& name) const { return folder.path() + "/" + name; }
  // Problems (warnings and errors) logged while `fn` runs.
  std::vector<std::string> ProblemsDuring(const std::function<void()>& fn) {
    // Work that `fn` hands to a worker must end before `fn` returns, which is why the callers wait
    // for idle inside it: a line logged after the listener is gone is not counted.
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) lines.push_back(line);
    });
    fn();
    // The listener holds a reference to the local `lines`, so it has to go before this function
    // returns.
    engine::Log::RemoveListener(id);
    return lines;
  }
};

LevelStateProps AGame() {
  LevelStateProps props;
  props.gameInProgress = true;
  props.score = 46;
  props.fittingGridPos = "0_3_2_0";
  return props;
}

// Three obstacles are laid in turn, and each time the save has to come out whole, without a logged
// problem and without a change to the outside file.
TEST_F(HostileFiles, ASaveNeverWritesThroughALinkAndAFolderAtAnOldTemporaryNameBlocksNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::string& save)> make;
  };
  const Case cases[] = {
      {"a link at the old temporary name", [&](const std::string& save) { fs::create_symlink(target, save + ".tmp"); }},
      {"a folder at the old temporary name", [](const std::string& save) { fs::create_directory(save + ".tmp"); }},
      {"the save itself a link out of the folder", [&](const std::string& save) { fs::create_symlink(target, save); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string save = Data("BlocksGameState.json");
    // Clears what the case before left. remove_all takes away a link itself and not what it points
    // to, removes the folder of the second case too, and treats a missing name as no error.
    for (const std::string& name : {save, save + ".tmp"}) fs::remove_all(name);
    c.make(save);
    const auto problems = ProblemsDuring([&] {
      Vantile::SaveThread::Start(AGame(), save);
      WorkerCount::WaitUntilIdle();
    });
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(ReadAll(target), kOutsideText);
    // symlink_status does not follow links. In the third case a link still standing at the save's
    // name would fail here, even though its target is a regular file: the save has to replace the
    // link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
    EXPECT_EQ(ReadAll(save), AGame().ToJson());
  }
}

TEST_F(HostileFiles, ASaveThatIsNoFileOfTheFolderOrFarTooLargeIsLeftAloneWithOneLine) {
  // Well-formed JSON whose board text has a million cells of 8 characters, so about 8 MB. Since
  // the text would parse, it is the size that has to stop it.
  std::string huge = R"({"gameInProgress":true,"score":5,"fittingGridPos":")";
  for (int cell = 0; cell < 1000000; ++cell) huge += "0_0_1_0,";
  huge += "\"}";
  struct Case {
    const char* name;
    std::function<void(const std::string& save)> make;
    // A word the one logged line must contain, so that the file is refused for the reason of its
    // own case and not for some other.
    const char* says;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, "FIFO"},
      {"a dangling link", [&](const std::string& save) { fs::create_symlink(Data("gone.json"), save); }, "nothing"},
      {"a link out of the folder", [&](const std::string& save) { fs::create_symlink(target, save); }, "outside"},
      {"a million cells", [&](const std::string& save) { std::ofstream(save, std::ios::binary) << huge; }, "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string save = Data("HexGameState.json");
    fs::remove(save);
    c.make(save);
    std::optional<LevelStateProps> received;
    // Starts as true, the opposite of what is expected, so the check below proves that the
    // callback set it.
    bool onDisk = true;
    const auto problems = ProblemsDuring([&] {
      Vantile::Util::LoadSavedFileThread::Start(save, [&](LevelStateProps props, bool found) {
        received = std::move(props);
        onDisk = found;
      });
      WorkerCount::WaitUntilIdle();
      // The callback runs here, on the test's thread, so `received` and `onDisk` need no lock, and
      // lines logged by the worker or by the callback both fall within the listener's time.
      Vantile::MainThreadDispatcher::RunJobs();
    });
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ToJson(), LevelStateProps{}.ToJson()) << "a new game";
    EXPECT_FALSE(onDisk);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    EXPECT_EQ(ReadAll(target), kOutsideText);
  }
}

// First a write with a link at the temporary name, then a reload with a FIFO at the schedule's own
// name.
TEST_F(HostileFiles, TheScheduleNeitherBlocksOnAFifoNorWritesThroughALink) {
  const std::string schedule = Data(LocalNotificationService::FileName);
  LocalNotificationService::Notification reminder{7, "reminders", "Come back", "A board waits", 100, 0};
  fs::create_symlink(target, schedule + ".tmp");
  LocalNotificationService::Schedule(reminder);
  EXPECT_EQ(ReadAll(target), kOutsideText);
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(schedule)));
  // fs::remove returns true when there was something to remove, so the link must still stand after
  // the write. It has to go before the loop below, which would otherwise find its name and fail.
  EXPECT_EQ(fs::remove(schedule + ".tmp") ? 1 : 0, 1) << "the link is not the file written";
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  fs::remove(schedule);
  ASSERT_EQ(::mkfifo(schedule.c_str(), 0644), 0);
  // Opening a FIFO to read normally waits until someone opens it to write, and here nobody does.
  // The reload therefore runs in a child, and the lambda returns a text that says what went wrong,
  // or an empty one.
  const std::string failure = testutil::InChild(
      [&]() -> std::string {
        std::vector<std::string> problems;
        engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
          if (level != engine::LogLevel::Info) problems.push_back(line);
        });
        LocalNotificationService::Reload();
        if (!LocalNotificationService::Scheduled().empty()) return "a schedule from a FIFO";
        if (problems.size() != 1 || problems[0].find("FIFO") == std::string::npos)
          return std::to_string(problems.size()) + " problem lines";
        return "";
      },
      10);
  EXPECT_EQ(failure, "");
  fs::remove(schedule);
}

// A schedule that cannot be written (a full disk) leaves the old one whole and nothing beside it.
TEST_F(HostileFiles, AFailedScheduleWriteLeavesNoTemporaryFileBehind) {
  const std::string schedule = Data(LocalNotificationService::FileName);
  LocalNotificationService::Schedule({7, "reminders", "Come back", "A board waits", 100, 0});
  const std::string before = ReadAll(schedule);
  // An empty file before would let the comparison at the end pass without proving anything.
  ASSERT_FALSE(before.empty());
  const std::string failure = testutil::InChild([&]() -> std::string {
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error instead, as a write to a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process, so it is set in the child. With a size of 0 no
    // regular file can take a single byte.
    rlimit none{0, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return "no limit";
    LocalNotificationService::Schedule({8, "reminders", "Again", "Another board waits", 200, 0});
    return "";
  });
  ASSERT_EQ(failure, "");
  EXPECT_EQ(ReadAll(schedule), before);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A disk that fills up in the middle of an events line: the part written is taken back, so the
// next line starts a line of its own and every line of the file is a whole event.
TEST_F(HostileFiles, AFullDiskLeavesNoPartOfAnEventsLine) {
  const std::string events = Vantile::AnalyticsManager::EventsFilePath();
  Vantile::AnalyticsManager::SendEvent(Vantile::GameEvents::drop_block);
  Vantile::AnalyticsManager::FlushEvents();
  // The size after one whole line. The limit in the child is counted from here.
  const auto before = fs::file_size(events);
  ASSERT_GT(before, 0u);
  const std::string failure = testutil::InChild([&]() -> std::string {
    std::signal(SIGXFSZ, SIG_IGN);
    // Room for a few bytes more, then the file may not grow: the next line is cut short.
    rlimit little{static_cast<rlim_t>(before + 5), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &little) != 0) return "no limit";
    Vantile::AnalyticsManager::SendEvent(Vantile::GameEvents::drop_hex);
    Vantile::AnalyticsManager::FlushEvents();
    // Raising the soft limit again is allowed because the hard limit was left at infinity above.
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &room) != 0) return "no room again";
    Vantile::AnalyticsManager::SendEvent(Vantile::GameEvents::drop_block);
    Vantile::AnalyticsManager::FlushEvents();
    return "";
  });
  ASSERT_EQ(failure, "");
  std::ifstream in(events);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    // With exceptions off, a line that does not parse gives a discarded value, so the loop goes on
    // and names each bad line.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "line " << lines << ": " << line;
  }
  // Three events were sent: the first and the last remain. Had the 5 bytes of the second stayed,
  // the last would have been joined to them in one line that does not parse.
  EXPECT_EQ(lines, 2) << "the line the full disk refused is not there at all";
}

}  // namespace
