// The screens the bot answers, in the order it looks at them: what covers the game first, then
// the run, then the panels and menus. Answering a new screen is a function here and a row in
// the table.
#include "app/Autoplay.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/World.h"
#include "engine/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/BonusGame.h"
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
  if (bot.retried) bot.note() = 1;  // the offer counts as tried
  OfferThenOn(bot, "UI/IngameStars/Content/Offer", "UI/IngameStars/Content/Skip");
  if (bot.note() == 1) bot.retried = true;
  return true;
}

bool Results(Autoplay& bot) {
  if (!Shown(UIManager::id::GameResults)) return false;
  if (OfferThenOn(bot, "UI/GameResults/Content/Offer", "UI/GameResults/Content/Next")) bot.LeftResults();
  return true;
}

// The reward gift after the results: its offer once, then on.
bool Gift(Autoplay& bot) {
  if (!Shown(UIManager::id::RewardGift)) return false;
  OfferThenOn(bot, "UI/RewardGift/Content/Offer", "UI/RewardGift/Content/Action");
  return true;
}

bool ChestPreview(Autoplay& bot) {
  if (!Shown(UIManager::id::BonusGamePreview)) return false;
  if (bot.Reacted()) bot.TapButton("UI/BonusGamePreview/Content/Open");
  return true;
}

// The chest game: a closed chest at random while keys are left (the counter on screen says so),
// then the extra-keys offer once and on.
bool Chests(Autoplay& bot) {
  if (!Shown(UIManager::id::BonusGameChests)) return false;
  const BonusGame* game = BonusGame::Instance;
  if (game && game->keys_count <= 0) {
    OfferThenOn(bot, "UI/BonusGameChests/Content/Offer", "UI/BonusGameChests/Content/Continue");
    return true;
  }
  if (!game || !bot.Reacted()) return true;
  int closed[16];
  int n = 0;
  for (size_t i = 0; i < game->but_chests.size() && n < int(std::size(closed)); ++i)
    if (game->but_chests[i]->IsInteractable()) closed[n++] = int(i);
  if (n == 0) return true;
  char path[64];
  std::snprintf(path, sizeof path, "UI/BonusGameChests/Content/Chests/Chest%d", closed[bot.Choose(n)]);
  bot.TapButton(path);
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

// Once per session the bot wears another skin: the first body case whose label says it is
// unlocked and free to wear. note: 1 once it has looked.
bool SkinsScreen(Autoplay& bot) {
  if (!Shown(UIManager::id::SkinTypes)) return false;
  if (!bot.Reacted()) return true;
  if (!bot.equipped && bot.note() == 0) {
    bot.note() = 1;
    bot.equipped = true;
    const std::string_view available = bot.world().localization().Get("Available");
    for (int id = 0;; ++id) {
      const std::string path = "UI/SkinBody/Content/Scroll/Grid/Case" + std::to_string(id);
      GameObject* tile = bot.world().Find(path);
      if (!tile) break;
      const Text* label = tile->GetComponentInChildren<Text>();
      if (label && label->text() == available && bot.TapButton(path)) return true;
    }
  }
  bot.TapButton("UI/SkinTypes/Content/Close");
  return true;
}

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
  if (!bot.equipped && bot.finished > 0) {
    bot.TapButton("UI/MainMenu/Content/Skins");
    return true;
  }
  bot.TapButton("UI/Play/Content/PlayButton");
  return true;
}

}  // namespace

const AutoplayScreen AutoplayScreens[] = {
    {"advert", Advert},         {"consent notice", ConsentNotice}, {"timing bar", TimingBar},
    {"flying ball", FlyingBall}, {"run", Running},                  {"fail", FailPanel},
    {"gift", Gift},             {"chest preview", ChestPreview},   {"chests", Chests},
    {"results", Results},       {"new rank", NewRank},             {"settings", SettingsScreen},
    {"shop", ShopScreen},       {"skins", SkinsScreen},            {"play", PlayScreen},
};
const int AutoplayScreenCount = int(std::size(AutoplayScreens));
