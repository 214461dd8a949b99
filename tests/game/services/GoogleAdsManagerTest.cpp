/*
 * Drives the ads manager frame by frame against a fake ad network and a fake clock, and checks
 * what a caller can observe: which of two callbacks runs and when, how the music pauses and
 * resumes, which analytics events are sent and which ads are requested. Both fakes are installed
 * before the manager component exists; Make then builds the dialogs, the audio and the manager and
 * runs one frame. Tests finish, earn or close fake ads, at times from a second thread, then run
 * more frames, because those reports reach the caller from the game loop.
 */
#include "game/services/GoogleAdsManager.h"

#include <algorithm>
#include <thread>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"
#include "game/scene/DialogsSetup.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FakeAdNetwork.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/DialogManager.h"
#include "game/ui/TimerModalDialog.h"
#include "platform/headless/HeadlessAudioOutput.h"

using Vantile::AnalyticsManager;
using Vantile::GoogleAdsManager;
using Vantile::RewardedAdMode;
using testutil::FakeAd;

namespace {

// The network is given the same clock object that the manager gets in SetUp, so moving the clock
// in one place moves it for both.
struct AdsTest : testutil::PrefsFixture {
  std::shared_ptr<testutil::FakeClock> clock = std::make_shared<testutil::FakeClock>();
  std::shared_ptr<testutil::FakeAdNetwork> network = std::make_shared<testutil::FakeAdNetwork>(clock);
  // Null until Make has run. These point at components of a game object in the world, so the
  // fixture does not delete them.
  GoogleAdsManager* ads = nullptr;
  engine::AudioSource* music = nullptr;
  // What the reward callbacks saw: the frame they ran in and on which thread.
  int completed = 0, notCompleted = 0;
  // Stays at -1 until one of the callbacks has run.
  int64_t callbackFrame = -1;
  std::thread::id callbackThread;
  // The frame in which the music was last heard to resume.
  int64_t musicResumedFrame = -1;

  // The provider and the clock are static settings, so they must be in place before Make adds the
  // manager, which creates its first ads while starting.
  void SetUp() override {
    PrefsFixture::SetUp();
    GoogleAdsManager::UseAdProvider(network);
    GoogleAdsManager::UseClock(clock);
  }

  // The scene's dialogs, a playing music loop, and the manager, started.
  void Make() {
    engine::PlayerPrefs::SetInt("isMusic", 1);
    auto output = std::make_unique<platform::HeadlessAudioOutput>(world.time());
    output->RegisterClip("theme", 1000.0f);
    world.GetSystem<engine::Audio>().SetOutput(std::move(output));
    Vantile::Scene::DialogsSetup::Build(world);
    // The clip, the loop flag and the audio manager's source are all set before the batch ends, so
    // the components are fully wired by then.
    world.BeginBatch();
    auto* go = world.CreateGameObject("managers");
    music = go->AddComponent<engine::AudioSource>();
    music->clip = "theme";
    music->loop = true;
    go->AddComponent<Vantile::AudioManager>()->musicSource = music;
    ads = go->AddComponent<GoogleAdsManager>();
    world.EndBatch();
    // The manager starts in this frame. After it the rewarded video and the first banner exist,
    // which the tests rely on when they index the network's lists.
    Frames(1);
    music->Play();
    // Drops what was sent during the start, so that Sent counts only the events a test causes.
    AnalyticsManager::ClearSentEvents();
  }
  // Runs frames with the local clock moving along with the game.
  void Frames(int n) {
    // Frames are run one at a time so that a resume is pinned to the exact frame in which it
    // happened. Sixty steps of 16,667 microseconds make 1.00002 seconds, so the fake clock never
    // falls short of the whole seconds the tests count in frames.
    for (int i = 0; i < n; ++i) {
      const bool wasPaused = music != nullptr && music->isPaused();
      clock->now += std::chrono::microseconds(16667);
      loop.RunFrames(1);
      if (wasPaused && !music->isPaused()) musicResumedFrame = world.time().frameCount;
    }
  }
  // To the next step of the reload loop (it started in the first frame and steps every 5 s).
  void LoopStep() { Frames(GoogleAdsManager::AD_REQUEST_INTERVAL * 60); }
  // Both callbacks go through `record`, so the frame and thread kept are those of the latest one.
  // With `withNotCompleted` false the second callback stays an empty std::function, the case of a
  // caller that does not want to hear about a failed ad.
  void Request(RewardedAdMode mode, bool withNotCompleted = true) {
    auto record = [this](int& counter) {
      ++counter;
      callbackFrame = world.time().frameCount;
      callbackThread = std::this_thread::get_id();
    };
    std::function<void()> no;
    if (withNotCompleted) no = [this, record] { record(notCompleted); };
    ads->ShowRewardedVideoAd([this, record] { record(completed); }, no, mode);
  }
  // Stops at the first callback of either kind and returns silently when the frames run out, so
  // the caller has to check the counters afterwards.
  void RunUntilCallback(int maxFrames) {
    for (int i = 0; i < maxFrames && completed + notCompleted == 0; ++i) Frames(1);
  }
  // A timer dialog that exists but is hidden does not count, so null means that no countdown is on
  // screen.
  Vantile::UI::TimerModalDialog* Countdown() {
    for (auto* d : Vantile::UI::DialogManager::Instance()->Dialogs())
      if (auto* t = dynamic_cast<Vantile::UI::TimerModalDialog*>(d); t != nullptr && t->IsShown()) return t;
    return nullptr;
  }
  int Sent(const char* name) {
    int n = 0;
    for (const auto& e : AnalyticsManager::SentEvents()) n += e == name;
    return n;
  }
};

TEST_F(AdsTest, StartReportsTheAdaptersAndMakesTheRewardedVideoOfItsConfiguredUnit) {
  // Make has to run inside the capture, since the adapters are reported during the manager's
  // start.
  std::vector<std::string> lines = LinesDuring([&] { Make(); });
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Adapter: FakeMediation is initialized."), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Adapter: FakeSleepy not ready."), lines.end());
  ASSERT_EQ(network->rewarded.size(), 1u);
  EXPECT_EQ(network->rewarded[0]->unit, "vantile-local/rewarded-video");
  EXPECT_EQ(Vantile::AdUnitIds::Get().banner, "vantile-local/banner-bottom");
  EXPECT_EQ(Vantile::AdUnitIds::Get().interstitial, "vantile-local/rewarded-interstitial");
}

