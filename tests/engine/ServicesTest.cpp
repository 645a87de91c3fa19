/*
 * Checks the simulated services of a World: the init event, rewarded videos and interstitials,
 * consent, configured queries and the analytics file. The fixture holds one world at a time; a
 * test sets fields on its Services, makes a request, then runs quarter-second frames and looks at
 * what the callbacks recorded. Time passes for the services only through those frames, so many
 * tests check one frame before a limit and again on it. Building again on the same data folder
 * stands for the next launch, since stored settings and the analytics file outlive the world.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/Services.h"

namespace {

// Quarter-second frames are exact in binary, so "after N seconds" checks land on a frame.
constexpr float Step = 0.25f;

class ServicesTest : public ::testing::Test {
 protected:
  // The old world is destroyed first on purpose: assigning alone would construct the new world
  // while the old one still existed, and two launches on one data folder would overlap. References
  // taken from services() before this call are dangling afterwards.
  void Build(WorldOptions options = {}) {
    world_.reset();
    world_ = std::make_unique<World>(std::move(options));
  }
  // Capture starts before the world is built, so messages from its construction are kept too.
  void SetUp() override {
    Log::SetQuiet(true);
    Log::StartCapture();
    Build();
  }
  // The reverse order of SetUp: the world goes while the log is still quiet and captured.
  void TearDown() override {
    world_.reset();
    Log::StopCapture();
    Log::SetQuiet(false);
  }
  Services& services() { return world_->services(); }
  // Runs whole frames, rounding up: 0.75 gives three frames, 0 gives none. The small tolerance
  // keeps a rounding error in the sum from adding a frame.
  void Run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += Step) world_->Frame(Step);
  }
  // Some tests reset this early, so that the world is gone before they read back the file it
  // wrote.
  std::unique_ptr<World> world_;
};

TEST_F(ServicesTest, InitEventFiresOnceAfterTheDelay) {
  struct Case {
    float delay;
    float notYet;  // seconds run that must not have fired (negative: none)
  };
  // The first two delays are checked one frame short and then on the limit. A delay of 0 fires on
  // the very first frame, so there is no earlier moment to check.
  for (const Case c : {Case{1.f, 0.75f}, Case{2.5f, 2.25f}, Case{0.f, -1.f}}) {
    SCOPED_TRACE(c.delay);
    Build();
    // Set after Build but before any frame has run, so the whole delay is still ahead.
    services().initDelay = c.delay;
    int calls = 0;
    services().SubscribeInitFinished([&] { ++calls; });
    if (c.notYet >= 0.f) {
      Run(c.notYet);
      EXPECT_EQ(calls, 0);
      EXPECT_FALSE(services().initFinished());
    }
    Run(Step);
    EXPECT_TRUE(services().initFinished());
    EXPECT_EQ(calls, 1);
    Run(10.f);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ServicesTest, LateSubscriberIsAnsweredOnTheNextUpdateNotInsideTheCall) {
  services().initDelay = 0.f;
  Run(Step);
  ASSERT_TRUE(services().initFinished());
  int calls = 0;
  // The event has already passed, yet this subscriber is not left waiting: its call is kept for
  // the next frame and happens once.
  services().SubscribeInitFinished([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Run(Step);
  EXPECT_EQ(calls, 1);
  Run(1.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ServicesTest, RewardedVideoOutcomeFollowsTheAdsMode) {
  struct Case {
    AdsMode mode;
    bool available;
    bool watched;
    float closesAfter;  // seconds after the request
  };
  // Watch lasts the default video length of 2 s. Skip and None both answer unwatched after one
  // frame, but only None also says that no video is available.
  for (const Case c : {Case{AdsMode::Watch, true, true, 2.f}, Case{AdsMode::Skip, true, false, Step},
                       Case{AdsMode::None, false, false, Step}}) {
    SCOPED_TRACE(int(c.mode));
    WorldOptions o;
    o.ads = c.mode;
    Build(o);
    Run(1.f);
    EXPECT_EQ(services().IsRewardedVideoAvailable(), c.available);
    int calls = 0;
    // Starts as the opposite of the expected answer, so the check passes only if the callback
    // wrote it.
    bool watched = !c.watched;
    std::string placement;
    services().ShowRewardedVideo("rewardedGetDouble", [&](bool w, const std::string& p) {
      ++calls;
      watched = w;
      placement = p;
    });
    EXPECT_EQ(calls, 0);  // never from inside the request
    // For Skip and None this is Run(0), which runs no frame; for Watch it is 1.75 s, one frame
    // before the end.
    Run(c.closesAfter - Step);
    EXPECT_EQ(calls, 0);
    Run(Step);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(watched, c.watched);
    EXPECT_EQ(placement, "rewardedGetDouble");
    EXPECT_FALSE(services().overlay().playing());
    Run(3.f);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ServicesTest, RewardedVideoIsUnavailableBeforeInitialisationAndWhilePlaying) {
  // No frame has run yet, so initialisation is not finished. A request made now is still answered,
  // as not watched, and no overlay opens.
  EXPECT_FALSE(services().IsRewardedVideoAvailable());
  bool watched = true;
  services().ShowRewardedVideo("rewardedFreeCoins", [&](bool w, const std::string&) { watched = w; });
  Run(Step);
  EXPECT_FALSE(watched);
  EXPECT_FALSE(services().overlay().playing());

  Run(1.f);
  services().ShowRewardedVideo("rewardedFreeCoins", [](bool, const std::string&) {});
  // A playing video blocks both kinds of advert, not just another video.
  EXPECT_FALSE(services().IsRewardedVideoAvailable());
  EXPECT_FALSE(services().IsInterstitialAvailable());
  int second = 0;
  // Counts only a refusal that carries its own placement, so an answer mixed up with the playing
  // video's would not count. The overlay keeps showing the first request.
  services().ShowRewardedVideo(
      "rewardedFreeGems", [&](bool w, const std::string& p) { second += !w && p == "rewardedFreeGems"; });
  Run(Step);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(services().overlay().placement, "rewardedFreeCoins");
}

TEST_F(ServicesTest, OverlayCountsDownAndClosingEarlyIsNotWatched) {
  Run(1.f);
  services().videoLength = 5.f;
  int calls = 0;
  bool watched = true;
  services().ShowRewardedVideo("rewardedOneMoreAttempt", [&](bool w, const std::string&) {
    ++calls;
    watched = w;
  });
  // The reference is taken once and read after each step, so it shows the overlay's current state.
  const AdOverlay& overlay = services().overlay();
  Run(1.5f);
  EXPECT_EQ(overlay.kind, AdOverlay::Kind::RewardedVideo);
  EXPECT_EQ(overlay.placement, "rewardedOneMoreAttempt");
  // 5 s of video less the 1.5 s run.
  EXPECT_FLOAT_EQ(overlay.secondsLeft, 3.5f);
  EXPECT_TRUE(overlay.closeButton);

  // Closing removes the overlay inside the call, while the callback waits for the next frame.
  services().CloseOverlay();
  EXPECT_FALSE(overlay.playing());
  EXPECT_EQ(calls, 0);
  Run(Step);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(watched);
  // Runs past the original end of the video: a closed one must not answer a second time when its
  // length is up.
  Run(5.f);
  EXPECT_EQ(calls, 1);
}

TEST_F(ServicesTest, InterstitialCloseButtonAppearsAfterItsDelay) {
  Run(1.f);
  services().interstitialLength = 3.f;
  int closed = 0;
  services().ShowInterstitial([&] { ++closed; });
  const AdOverlay& overlay = services().overlay();
  ASSERT_EQ(overlay.kind, AdOverlay::Kind::Interstitial);
  EXPECT_FALSE(overlay.closeButton);
  // The request is dropped, not remembered: half a second later the overlay is still playing, and
  // it takes a second call once the button shows.
  services().CloseOverlay();  // no button yet: ignored
  Run(0.5f);
  EXPECT_TRUE(overlay.playing());
  Run(0.5f);
  EXPECT_TRUE(overlay.closeButton);
  services().CloseOverlay();
  Run(Step);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay.playing());
}

// The game's settings: 45 s before the first, then 40 s or 3 games, nothing else set.
InterstitialConditions GameConditions() {
  InterstitialConditions c;
  c.firstInterstitialDelay = 45;
  c.delayBetweenInterstitials = 40;
  c.gamesBetweenInterstitials = 3;
  return c;
}

TEST_F(ServicesTest, FirstInterstitialWaitsItsDelayFromInitialisation) {
  services().SetInterstitialConditions(GameConditions());
  Run(1.f);  // initialised at 1 s
  // The 45 s count from initialisation, not from the start of the world: at 45.75 s in total only
  // 44.75 s have counted, and the next frame completes them.
  Run(44.75f);
  EXPECT_FALSE(services().IsInterstitialAvailable());
  int closed = 0;
  services().ShowInterstitial([&] { ++closed; });  // refused: closes at once, shows nothing
  EXPECT_FALSE(services().overlay().playing());
  // This one frame delivers the close of the refused request and also ends the wait. The refusal
  // did not start the wait again.
  Run(Step);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(services().IsInterstitialAvailable());
}

TEST_F(ServicesTest, NextInterstitialAfterTheDelayOrTheGamesWhicheverComesFirst) {
  struct Case {
    const char* name;
    int games;
    float wait;
    bool available;
  };
  // Either limit is enough on its own: three games count after only 10 s, and 40 s count after
  // only one game. The second and fourth rows stop just short of each.
  const Case cases[] = {
      {"nothing yet", 0, 0.f, false}, {"two games", 2, 10.f, false}, {"three games", 3, 10.f, true},
      {"39.75 s", 1, 39.75f, false},  {"40 s", 1, 40.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    services().SetInterstitialConditions(GameConditions());
    Run(46.f);
    services().ShowInterstitial([] {});
    // The 40 s count from this close, not from the moment it was shown; otherwise the 39.75 s row,
    // with these 2 s added, would already be available.
    Run(2.f);  // it plays and closes on its own
    ASSERT_FALSE(services().overlay().playing());
    for (int i = 0; i < c.games; ++i) services().GameStarted("00001");
    Run(c.wait);
    EXPECT_EQ(services().IsInterstitialAvailable(), c.available);
  }
}

TEST_F(ServicesTest, InterstitialHeldBackAfterARewardedVideoUnlessConditionsAreIgnored) {
  InterstitialConditions c;
  c.delayAfterRewardedVideo = 30;
  c.delayBeforeFirstInterstitialOfLaunch = 5;
  services().SetInterstitialConditions(c);
  // This delay counts from the start of the world, not from initialisation at 1 s: 4.75 s is too
  // early and 5 s is enough.
  Run(4.75f);
  EXPECT_FALSE(services().IsInterstitialAvailable());
  Run(Step);
  EXPECT_TRUE(services().IsInterstitialAvailable());
  services().ShowRewardedVideo("rewardedAddPercent", [](bool, const std::string&) {});
  Run(2.f);
  // The 30 s start when the video closes, after its 2 s, so 29.75 s later an interstitial is still
  // held back.
  Run(29.75f);
  EXPECT_FALSE(services().IsInterstitialAvailable());
  // The second argument skips the conditions, so it shows although the query just above said no.
  services().ShowInterstitial([] {}, true);
  EXPECT_EQ(services().overlay().kind, AdOverlay::Kind::Interstitial);
  services().interstitialsFilled = false;
  // Long enough for the interstitial to end and for the 30 s to pass, which leaves the missing
  // fill as the reason for the refusal.
  Run(3.f);
  EXPECT_FALSE(services().IsInterstitialAvailable());
}

TEST_F(ServicesTest, QueriesAnswerWithTheConfiguredValuesOnTheNextUpdate) {
  services().cohort = "b";
  services().consentApplies = false;
  std::string cohort;
  // Neither 0 nor 1, so an answer of false can be told from no answer yet.
  int consent = -1;
  services().QueryCohort([&](const std::string& name) { cohort = name; });
  services().QueryConsentApplicable([&](bool applies) { consent = applies; });
  EXPECT_TRUE(cohort.empty());
  EXPECT_EQ(consent, -1);
  // One frame is enough, although initialisation takes longer: these queries do not wait for it.
  Run(Step);
  EXPECT_EQ(cohort, "b");
  EXPECT_EQ(consent, 0);
}

TEST_F(ServicesTest, AnalyticsEventsAreAppendedAsJsonLines) {
  // The process id keeps test processes that run at the same time out of each other's folder; the
  // removal below clears what an earlier run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("ez_services_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string file = (dir / "analytics.jsonl").string();
  for (int launch = 0; launch < 2; ++launch) {
    WorldOptions o;
    o.dataDir = dir.string();
    Build(o);
    services().GameStarted("00007");
    services().GameFinished(true, 2, "00008");
    const AnalyticsProvider to[] = {AnalyticsProvider::Gameplay};
    // The quotes and the line break in the name must be escaped in the file. A raw line break
    // would split the event over two lines, and neither would parse.
    services().CustomEvent("Ingame:say \"hi\"\n", to);
  }
  world_.reset();

  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a bad line gives a discarded value, so the check below can print
    // the line itself.
    auto doc = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << line;
    lines.push_back(std::move(doc));
  }
  ASSERT_EQ(lines.size(), 6u);  // the second launch appended
  // Each launch writes three events, so index 3 is the first event of the second launch.
  EXPECT_EQ(lines[3]["event"], "game_started");
  EXPECT_EQ(lines[3]["level"], "00007");
  EXPECT_EQ(lines[4]["event"], "game_finished");
  EXPECT_EQ(lines[4]["won"], true);
  EXPECT_EQ(lines[4]["score"], 2);
  EXPECT_EQ(lines[4]["level"], "00008");
  EXPECT_EQ(lines[5]["event"], "custom");
  EXPECT_EQ(lines[5]["name"], "Ingame:say \"hi\"\n");
  EXPECT_EQ(lines[5]["providers"], nlohmann::json::array({"gameplay"}));
  std::filesystem::remove_all(dir);
}

TEST_F(ServicesTest, UnwritableDataFolderWarnsOnceAndKeepsRunning) {
  WorldOptions o;
  // Folders cannot be created under /proc, whatever rights the test runs with, so the analytics
  // file cannot be opened.
  o.dataDir = "/proc/ez_no_such_dir";
  Build(o);
  services().GameStarted("00001");
  services().GameStarted("00002");
  int warnings = 0;
  for (const std::string& line : Log::Captured())
    warnings += line.find("analytics.jsonl") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // Both games are counted although neither could be written.
  EXPECT_EQ(services().gamesSinceInterstitial(), 2);
}

}  // namespace

// The player is asked once: the answer is kept in the stored settings across launches, the
// consent settings ask again and may change it, and only consent gives adverts and analytics
// the advertising identifier and lets attribution events out.
TEST_F(ServicesTest, ConsentIsAskedOnceKeptAcrossLaunchesAndChangedInTheSettings) {
  const auto dir = std::filesystem::temp_directory_path() / ("ez_consent_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  WorldOptions o;
  o.dataDir = dir.string();
  const AnalyticsProvider both[] = {AnalyticsProvider::Gameplay, AnalyticsProvider::Attribution};
  const AnalyticsProvider attribution[] = {AnalyticsProvider::Attribution};
  Build(o);
  services().ShowConsentBanner();
  EXPECT_TRUE(services().consentAsking());
  EXPECT_FALSE(services().consentAnswered());
  EXPECT_TRUE(services().advertisingId().empty()) << "no identifier before an answer";
  // Without consent the attribution provider is taken off this event and gameplay still gets it.
  // The next event has no other provider, so nothing is written for it.
  services().CustomEvent("before", both);
  services().CustomEvent("attribution only", attribution);
  services().AnswerConsent(false);
  EXPECT_FALSE(services().consentAsking());
  EXPECT_TRUE(services().advertisingId().empty()) << "refused";

  Build(o);  // the next launch
  services().ShowConsentBanner();
  EXPECT_FALSE(services().consentAsking()) << "answered before: not asked again";
  // The count belongs to this world and starts at zero; the banner call above did not raise it.
  EXPECT_EQ(services().consentBannerShows(), 0);
  services().ShowConsentSettings();
  EXPECT_TRUE(services().consentAsking()) << "the privacy button asks again";
  services().AnswerConsent(true);
  EXPECT_FALSE(services().advertisingId().empty());
  services().CustomEvent("after", both);

  Build(o);
  EXPECT_FALSE(services().advertisingId().empty()) << "the changed answer is kept";
  services().consentApplies = false;
  // Removes the stored answer, so that only consentApplies can be the reason for not asking.
  world_->settings.DeleteKey(Services::ConsentKey);
  services().ShowConsentBanner();
  EXPECT_FALSE(services().consentAsking()) << "where no consent rules apply nobody is asked";
  world_.reset();

  std::ifstream in((dir / "analytics.jsonl").string());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u) << "the attribution-only event is not sent without consent";
  EXPECT_EQ(lines[0]["providers"], nlohmann::json::array({"gameplay"}));
  EXPECT_FALSE(lines[0].contains("ad_id"));
  EXPECT_EQ(lines[1]["providers"], nlohmann::json::array({"gameplay", "attribution"}));
  // The identifier is written only on the event sent after consent was given; the earlier one has
  // no such field.
  EXPECT_EQ(lines[1]["ad_id"], "ez-sim-advertising-id");
  std::filesystem::remove_all(dir);
}
