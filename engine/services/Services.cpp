/*
 * Simulates the advert, consent and analytics services on a clock that advances only in Update.
 * Callbacks handed to it never run inside the call that takes them: they go through Post and run
 * at the end of an Update, once the state they may ask about has settled. Rewarded videos and
 * interstitials share one overlay, so only one can play at a time; it ends by running out in
 * Update or by CloseOverlay, and both paths meet in FinishOverlay. The consent answer lives in the
 * world's settings and decides which identifier and providers reach the analytics file.
 */
#include "engine/services/Services.h"

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
// The services' clock sums float frame times; without a tolerance a 1 s delay at 60 Hz
// would slip by a frame.
constexpr double Eps = 1e-6;

const char* ProviderName(AnalyticsProvider p) {
  switch (p) {
    case AnalyticsProvider::Gameplay:
      return "gameplay";
    case AnalyticsProvider::Attribution:
      return "attribution";
  }
  return "unknown";
}
}  // namespace

Services::Services(World& world) : ads(world.options().ads), world_(world) {
  // Without a data directory the path stays empty, and WriteAnalytics then drops every event.
  if (!world.options().dataDir.empty()) analyticsPath_ = world.options().dataDir + "/analytics.jsonl";
  initSubscribers_.reserve(16);
  queue_.reserve(32);
  due_.reserve(32);
  overlay_.placement.reserve(64);
}

Services::~Services() {
  // The file is opened by the first stored event, so it may still be null here, and fclose must
  // not be given null.
  if (analytics_) std::fclose(analytics_);
}

// fn must hold a function: Update calls it unchecked, and an empty std::function throws
// std::bad_function_call.
void Services::Post(std::function<void()> fn) { queue_.push_back(std::move(fn)); }

// The order matters: the clock moves first, then initialisation and the overlay may post
// callbacks, and the queue runs last. What they post therefore runs in this same Update.
void Services::Update(float realDelta) {
  now_ += realDelta;

  if (!initFinished_ && now_ + Eps >= initDelay) {
    // Set before the subscribers are posted; anyone subscribing from now on is posted directly
    // instead of joining a list that is not read again.
    initFinished_ = true;
    initTime_ = now_;
    Log::Info("services: initialisation finished");
    for (auto& fn : initSubscribers_) Post(std::move(fn));
    initSubscribers_.clear();
  }

  if (overlay_.playing()) {
    // An advert opened by a callback below first counts down in the next Update. One of 2 s with
    // steps of 0.5 s ends in the fourth Update after it opens.
    overlay_.secondsLeft -= realDelta;
    if (overlay_.kind == AdOverlay::Kind::Interstitial &&
        now_ - overlayStart_ + Eps >= interstitialCloseDelay)
      overlay_.closeButton = true;
    if (overlay_.secondsLeft <= Eps) FinishOverlay(true);
  }

  // Callbacks run from due_, so one that calls Post adds to queue_ and waits for the next Update,
  // instead of growing the vector being walked. Swapping also lets both vectors keep their
  // capacity.
  due_.swap(queue_);
  for (auto& fn : due_) fn();
  due_.clear();
}

// --- initialisation ------------------------------------------------------------------------

void Services::SubscribeInitFinished(std::function<void()> onDone) {
  if (initFinished_)
    Post(std::move(onDone));
  else
    initSubscribers_.push_back(std::move(onDone));
}

// --- rewarded videos -----------------------------------------------------------------------

bool Services::IsRewardedVideoAvailable() const {
  // Skip mode counts as available, although ShowRewardedVideo then closes at once without an
  // overlay.
  return initFinished_ && ads != AdsMode::None && !overlay_.playing();
}

void Services::RewardedButtonShown(std::string_view placement) {
  Log::Info("services: rewarded button shown: %.*s", int(placement.size()), placement.data());
}

