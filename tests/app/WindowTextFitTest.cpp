// Every label of the menu, the settings and the results fits its box in each of the eleven
// languages: laid out with the window's own font, no word is cut in two and no glyph stands
// past the box's sides. The results leave the run's HUD rows hidden. Pictures in every
// language are kept for review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gl/Renderer.h"
#include "app/gl/TextLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/MenuSettings.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "tests/app/WindowGameFixture.h"

namespace {

class WindowTextFit : public WindowGame {
 protected:
  // The shown labels below a screen that stand past their box or cut a word, by their text.
  std::vector<std::string> Misfits(World& w, const char* screen) {
    std::vector<std::string> bad;
    GameObject* root = w.Find(screen);
    if (!root) return {std::string("no screen ") + screen};
    std::vector<Text*> texts;
    root->GetComponentsInChildren(texts);
    const Font& font = renderer_->atlas().font();
    TextLayout layout;
    for (const Text* t : texts) {
      if (t->text().empty() || !t->isActiveAndEnabled()) continue;
      const Rect box = t->rect().rect();
      layout.Layout(*t, box, font);
      bool past = false;
      for (const PlacedGlyph& g : layout.glyphs()) {
        const float advance = g.codepoint == 0 ? g.size * TextLayout::IconAdvance
                                               : font.Find(g.codepoint).advance * g.size / Font::BakedSize;
        if (g.codepoint != ' ' && (g.x < box.min.x - 0.5f || g.x + advance > box.max().x + 0.5f)) past = true;
      }
      if (past || layout.cutWord()) bad.push_back(t->gameObject().name + ": " + t->text());
    }
    return bad;
  }
};

TEST_F(WindowTextFit, EveryLabelOfTheMenuTheSettingsAndTheResultsFitsItsBoxInEveryLanguage) {
  Log::SetQuiet(true);
  for (const char* lang : MenuSettings::Languages) {
    const std::string name = std::string("window_fit_") + lang;
    const auto world = OpenToMenu(name.c_str(), {"--lang", lang});
    ASSERT_TRUE(world) << lang << ": the menu never offered Play";
    World& w = *world;
    Frames(w, 60);
    std::vector<uint8_t> px;
    Shoot(w, px, (std::string("window_menu_") + lang + ".png").c_str());
    for (const std::string& m : Misfits(w, "UI/MainMenu")) ADD_FAILURE() << lang << " menu: " << m;
    ASSERT_TRUE(RunUntil(w, [&w] { return w.ui().Press("UI/MainMenu/Content/Settings"); }, 60 * 3));
    Frames(w, 40);
    Shoot(w, px, (std::string("window_settings_") + lang + ".png").c_str());
    for (const std::string& m : Misfits(w, "UI/Settings")) ADD_FAILURE() << lang << " settings: " << m;
    ASSERT_TRUE(w.ui().Press("UI/Settings/Content/Close"));
    Frames(w, 40);

    PlayToAWin(w);
    IngameLogic::Instance->coins_count = 14;
    GameResults::Instance->ShowResults();
    ASSERT_TRUE(RunUntil(w, [] { return GameResults::Instance->isReadyToNext; }, 60 * 6));
    Frames(w, 60);
    Shoot(w, px, (std::string("window_results_text_") + lang + ".png").c_str());
    for (const std::string& m : Misfits(w, "UI/GameResults")) ADD_FAILURE() << lang << " results: " << m;
    // The run's hearts, keys and fire points are not left under the panel.
    EXPECT_FALSE(UIManager::Screen(UIManager::id::IngameHUD)->shown()) << lang;
  }
  Log::SetQuiet(false);
}

}  // namespace
