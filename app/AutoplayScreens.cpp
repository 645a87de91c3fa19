// The screens the bot answers, in the order it looks at them: what covers the game first, then
// the run, then the panels and menus. Answering a new screen is a function here and a row in
// the table.
#include "app/Autoplay.h"

#include <iterator>

#include "engine/World.h"
#include "engine/services/Services.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"

namespace {

bool Shown(UIManager::id id) {
  const UIAnimation* screen = UIManager::Instance ? UIManager::Instance->uiAnim[size_t(id)] : nullptr;
  return screen && screen->shown();
}

// An offer is tapped once, while it can be; then the way on. note: the offer was tried.
bool OfferThenOn(Autoplay& bot, const char* offer, const char* on) {
  if (!bot.Reacted()) return false;
  if (bot.note() == 0 && bot.TapButton(offer)) {
    bot.note() = 1;
    return false;
  }
  return bot.TapButton(on);
}

// An advert in front of the game takes every touch until it closes.
bool Advert(Autoplay& bot) {
  if (!bot.world().services().overlay().playing()) return false;
  bot.LiftFinger();
  return true;
}

bool ConsentNotice(Autoplay& bot) {
  if (!bot.noticeOk) return false;
  if (bot.Reacted()) bot.TapAt(*bot.noticeOk);
  return true;
}

bool TimingBar(Autoplay& bot) { return bot.TimingBar(); }
bool FlyingBall(Autoplay& bot) { return bot.SteerBall(); }
bool Running(Autoplay& bot) { return bot.Run(); }

bool FailPanel(Autoplay& bot) {
  if (!Shown(UIManager::id::IngameStars)) return false;
  OfferThenOn(bot, "UI/IngameStars/Content/Offer", "UI/IngameStars/Content/Skip");
  return true;
}

bool Results(Autoplay& bot) {
  if (!Shown(UIManager::id::GameResults)) return false;
  if (OfferThenOn(bot, "UI/GameResults/Content/Offer", "UI/GameResults/Content/Next")) bot.LeftResults();
  return true;
}

bool NewRank(Autoplay& bot) {
  if (!Shown(UIManager::id::NewRank)) return false;
  if (bot.Reacted()) bot.TapButton("UI/NewRank/Content/Reward");
  return true;
}

// The menu's side screens, closed again once seen.
bool Closed(Autoplay& bot, UIManager::id id, const char* close) {
  if (!Shown(id)) return false;
  if (bot.Reacted()) bot.TapButton(close);
  return true;
}
bool SettingsScreen(Autoplay& bot) { return Closed(bot, UIManager::id::Settings, "UI/Settings/Content/Close"); }
bool ShopScreen(Autoplay& bot) { return Closed(bot, UIManager::id::Shop, "UI/Shop/Content/Close"); }
bool SkinsScreen(Autoplay& bot) { return Closed(bot, UIManager::id::SkinTypes, "UI/SkinTypes/Content/Close"); }

// On a tour the bot opens one of the menu's side screens before each level, in turn.
constexpr const char* SideScreens[] = {"UI/MainMenu/Content/Settings", "UI/MainMenu/Content/Shop",
                                       "UI/MainMenu/Content/Skins"};

bool PlayScreen(Autoplay& bot) {
  if (!Shown(UIManager::id::Play)) return false;
  if (bot.CountFinished() || !bot.Reacted()) return true;
  if (bot.tour && bot.toured != bot.finished) {
    if (bot.TapButton(SideScreens[size_t(bot.finished) % std::size(SideScreens)])) bot.toured = bot.finished;
    return true;
  }
  bot.TapButton("UI/Play/Content/PlayButton");
  return true;
}

}  // namespace

const AutoplayScreen AutoplayScreens[] = {
    {"advert", Advert},         {"consent notice", ConsentNotice}, {"timing bar", TimingBar},
    {"flying ball", FlyingBall}, {"run", Running},                  {"fail", FailPanel},
    {"results", Results},       {"new rank", NewRank},             {"settings", SettingsScreen},
    {"shop", ShopScreen},       {"skins", SkinsScreen},            {"play", PlayScreen},
};
const int AutoplayScreenCount = int(std::size(AutoplayScreens));
