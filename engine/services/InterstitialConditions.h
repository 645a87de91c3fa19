// When the services may show an interstitial, as the game sets it. Every value of -1 means
// "not set" and imposes nothing. Delays are in real seconds.
//
// How the simulator reads them (the simulator keeps nothing across launches, so "first"
// means the first of this run of the program):
//  - firstInterstitialDelay: since the initialisation event, before the first interstitial;
//  - delayBeforeFirstInterstitialOfLaunch: since the services started, before the first;
//  - delayBetweenInterstitials / gamesBetweenInterstitials: after an interstitial, the next
//    one waits until that many seconds have passed since it closed OR that many games have
//    started since; whichever comes first (so at most that many games pass between two).
//    With only one of them set, that one decides;
//  - delayAfterRewardedVideo: since the last rewarded video closed;
//  - delayAfterAppOpen: since the last app-open advert; the simulator shows none, so this
//    value is kept and reported but never holds an interstitial back.
#pragma once

struct InterstitialConditions {
  int firstInterstitialDelay = -1;
  int delayBetweenInterstitials = -1;
  int gamesBetweenInterstitials = -1;
  int delayAfterRewardedVideo = -1;
  int delayBeforeFirstInterstitialOfLaunch = -1;
  double delayAfterAppOpen = -1.0;
};
