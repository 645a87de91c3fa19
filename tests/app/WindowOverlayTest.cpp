// The services' notices drawn over the picture and answered by the finger: a rewarded video's
// cover with its close button, the banner strip, the consent notice's two answers and the
// cross-promotion card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowOverlay.h"
#include "app/gl/Screenshot.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "tests/app/WindowFixture.h"

namespace {

class WindowOverlayDraw : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    w.services().initDelay = 0.f;
    w.services().videoLength = 5.f;
    w.Frame(1.f / 60.f);
  }
  // Mean brightness (0..255) of a band of rows in image order.
  int Brightness(int y0, int y1) {
    const WindowFrame f = window_->Frame();
    renderer_->Draw(w, f);
    overlay.Draw(*renderer_, w, f);
    Screenshot::Read(f, pixels_);
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint8_t* p = &pixels_[(size_t(y) * size_t(f.width) + size_t(x)) * 4];
        sum += (p[0] + p[1] + p[2]) / 3;
      }
    return int(sum / (long(y1 - y0) * f.width));
  }
  // The centre of a drawn rectangle as a finger position (origin top left).
  static Vec2 Finger(const Rect& r, const WindowFrame& f) { return {r.center().x, float(f.height) - r.center().y}; }

  World w;
  WindowOverlay overlay;
  std::vector<uint8_t> pixels_;
};

// In English and in German, titled in the player's words (never the placement's name); each
// picture is kept for review.
TEST_F(WindowOverlayDraw, AVideoCoversTheGameUntilItsCloseButtonIsTapped) {
  const int sky = Brightness(0, 960);
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    ASSERT_TRUE(w.localization().SetLanguage(lang));
    int calls = 0;
    bool watched = true;
    w.services().ShowRewardedVideo("rewardedGetDouble", [&](bool done, const std::string&) {
      ++calls;
      watched = done;
    });
    w.Frame(1.f / 60.f);
    ASSERT_TRUE(w.services().overlay().playing());
    EXPECT_LT(Brightness(0, 200), sky / 3) << "the cover darkens the picture";
    EXPECT_EQ(overlay.videoTitle(), w.localization().GetIn(lang, WindowOverlay::VideoTerm));
    EXPECT_TRUE(overlay.BlocksGame(w));
    const WindowFrame f = window_->Frame();
    std::string error;
    const std::string png = std::string(EZ_BINARY_DIR) + "/window_video_" + lang + ".png";
    EXPECT_TRUE(Screenshot::WritePng(f, png, &error)) << error;

    EXPECT_TRUE(overlay.Press(w, {20.f, 480.f}, f)) << "a press elsewhere is swallowed";
    EXPECT_TRUE(w.services().overlay().playing());
    ASSERT_TRUE(w.services().overlay().closeButton);
    EXPECT_TRUE(overlay.Press(w, Finger(WindowOverlay::CloseButton(f), f), f));
    w.Frame(1.f / 60.f);
    w.Frame(1.f / 60.f);
    EXPECT_FALSE(w.services().overlay().playing());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watched) << "closed early: skipped";
    EXPECT_EQ(Brightness(0, 960), sky);
  }
}

// The title is set when the countdown's second changes: a video of the other kind that starts
// on the second the last one closed at must still get its own title.
TEST_F(WindowOverlayDraw, EachVideoIsTitledForItsKindWhateverCameBefore) {
  const WindowFrame f = window_->Frame();
  w.services().ShowRewardedVideo("rewardedGetDouble", [](bool, const std::string&) {});
  w.Frame(1.f / 60.f);
  Brightness(0, 1);
  EXPECT_EQ(overlay.videoTitle(), w.localization().Get(WindowOverlay::VideoTerm));
  ASSERT_TRUE(overlay.Press(w, Finger(WindowOverlay::CloseButton(f), f), f));
  w.Frame(1.f / 60.f);
  w.Frame(1.f / 60.f);
  ASSERT_FALSE(w.services().overlay().playing());
  Brightness(0, 1);  // nothing over the game
  w.services().interstitialLength = w.services().videoLength;
  w.services().ShowInterstitial([] {}, true);
  w.Frame(1.f / 60.f);
  ASSERT_TRUE(w.services().overlay().playing());
  Brightness(0, 1);
  EXPECT_EQ(overlay.videoTitle(), w.localization().Get(WindowOverlay::AdTerm));
}