void Services::ShowRewardedVideo(std::string_view placement, RewardedDone onClosed) {
  // Copied because the callback runs later, when the caller's view may no longer point at live
  // text.
  std::string name(placement);
  if (!IsRewardedVideoAvailable()) {
    Log::Info("services: rewarded video not available: %s", name.c_str());
    Post([done = std::move(onClosed), name] { done(false, name); });
    return;
  }
  if (ads == AdsMode::Skip) {
    Log::Info("services: rewarded video skipped: %s", name.c_str());
    // A skipped video is reported as not watched, yet it counts as a close, so
    // delayAfterRewardedVideo starts from here.
    rewardedClosed_ = true;
    lastRewardedClose_ = now_;
    Post([done = std::move(onClosed), name] { done(false, name); });
    return;
  }
  Log::Info("services: rewarded video playing: %s (%s)", name.c_str(),
            consentGiven() ? "personalised" : "not personalised");
  overlay_.kind = AdOverlay::Kind::RewardedVideo;
  overlay_.placement = name;
  overlay_.secondsLeft = videoLength;
  overlay_.closeButton = true;  // closing is always allowed; early means not watched
  overlayStart_ = now_;
  // The availability check above guarantees that no other advert is playing, so this cannot
  // overwrite a callback still waiting for its video.
  rewardedDone_ = std::move(onClosed);
}

// --- interstitials -------------------------------------------------------------------------

void Services::SetInterstitialConditions(const InterstitialConditions& c) {
  conditions_ = c;
  Log::Info(
      "services: interstitial conditions: first %d, between %d s, games %d, after rewarded %d, "
      "first of launch %d, after app open %.1f",
      c.firstInterstitialDelay, c.delayBetweenInterstitials, c.gamesBetweenInterstitials,
      c.delayAfterRewardedVideo, c.delayBeforeFirstInterstitialOfLaunch, c.delayAfterAppOpen);
}

bool Services::InterstitialConditionsMet() const {
  const InterstitialConditions& c = conditions_;
  // The count rises when an interstitial closes, so the first-time delays apply until one has been
  // shown through to its end.
  if (interstitialsShown_ == 0) {
    // Counted from initialisation, while the next test uses the whole clock. If initialisation
    // finished at 2 s, a delay of 30 here opens at 32 s and one of 30 there at 30 s.
    if (c.firstInterstitialDelay >= 0 && now_ - initTime_ + Eps < c.firstInterstitialDelay) return false;
    if (c.delayBeforeFirstInterstitialOfLaunch >= 0 && now_ + Eps < c.delayBeforeFirstInterstitialOfLaunch)
      return false;
  } else {
    const bool timeSet = c.delayBetweenInterstitials >= 0;
    const bool gamesSet = c.gamesBetweenInterstitials >= 0;
    const bool timeOk = timeSet && now_ - lastInterstitialClose_ + Eps >= c.delayBetweenInterstitials;
    const bool gamesOk = gamesSet && gamesSinceInterstitial_ >= c.gamesBetweenInterstitials;
    // Either limit is enough. With 60 s and 3 games set, 3 games after 20 s pass, and so do 60 s
    // without a game. An unset limit is never "ok", so the other decides alone; with neither set,
    // nothing is held back.
    if ((timeSet || gamesSet) && !timeOk && !gamesOk) return false;
  }
  // The flag is needed because lastRewardedClose_ means nothing until a video has closed.
  if (rewardedClosed_ && c.delayAfterRewardedVideo >= 0 &&
      now_ - lastRewardedClose_ + Eps < c.delayAfterRewardedVideo)
    return false;
  return true;
}

bool Services::IsInterstitialAvailable() const {
  return initFinished_ && interstitialsFilled && !overlay_.playing() && InterstitialConditionsMet();
}

