// Seasonal dressing of a level as the level loader builds it: each active anchor gets one prop
// of every event that is on and grows by a random factor per event, inactive anchors are left
// bare, the group batches what it placed and switches off.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/LevelInfo.h"
#include "presentation/EventDecoration.h"
#include "presentation/EventDecorationLogic.h"
#include "runner/EventPropModels.h"
#include "meta/SkinsMenu.h"
#include "runner/SkinModels.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"
#include "tests/flow/LevelJson.h"

using flowtest::LogCapture;
using leveljson::Obj;
using nlohmann::json;

namespace {

constexpr int kAnchors = 24;

// A group of kAnchors active anchors and one inactive one, a checkpoint block and a finish.
json DecoratedLevel() {
  json group = Obj("EventDecorationLogic", "deco", {0, 0, 50});
  group["children"] = json::array();
  for (int i = 0; i < kAnchors; ++i)
    group["children"].push_back(
        Obj("EventDecoration", "a" + std::to_string(i), {float(i % 2 ? 12 : -12), 0, float(i) * 8.f}));
  json hidden = Obj("EventDecoration", "hidden", {0, 0, 0});
  hidden["active"] = false;
  group["children"].push_back(hidden);
  return leveljson::Level(
      {group, leveljson::Checkpoint("cp0", 300.f, 0, 0), Obj("FinishPos", "finish", {0, 0, 400})});
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct Case {
  bool halloween, christmas;
  std::vector<const char*> props;  // the prefixes of an anchor's children, in order
  float maxScale;
};

}  // namespace

TEST(EventDecoration, TheEventsOnDressEveryActiveAnchorAndTheGroupBatchesAndSwitchesOff) {
  const Case cases[] = {
      {true, false, {EventPropModels::Halloween}, 1.5f},
      {false, true, {EventPropModels::Christmas}, 1.5f},
      {true, true, {EventPropModels::Halloween, EventPropModels::Christmas}, 1.5f * 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("halloween ") + (c.halloween ? "on" : "off") + ", christmas " +
                 (c.christmas ? "on" : "off"));
    LogCapture log;
    World w;
    SkinModels::Register(w);
    w.CreateObject("Skins").AddComponent<SkinsMenu>();
    GameData& data = w.CreateObject("Game").AddComponent<GameData>();
    data.GoHalloween = c.halloween;
    data.GoChristmas = c.christmas;
    GameObject* root = leveljson::Build(w, DecoratedLevel());
    ASSERT_NE(root, nullptr);
    LevelInfo* info = root->GetComponent<LevelInfo>();
    info->PrepareLevelData();

    ASSERT_EQ(info->eventDecorationLogic.size(), 1u);
    EventDecorationLogic& logic = *info->eventDecorationLogic[0];
    EXPECT_EQ(logic.eventDecorations.size(), size_t(kAnchors));
    EXPECT_FALSE(logic.enabled());
    EXPECT_NE(logic.transform().Find("Combined Mesh"), nullptr);

    std::vector<std::set<std::string>> seen(c.props.size());
    float largest = 0.f;
    for (EventDecoration* d : logic.eventDecorations) {
      Transform& t = d->transform();
      ASSERT_EQ(t.childCount(), int(c.props.size())) << d->gameObject().name;
      for (size_t k = 0; k < c.props.size(); ++k) {
        const std::string& prop = t.children()[k]->gameObject().name;
        EXPECT_TRUE(StartsWith(prop, c.props[k])) << prop;
        seen[k].insert(prop);
      }
      const Vec3 s = t.localScale();
      EXPECT_GE(s.x, 1.f);
      EXPECT_LE(s.x, c.maxScale);
      EXPECT_EQ(s.y, s.x);
      EXPECT_EQ(s.z, s.x);
      largest = std::max(largest, s.x);
    }
    // Each event grows the anchors: with both on, some grow past what one event can give.
    EXPECT_GT(largest, c.maxScale / 1.5f);
    // Every prop of the event's list turns up among this many anchors.
    for (const auto& kinds : seen) EXPECT_EQ(kinds.size(), size_t(EventPropModels::PropCount));

    Transform* hidden = logic.transform().Find("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->childCount(), 0);
    EXPECT_EQ(hidden->localScale(), Vec3(1.f));
  }
}

TEST(EventDecoration, WithNoEventOnTheAnchorsStayBareAndTheGroupStaysOn) {
  LogCapture log;
  World w;
  SkinModels::Register(w);
  w.CreateObject("Skins").AddComponent<SkinsMenu>();
  w.CreateObject("Game").AddComponent<GameData>();
  GameObject* root = leveljson::Build(w, DecoratedLevel());
  ASSERT_NE(root, nullptr);
  LevelInfo* info = root->GetComponent<LevelInfo>();
  info->PrepareLevelData();
  ASSERT_EQ(info->eventDecorationLogic.size(), 1u);
  EXPECT_TRUE(info->eventDecorationLogic[0]->enabled());
  for (EventDecoration* d : info->eventDecorationLogic[0]->eventDecorations) {
    EXPECT_EQ(d->transform().childCount(), 0);
    EXPECT_EQ(d->transform().localScale(), Vec3(1.f));
  }
}
