// The analytics bridge: the five-digit level text, and events before the services' initialisation
// dropped while a game finished after it is still sent.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "meta/RewardGift.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "services/ServiceManager.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

// Five digits are a minimum and not a limit: 7 gets four zeros in front, while 123456 keeps all
// six digits. The text is written into the caller's buffer, which must have room for the longest
// number and its terminator.
TEST(ServiceManagerText, TheLevelNumberIsPaddedToFiveDigits) {
  struct Row {
    int level;
    const char* text;
  };
  for (const Row& r : {Row{0, "00000"}, Row{7, "00007"}, Row{107, "00107"}, Row{123456, "123456"}}) {
    char text[16];
    ServiceManager::LevelText(r.level, text);
    EXPECT_STREQ(text, r.text);
  }
}

// Initialisation is put off to 4 s. The run starts and the early event goes out at about 2.1 s,
// before it; the finish and the later events come after about 5.1 s. Events from before are
// dropped and not kept for later, which is why neither turns up in the file.
TEST(ServiceManagerFlow, ARunBegunBeforeTheServicesInitialiseSendsNoStartButItsFinishIsSent) {
  Log::SetQuiet(true);
  GameWorld gw;
  World& w = *gw.world;
  w.services().initDelay = 4.f;
  gw.LoadGameScene();
  gw.Run(2.f);
  w.ui().UpdateLayout();
  ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
  gw.Run(0.1f);
  ASSERT_FALSE(ServiceManager::Instance->isServicesInitDone);
  ServiceManager::Instance->GameCustom("early");
  gw.Run(3.f);
  ASSERT_TRUE(ServiceManager::Instance->isServicesInitDone);
  // The run is declared won and its results opened directly, so no level has to be played to its
  // end.
  IngameLogic::Instance->FinishResult = true;
  GameResults::Instance->ShowResults();
  ASSERT_TRUE(gw.RunUntil([] { return GameResults::Instance->isReadyToNext; }, 6.f));
  GameResults::Instance->SkipOffer();
  ASSERT_TRUE(gw.RunUntil([] { return RewardGift::Instance->isReadyToNext; }, 3.f));
  RewardGift::Instance->Action();
  gw.Run(1.5f);
  ServiceManager::Instance->GameCustom("late");
  ServiceManager::Instance->GameCustom("later");
  Log::SetQuiet(false);

  std::ifstream in(gw.dataDir + "/analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("game_started"), std::string::npos);
  EXPECT_EQ(all.find("Ingame:early"), std::string::npos);
  EXPECT_NE(all.find("game_finished"), std::string::npos);
  // Matched as raw text, so the order of the fields and the spacing count as well.
  EXPECT_NE(all.find("\"name\":\"Ingame:late\",\"providers\":[\"gameplay\"]"), std::string::npos) << all;
  EXPECT_EQ(ServiceManager::Instance->analytics.size(), 1u) << "the provider is added once";
}