void Services::ShowInterstitial(std::function<void()> onClosed, bool ignoreConditions) {
  // ignoreConditions lifts only the timing rules; initialisation, fill and a free overlay are
  // required regardless.
  const bool ready = initFinished_ && interstitialsFilled && !overlay_.playing();
  if (!ready || (!ignoreConditions && !InterstitialConditionsMet())) {
    Log::Info("services: interstitial not shown");
    // onClosed is posted even when nothing was shown, so a caller can continue its flow from there
    // in both cases.
    Post(std::move(onClosed));
    return;
  }
  Log::Info("services: interstitial playing (%s)", consentGiven() ? "personalised" : "not personalised");
  overlay_.kind = AdOverlay::Kind::Interstitial;
  overlay_.placement.clear();
  overlay_.secondsLeft = interstitialLength;
  overlay_.closeButton = interstitialCloseDelay <= 0.f;
  overlayStart_ = now_;
  interstitialDone_ = std::move(onClosed);
}

// --- the advert overlay --------------------------------------------------------------------

void Services::CloseOverlay() {
  // Taps before the close button appears are ignored and not counted; overlayCloses_ leaves out
  // adverts that ran to their end.
  if (!overlay_.playing() || !overlay_.closeButton) return;
  ++overlayCloses_;
  FinishOverlay(false);
}

// A rewarded video closed early is not watched; an interstitial closed early is simply closed.
void Services::FinishOverlay(bool complete) {
  if (overlay_.kind == AdOverlay::Kind::RewardedVideo) {
    Log::Info("services: rewarded video %s: %s", complete ? "watched" : "closed early",
              overlay_.placement.c_str());
    rewardedClosed_ = true;
    lastRewardedClose_ = now_;
    // The placement is copied into the callback because it is cleared below. By the time the
    // callback runs the overlay is idle, so it may open another advert.
    Post([done = std::move(rewardedDone_), watched = complete, name = overlay_.placement] {
      done(watched, name);
    });
    // A moved-from std::function is left in an unspecified state; assigning null makes it
    // definitely empty.
    rewardedDone_ = nullptr;
  } else {
    Log::Info("services: interstitial closed");
    ++interstitialsShown_;
    lastInterstitialClose_ = now_;
    // Time and games are both counted from the close, not from the moment the interstitial opened.
    gamesSinceInterstitial_ = 0;
    Post(std::move(interstitialDone_));
    interstitialDone_ = nullptr;
  }
  overlay_.kind = AdOverlay::Kind::None;
  overlay_.placement.clear();
  overlay_.secondsLeft = 0.f;
  overlay_.closeButton = false;
}

// --- banner, consent, cross-promotion ------------------------------------------------------

void Services::ShowBanner() {
  Log::Info("services: banner shown");
  bannerVisible_ = true;
}

void Services::HideBanner() {
  Log::Info("services: banner hidden");
  bannerVisible_ = false;
}

void Services::ShowConsentBanner() {
  // Where consent does not apply, consentGiven() is true, so the log line reads "consent given"
  // even with no stored answer.
  if (consentAnswered() || !consentApplies) {
    Log::Info("services: consent banner not needed: %s", consentGiven() ? "consent given" : "consent refused");
    return;
  }
  Log::Info("services: consent banner shown");
  ++consentBannerShows_;
  consentAsking_ = true;
}

void Services::AnswerConsent(bool given) {
  Log::Info("services: consent %s", given ? "given" : "refused");
  consentAsking_ = false;
  // A refusal is stored as 0 rather than left out, because consentAnswered() looks only for the
  // key. Flushing at once keeps the answer from waiting for a later save.
  world_.settings.SetInt(ConsentKey, given ? 1 : 0);
  world_.settings.Flush();
}

bool Services::consentAnswered() const { return world_.settings.HasKey(ConsentKey); }

// Consent counts as given wherever it does not apply; elsewhere only a stored 1 will do.
bool Services::consentGiven() const { return !consentApplies || world_.settings.GetInt(ConsentKey) == 1; }