TEST_F(WindowOverlayDraw, BannerAndConsentNoticeDrawUntilAnswered) {
  const int bottom = Brightness(960 - 70, 960);
  w.services().ShowBanner();
  EXPECT_LT(Brightness(960 - 70, 960), bottom / 3) << "the banner strip at the bottom";

  w.services().ShowConsentBanner();
  const int consent = Brightness(960 - 280, 960 - 80);
  EXPECT_GT(consent, bottom) << "the light consent panel above the banner";
  const WindowFrame f = window_->Frame();
  EXPECT_FALSE(overlay.Press(w, {20.f, 20.f}, f)) << "a press beside the notice reaches the game";
  EXPECT_TRUE(overlay.Press(w, Finger(WindowOverlay::ConsentButton(f), f), f));
  EXPECT_LT(Brightness(960 - 280, 960 - 80), consent) << "answered: gone";
  EXPECT_EQ(w.settings.GetInt(Services::ConsentKey, -1), 1) << "OK gives consent";
  w.services().ShowConsentBanner();
  EXPECT_LT(Brightness(960 - 280, 960 - 80), consent) << "asked once";
  w.services().ShowConsentSettings();
  EXPECT_EQ(Brightness(960 - 280, 960 - 80), consent) << "the privacy button: back";
  EXPECT_TRUE(overlay.Press(w, Finger(WindowOverlay::RefuseButton(f), f), f));
  EXPECT_EQ(w.settings.GetInt(Services::ConsentKey, -1), 0) << "the answer changed";
  EXPECT_LT(Brightness(960 - 280, 960 - 80), consent);
}

// The notice is opaque to the finger: a press anywhere on it stays with it, and only its OK
// answers it. The bot finds the OK where it is drawn, and nothing once it is answered.
TEST_F(WindowOverlayDraw, TheConsentNoticeTakesEveryPressOnItUntilItsOkIsTapped) {
  const WindowFrame f = window_->Frame();
  EXPECT_FALSE(overlay.ConsentOk(w, f));
  w.services().ShowConsentBanner();
  const Rect panel = WindowOverlay::ConsentPanel(f);
  const Vec2 besideOk(panel.min.x + 10.f, float(f.height) - panel.center().y);
  EXPECT_TRUE(overlay.Press(w, besideOk, f)) << "on the notice, beside its OK: swallowed";
  ASSERT_TRUE(overlay.ConsentOk(w, f)) << "and not answered";
  EXPECT_EQ(*overlay.ConsentOk(w, f), Finger(WindowOverlay::ConsentButton(f), f));
  EXPECT_TRUE(overlay.Press(w, *overlay.ConsentOk(w, f), f));
  EXPECT_FALSE(overlay.ConsentOk(w, f));
  EXPECT_FALSE(overlay.Press(w, besideOk, f)) << "answered, the same place reaches the game";
}

TEST_F(WindowOverlayDraw, TheCrossPromotionCardShowsWhileTheServicesShowIt) {
  // The card sits 82 px above the bottom, 100 x 120 px from x = 20.
  const Rect card = WindowOverlay::CrossPromoCard(window_->Frame());
  EXPECT_NEAR(card.min.x, 20.f, 1.f);
  EXPECT_NEAR(card.min.y, 82.f, 1.f);
  const int before = Brightness(960 - 200, 960 - 90);
  w.services().ShowCrossPromo();
  const int shown = Brightness(960 - 200, 960 - 90);
  EXPECT_GT(shown, before) << "the light card over the picture";
  w.services().HideCrossPromo();
  EXPECT_EQ(Brightness(960 - 200, 960 - 90), before);
}

}  // namespace

// The notice is the one thing a player must read before playing, so it speaks every shipped
// language, and follows a change of language while it is up.
TEST_F(WindowOverlayDraw, TheConsentNoticeIsWordedInThePlayersLanguage) {
  Localization& l = w.localization();
  w.services().ShowConsentBanner();
  Brightness(0, 1);
  const std::string english(overlay.consentText());
  EXPECT_EQ(english, l.Get(WindowOverlay::ConsentTerm));
  EXPECT_NE(english, WindowOverlay::ConsentTerm) << "the term is in the English table";
  for (const std::string& code : l.codes()) {
    if (code == "en") continue;
    ASSERT_TRUE(l.SetLanguage(code));
    Brightness(0, 1);
    EXPECT_NE(overlay.consentText(), english) << code;
    EXPECT_EQ(overlay.consentText(), l.GetIn(code, WindowOverlay::ConsentTerm)) << code;
  }
}
