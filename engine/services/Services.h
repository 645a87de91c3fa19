// The publisher's services, simulated in process: the initialisation event, rewarded videos,
// interstitials under display conditions, banner, consent, cross-promotion, analytics and the
// cohort query.
//
// Contract: every callback runs on the main thread from Update, which World::Frame calls
// between frames. No request calls back from inside itself, so a handler may make new requests
// freely; their answers come on a later Update. Whatever a callback captures must live until
// it runs or the world is torn down (pending callbacks are dropped with the world, never run).
//
// Sections: configuration; initialisation; rewarded videos; interstitials; the advert
// overlay; banner, consent, cross-promotion; analytics and cohort.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/services/AdOverlay.h"
#include "engine/services/InterstitialConditions.h"

class World;
enum class AdsMode;

// Addressees of a custom analytics event.
enum class AnalyticsProvider { Gameplay, Attribution };

class Services {
 public:
  explicit Services(World& world);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // --- configuration: plain fields, read when they matter, so tests may change them any time
  float initDelay = 1.f;               // real seconds until the initialisation event; 0 = first Update
  float videoLength = 2.f;             // real seconds a rewarded video plays
  float interstitialLength = 2.f;      // real seconds an interstitial plays
  float interstitialCloseDelay = 1.f;  // its close button appears after this many seconds
  AdsMode ads;                         // what a rewarded video does; from WorldOptions::ads
  bool interstitialsFilled = true;     // the network has an interstitial to show
  bool consentApplies = true;          // answer of QueryConsentApplicable
  bool chinaEdition = false;           // the edition published in China
  std::string cohort = "default";      // answer of QueryCohort

  // Advances the services' real-time clock and delivers every callback that is due.
  void Update(float realDelta);
  // Real seconds since the services started.
  double now() const { return now_; }

  // --- initialisation
  // Called once, when initialisation has finished; a subscription made afterwards is answered
  // on the next Update.
  void SubscribeInitFinished(std::function<void()> onDone);
  bool initFinished() const { return initFinished_; }

  // --- rewarded videos. Placements are the game's texts ("rewardedGetDouble").
  using RewardedDone = std::function<void(bool watched, const std::string& placement)>;
  // Initialised, adverts enabled (ads != None) and no advert playing.
  bool IsRewardedVideoAvailable() const;
  // The game put an offer for this placement in front of the player.
  void RewardedButtonShown(std::string_view placement);
  // Watch: the overlay plays for videoLength, then completes watched; closed earlier it
  // completes not watched. Skip: completes not watched. Unavailable: completes not watched.
  void ShowRewardedVideo(std::string_view placement, RewardedDone onClosed);

  // --- interstitials
  void SetInterstitialConditions(const InterstitialConditions& conditions);
  const InterstitialConditions& interstitialConditions() const { return conditions_; }
  // Initialised, filled, nothing playing and every condition met at this moment.
  bool IsInterstitialAvailable() const;
  // Shows one when available (conditions waived with ignoreConditions); onClosed is called
  // when it closes, or on the next Update when none is shown.
  void ShowInterstitial(std::function<void()> onClosed, bool ignoreConditions = false);

  // --- the advert overlay, drawn by the window front end
  const AdOverlay& overlay() const { return overlay_; }
  // A tap on the overlay's close button; ignored while there is none.
  void CloseOverlay();
  // Taps that closed the overlay so far: a recording notes the frame of each.
  int overlayCloses() const { return overlayCloses_; }

  // --- banner, consent, cross-promotion: notices the front end and tests read back
  void ShowBanner();
  void HideBanner();
  bool bannerVisible() const { return bannerVisible_; }
  // The player's answer on data is kept in the stored settings under ConsentKey (1 given,
  // 0 refused, absent: not asked yet). The banner asks only while no answer is kept and
  // consent rules apply; the consent settings ask again, so the answer may change. Until
  // consent is given adverts carry no advertising identifier, analytics lines carry none
  // and custom events for attribution are not sent.
  static constexpr const char* ConsentKey = "consent";
  void ShowConsentBanner();
  int consentBannerShows() const { return consentBannerShows_; }
  void QueryConsentApplicable(std::function<void(bool applies)> onAnswer);
  void ShowConsentSettings();
  int consentSettingsShows() const { return consentSettingsShows_; }
  // The notice is up, waiting for the player's answer.
  bool consentAsking() const { return consentAsking_; }
  // Stored and flushed at once; the notice goes.
  void AnswerConsent(bool given);
  bool consentAnswered() const;
  // Given, or consent rules do not apply to this player.
  bool consentGiven() const;
  // The identifier adverts and attribution are personalised with; empty without consent.
  std::string_view advertisingId() const;
  void ShowCrossPromo();
  void HideCrossPromo();
  bool crossPromoVisible() const { return crossPromoVisible_; }
  void GameInteractable();
  bool gameInteractable() const { return gameInteractable_; }

  // --- analytics: one JSON line each in "analytics.jsonl" of the data folder (none without
  // a data folder). Level texts are the game's ("00007").
  void GameStarted(std::string_view level);
  void GameFinished(bool won, int score, std::string_view level);
  void CustomEvent(std::string_view name, std::span<const AnalyticsProvider> providers);
  // Games started since the last interstitial closed (the "games between" condition).
  int gamesSinceInterstitial() const { return gamesSinceInterstitial_; }
  void QueryCohort(std::function<void(const std::string& cohort)> onAnswer);

 private:
  void Post(std::function<void()> fn);
  void FinishOverlay(bool complete);
  bool InterstitialConditionsMet() const;
  void WriteAnalytics(nlohmann::json event);

  World& world_;
  std::string analyticsPath_;
  std::FILE* analytics_ = nullptr;
  bool analyticsFailed_ = false;

  double now_ = 0.0;
  bool initFinished_ = false;
  double initTime_ = 0.0;
  std::vector<std::function<void()>> initSubscribers_;
  // Callbacks due on the next Update; swapped with due_ while delivering so that callbacks
  // posted by callbacks wait for a later Update. Both keep their capacity.
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> due_;

  AdOverlay overlay_;
  double overlayStart_ = 0.0;
  RewardedDone rewardedDone_;
  std::function<void()> interstitialDone_;

  InterstitialConditions conditions_;
  int interstitialsShown_ = 0;
  double lastInterstitialClose_ = 0.0;
  bool rewardedClosed_ = false;
  double lastRewardedClose_ = 0.0;
  int gamesSinceInterstitial_ = 0;

  bool bannerVisible_ = false;
  bool crossPromoVisible_ = false;
  bool gameInteractable_ = false;
  int consentBannerShows_ = 0;
  bool consentAsking_ = false;
  int overlayCloses_ = 0;
  int consentSettingsShows_ = 0;
};