// Both views remain valid indefinitely, as they refer to a string literal or to nothing. Empty
// means no consent, and WriteAnalytics then leaves the identifier out.
std::string_view Services::advertisingId() const {
  // The simulator's device has one identifier; a real one would come from the system.
  return consentGiven() ? std::string_view("ez-sim-advertising-id") : std::string_view();
}

void Services::QueryConsentApplicable(std::function<void(bool)> onAnswer) {
  // The value is captured when asked, so changing consentApplies before the callback runs does not
  // alter this answer.
  Post([done = std::move(onAnswer), applies = consentApplies] { done(applies); });
}

// Unlike the banner, this asks even when an answer is stored, so AnswerConsent can replace it.
void Services::ShowConsentSettings() {
  Log::Info("services: consent settings shown");
  ++consentSettingsShows_;
  consentAsking_ = true;
}

void Services::ShowCrossPromo() {
  Log::Info("services: cross-promotion shown");
  crossPromoVisible_ = true;
}

void Services::HideCrossPromo() {
  Log::Info("services: cross-promotion hidden");
  crossPromoVisible_ = false;
}

void Services::GameInteractable() {
  Log::Info("services: game interactable");
  gameInteractable_ = true;
}

// --- analytics and cohort ------------------------------------------------------------------

void Services::GameStarted(std::string_view level) {
  // Feeds gamesBetweenInterstitials; FinishOverlay sets it back to zero when an interstitial
  // closes.
  ++gamesSinceInterstitial_;
  Log::Info("services: game started %.*s", int(level.size()), level.data());
  WriteAnalytics(nlohmann::json{{"t", now_}, {"event", "game_started"}, {"level", level}});
}

void Services::GameFinished(bool won, int score, std::string_view level) {
  Log::Info("services: game finished %.*s won %d score %d", int(level.size()), level.data(), int(won), score);
  WriteAnalytics(
      nlohmann::json{{"t", now_}, {"event", "game_finished"}, {"won", won}, {"score", score}, {"level", level}});
}

void Services::CustomEvent(std::string_view name, std::span<const AnalyticsProvider> providers) {
  Log::Info("services: custom event %.*s", int(name.size()), name.data());
  nlohmann::json to = nlohmann::json::array();
  for (AnalyticsProvider p : providers)
    if (p != AnalyticsProvider::Attribution || consentGiven()) to.push_back(ProviderName(p));
  // Without consent, gameplay plus attribution is written for gameplay only, and attribution alone
  // is not written at all. An empty provider list ends here too.
  if (to.empty()) {
    Log::Info("services: custom event not sent: attribution needs consent");
    return;
  }
  WriteAnalytics(nlohmann::json{{"t", now_}, {"event", "custom"}, {"name", name}, {"providers", to}});
}

void Services::WriteAnalytics(nlohmann::json event) {
  if (analyticsPath_.empty() || analyticsFailed_) return;
  if (const std::string_view id = advertisingId(); !id.empty()) event["ad_id"] = id;
  // dump() throws on text that is not valid UTF-8, so level and event names must be UTF-8.
  const std::string line = event.dump();
  if (!analytics_) {
    // The constructor always puts a slash before the file name, so rfind finds one:
    // "data/analytics.jsonl" gives "data".
    const std::string dir = analyticsPath_.substr(0, analyticsPath_.rfind('/'));
    if (FileIO::MakeDirs(dir)) analytics_ = std::fopen(analyticsPath_.c_str(), "a");
    if (!analytics_) {
      // Remembered so that a failed open is tried and warned about once, not at every event.
      analyticsFailed_ = true;
      Log::Warning("cannot open %s; analytics events are not stored", analyticsPath_.c_str());
      return;
    }
  }
  // Flushed per line: a reader (a test, a crashed run) sees every event sent so far.
  std::fputs(line.c_str(), analytics_);
  std::fputc('\n', analytics_);
  std::fflush(analytics_);
}

void Services::QueryCohort(std::function<void(const std::string&)> onAnswer) {
  Post([done = std::move(onAnswer), name = cohort] { done(name); });
}