TEST_F(AdsTest, AdUnitSettingsThatAreBrokenReadAsEmptyWithAWarning) {
  const auto lines = LinesDuring([] {
    EXPECT_EQ(Vantile::AdUnitIds::Parse("not json").banner, "");
    // One entry of the wrong type does not spoil the others: the banner reads as empty while the
    // rewarded unit keeps its value.
    const Vantile::AdUnitIds partial = Vantile::AdUnitIds::Parse(R"({"bannerAdUnitId": 7, "rewardedAdUnitId": "r"})");
    EXPECT_EQ(partial.banner, "");
    EXPECT_EQ(partial.rewarded, "r");
  });
  EXPECT_EQ(lines.size(), 3u);  // not an object; banner of the wrong type; interstitial missing
}

// Without network: the countdown shows 7 down to 0, a second each, on top of the game.
TEST_F(AdsTest, WithoutAnAdTheCountdownStandsInAndWaitingItOutGrantsTheReward) {
  Make();
  music->Pause();  // as if an earlier ad had paused it: resuming it is then visible
  const int64_t requested = world.time().frameCount;
  Request(RewardedAdMode::InterstitialRewardAdWithBackup);
  // The event is sent and the dialog is up within the request itself, before another frame runs.
  EXPECT_EQ(Sent("unable_to_load_ad_video"), 1);
  ASSERT_NE(Countdown(), nullptr);
  const std::string text = Vantile::Localization::LocalizedTextFacade::DownloadingNewSkin();
  std::vector<std::string> shown{Countdown()->MessageText()};
  // The limit of 540 frames leaves room beyond the 482 the countdown needs, so a countdown that
  // never ends fails the checks below instead of hanging the test.
  for (int i = 0; i < 9 * 60 && completed == 0; ++i) {
    Frames(1);
    // Only a changed text is added, so the list ends up with one entry for each second shown,
    // eight from 7 to 0.
    if (Countdown() != nullptr && Countdown()->MessageText() != shown.back()) shown.push_back(Countdown()->MessageText());
  }
  std::vector<std::string> expected;
  for (int s = 7; s >= 0; --s) expected.push_back(Vantile::UI::TimerModalDialog::FormatMessage(text, s));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(notCompleted, 0);
  // Eight seconds, then the frame that resumes the music, then the one that calls back.
  EXPECT_EQ(callbackFrame - requested, 8 * 60 + 2);
  EXPECT_EQ(musicResumedFrame, callbackFrame - 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_FALSE(ads->RewardPending());
  // Ten more seconds would bring out a second callback or a second event.
  Frames(10 * 60);
  EXPECT_EQ(completed + notCompleted, 1);
  EXPECT_EQ(Sent("unable_to_load_ad_video"), 1);
}

TEST_F(AdsTest, ClosingTheCountdownGivesNotCompletedOnceAndNeverTheReward) {
  Make();
  Request(RewardedAdMode::InterstitialRewardAdWithBackup);
  Frames(3 * 60);
  ASSERT_NE(Countdown(), nullptr);
  Countdown()->CloseClick();
  // The dialog was closed three seconds into its eight. Twelve more seconds run well past the
  // moment when waiting would have granted the reward.
  Frames(12 * 60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(notCompleted, 1);
  EXPECT_EQ(Sent("unable_to_load_ad_video"), 1);
  EXPECT_EQ(Countdown(), nullptr);
}

TEST_F(AdsTest, LoadedInterstitialIsShownWithTheMusicPausedAndItsCloseFromAnotherThreadCountsAsWatched) {
  Make();
  LoopStep();
  ASSERT_EQ(network->interstitials.size(), 1u);
  std::shared_ptr<FakeAd> ad = network->interstitials[0];
  EXPECT_EQ(ad->unit, "vantile-local/rewarded-interstitial");
  EXPECT_EQ(ad->loads, 1);
  // Joining at once makes sure that the ad is loaded before the request below looks for one.
  std::thread([ad] { ad->FinishLoading(); }).join();

  Request(RewardedAdMode::InterstitialRewardAdWithBackup);
  EXPECT_EQ(ad->shows, 1);
  EXPECT_TRUE(music->isPaused());
  EXPECT_EQ(Countdown(), nullptr);
  EXPECT_EQ(Sent("unable_to_load_ad_video"), 0);
  // While the ad is open the caller hears nothing, however long it takes.
  Frames(2 * 60);
  EXPECT_EQ(completed + notCompleted, 0);

  // The network reports while the game runs its frames.
  std::thread closer([ad] { ad->Close(); });
  Frames(2);
  closer.join();
  // The close may land before, between or after the two frames above, so the number of frames
  // until the callback is not fixed and a limit is used instead.
  RunUntilCallback(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(notCompleted, 0);
  // The close came from the other thread, yet the callback has to run on the thread that runs the
  // frames, where it may touch game objects.
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_FALSE(music->isPaused());
  // The same order as after a countdown: the music resumes in one frame and the callback follows
  // in the next.
  EXPECT_EQ(musicResumedFrame, callbackFrame - 1);
}

// One way a rewarded video can end. `earnsReward` says whether the reward event comes before the
// close; unlike with an interstitial, the close alone does not count as watched. `countdown` marks
// the mode in which the loaded video is left unused.
struct RewardedCase {
  const char* name;
  RewardedAdMode mode;
  bool earnsReward;
  bool givesNotCompleted;
  int completed, notCompleted;
  bool countdown;
};

struct RewardedVideoTest : AdsTest, ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideoTest, EndsByItsRewardEventOrStandsAsideInTheInterstitialMode) {
  const RewardedCase& c = GetParam();
  Make();
  std::shared_ptr<FakeAd> video = network->rewarded[0];
  video->FinishLoading();
  Request(c.mode, c.givesNotCompleted);
  EXPECT_EQ(Countdown() != nullptr, c.countdown);
  if (!c.countdown) {
    EXPECT_EQ(video->shows, 1);
    // Both reports come from one thread, so the reward always precedes the close, while the game
    // frame below may run at any point among them.
    std::thread reporter([video, earns = c.earnsReward] {
      if (earns) video->EarnReward();
      video->Close();
    });
    Frames(1);
    reporter.join();
    Frames(5);
    // This holds without a second callback too: the request is over even though nobody was told.
    EXPECT_FALSE(ads->RewardPending());
  } else {
    // A loaded video does not serve the interstitial mode, so with no interstitial ready the
    // countdown opens. No frame runs after the request, which is why both counters are still 0.
    EXPECT_EQ(video->shows, 0);
  }
  EXPECT_EQ(completed, c.completed);
  EXPECT_EQ(notCompleted, c.notCompleted);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideoTest,
    ::testing::Values(RewardedCase{"watched", RewardedAdMode::RewardedAdWithBackup, true, true, 1, 0, false},
                      RewardedCase{"closedEarly", RewardedAdMode::RewardedAdWithBackup, false, true, 0, 1, false},
                      RewardedCase{"closedEarlyNoCallback", RewardedAdMode::RewardedAdWithBackup, false, false, 0, 0,
                                   false},
                      RewardedCase{"interstitialMode", RewardedAdMode::InterstitialRewardAdWithBackup, true, true, 0, 0,
                                   true}),
    [](const ::testing::TestParamInfo<RewardedCase>& p) { return std::string(p.param.name); });

TEST_F(AdsTest, ReloadLoopFillsSlotOneThenTwoThenTheVideoAndReplacesAnAdStillLoading) {
  Make();
  LoopStep();
  ASSERT_EQ(network->interstitials.size(), 1u);
  LoopStep();  // slot 1 is still loading five seconds later: a new ad and a new request replace it
  ASSERT_EQ(network->interstitials.size(), 2u);
  EXPECT_EQ(network->interstitials[1]->loads, 1);
  network->interstitials[1]->FinishLoading();
  LoopStep();  // slot 2
  ASSERT_EQ(network->interstitials.size(), 3u);
  network->interstitials[2]->FinishLoading();
  LoopStep();  // chosen while slot 2 was loading: both are loaded now, so nothing is made
  EXPECT_EQ(network->interstitials.size(), 3u);
  EXPECT_EQ(network->rewarded[0]->loads, 0);
  // Because the previous step still had slot 2 as its target, the video's turn comes one step
  // after both interstitials are loaded.
  LoopStep();
  EXPECT_EQ(network->rewarded[0]->loads, 1);
  network->rewarded[0]->FinishLoading();
  // Twenty seconds with both slots and the video loaded must not cause a further request.
  for (int i = 0; i < 4; ++i) LoopStep();
  EXPECT_EQ(network->interstitials.size(), 3u);
  EXPECT_EQ(network->rewarded[0]->loads, 1);
}

TEST_F(AdsTest, StaleLoadedInterstitialsKeepTheLoopIdleUntilOneIsShown) {
  Make();
  LoopStep();
  network->interstitials[0]->FinishLoading();
  LoopStep();
  network->interstitials[1]->FinishLoading();
  LoopStep();
  LoopStep();
  network->rewarded[0]->FinishLoading();
  LoopStep();
  // Only the fake clock jumps, not the game's own time, so the ads age past the refresh limit
  // without any loop steps being run in between.
  clock->now += std::chrono::minutes(GoogleAdsManager::RewardAndInterstitialRefreshRateMinutes + 1);
  network->rewarded[0]->loaded = false;  // the video is stale and gone, yet it is not asked for
  for (int i = 0; i < 6; ++i) LoopStep();
  EXPECT_EQ(network->interstitials.size(), 2u);
  EXPECT_EQ(network->rewarded[0]->loads, 1);

  // A stale interstitial is still good enough to show. Showing it empties its slot, and the next
  // loop step requests a third ad.
  Request(RewardedAdMode::InterstitialRewardAdWithBackup);
  EXPECT_EQ(network->interstitials[0]->shows, 1);
  LoopStep();
  ASSERT_EQ(network->interstitials.size(), 3u);
  EXPECT_EQ(network->interstitials[2]->loads, 1);
}

TEST_F(AdsTest, BannerRebuildsAtMostOnceEveryThirtySecondsOncePerRequest) {
  Make();
  ASSERT_EQ(network->banners.size(), 1u);  // the start's own request, served in the first frame
  for (int i = 0; i < 3; ++i) ads->RefreshBottomBanner();
  // The three requests are served about 30, 60 and 90 seconds after the first banner. The
  // remaining time would reveal one banner too many.
  Frames(120 * 60);
  ASSERT_EQ(network->banners.size(), 4u);
  for (size_t i = 1; i < 4; ++i) {
    const auto gap = network->banners[i]->made - network->banners[i - 1]->made;
    // The wait is at least 30 seconds, and a request that is due gets served within a further
    // second.
    EXPECT_GE(gap, std::chrono::seconds(30));
    EXPECT_LT(gap, std::chrono::seconds(31));
    // The banner being replaced is hidden and destroyed exactly once, while the newest one stays
    // alive.
    EXPECT_EQ(network->banners[i - 1]->hides, 1);
    EXPECT_EQ(network->banners[i - 1]->destroys, 1);
  }
  for (const auto& banner : network->banners) EXPECT_EQ(banner->loads, 1);
  EXPECT_EQ(network->banners[3]->destroys, 0);
  EXPECT_EQ(ads->PendingBannerRequests(), 0);
  EXPECT_EQ(network->bannerSize.width, 320);
  EXPECT_EQ(network->bannerSize.height, 50);

  // Loaded on the network's thread: the banner on screen shows.
  std::shared_ptr<FakeAd> current = network->banners[3];
  std::thread([current] { current->FinishLoading(); }).join();
  EXPECT_EQ(current->shows, 1);
  // The 50 units of banner height are scaled by density over the base of 160: 420 / 160 = 2.625,
  // which gives 131.25 pixels.
  EXPECT_FLOAT_EQ(ads->BannerHeightInPixels(), 420.0f / 160.0f * 50.0f);
}

}  // namespace
