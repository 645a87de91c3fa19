/*
 * Lays out the panels over the game, draws them and decides which presses they take. The layout
 * functions turn the picture's size into pixel rectangles with y up, and Draw and Press share
 * them, so a button is pressed where it is seen. A playing advert comes first on both paths: it
 * hides the other panels and swallows the press. What to show is read from the world's services on
 * each call; only the label texts are kept here, renewed when the language or the second shown
 * changes.
 */
#include "app/WindowOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/gl/GLApi.h"
#include "app/gl/Renderer.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/services/Services.h"

namespace {
constexpr float ReferenceWidth = 1080.f;
constexpr float ReferenceHeight = 1920.f;
// As the game's screen canvases: a picture taller than 9:16 (a phone's browser) scales by its
// width, so the notice and the card keep their places beside the menu's buttons.
float Scale(const WindowFrame& f) { return std::min(float(f.width) / ReferenceWidth, float(f.height) / ReferenceHeight); }
// Takes reference units and gives pixels: in a 540x960 picture the scale is 0.5, so a 300x120
// button covers 150x60 pixels.
Rect Box(const WindowFrame& f, float x, float y, float w, float h) {
  const float s = Scale(f);
  return Rect{Vec2(x, y) * s, Vec2(w, h) * s};
}
// Flips y between picture pixels (y down) and drawn pixels (y up). The flip is its own inverse, so
// Press uses it one way and ConsentOk the other.
Vec2 ToDrawn(const WindowFrame& f, Vec2 p) { return {p.x, float(f.height) - p.y}; }
void Label(Text& t, const char* text, float size) {
  t.fontSize = size;
  t.wrapping = true;
  t.SetText(text);
}
constexpr float BannerHeight = 150.f;
}  // namespace

// Sets sizes and wrapping only; the words stay empty until Draw calls Relabel. The X belongs to no
// language.
WindowOverlay::WindowOverlay() {
  Label(title_, "", 60.f);
  Label(countdown_, "", 220.f);
  Label(close_, "X", 80.f);
  Label(banner_, "", 50.f);
  Label(consent_, "", 48.f);
  Label(ok_, "", 64.f);
  Label(refuse_, "", 44.f);
  Label(crossPromo_, "", 34.f);
}

// The stored revision starts at -1. Must run before Draw compares the seconds, since the reset
// below makes that same frame look up the title again.
void WindowOverlay::Relabel(const Localization& l) {
  if (l.revision() == labelledRevision_) return;
  labelledRevision_ = l.revision();
  banner_.SetText(l.Get(AdTerm));
  consent_.SetText(l.Get(ConsentTerm));
  ok_.SetText(l.Get(AcceptTerm));
  refuse_.SetText(l.Get(RefuseTerm));
  crossPromo_.SetText(l.Get(MoreGamesTerm));
  shownSeconds_ = -1;  // the video's title says "advertisement" too
}

// Dividing the width by the scale gives it in reference units, at least 1080. The 190 is the
// button's 150 plus a margin of 40 from the top and right edges.
Rect WindowOverlay::CloseButton(const WindowFrame& f) {
  const float w = float(f.width) / Scale(f);
  return Box(f, w - 190.f, float(f.height) / Scale(f) - 190.f, 150.f, 150.f);
}

Rect WindowOverlay::ConsentButton(const WindowFrame& f) {
  const float w = float(f.width) / Scale(f);
  return Box(f, w * 0.5f - 150.f, BannerHeight + 60.f, 300.f, 120.f);
}

// Left of OK, plainer: giving consent is not made the only easy answer, nor refusing it.
Rect WindowOverlay::RefuseButton(const WindowFrame& f) {
  // At a width of 1080 units this spans 60 to 360 and OK spans 390 to 690, a gap of 30.
  const float w = float(f.width) / Scale(f);
  return Box(f, w * 0.5f - 480.f, BannerHeight + 60.f, 300.f, 120.f);
}

// The width is already in pixels, so only the heights are scaled. The panel spans 150 to 570 units
// and holds both buttons, which span 210 to 330.
Rect WindowOverlay::ConsentPanel(const WindowFrame& f) {
  return Rect{Vec2(0.f, BannerHeight * Scale(f)), Vec2(float(f.width), 420.f * Scale(f))};
}

// Gives nothing during an advert even if consent is being asked, because Press would then not
// reach the notice.
std::optional<Vec2> WindowOverlay::ConsentOk(World& world, const WindowFrame& f) const {
  if (!consentShown(world) || world.services().overlay().playing()) return std::nullopt;
  return ToDrawn(f, ConsentButton(f).center());
}

// Between the banner and the menu's lowest buttons (Skins above it, Play to its right).
Rect WindowOverlay::CrossPromoCard(const WindowFrame& f) { return Box(f, 40.f, BannerHeight + 15.f, 200.f, 240.f); }

Rect WindowOverlay::BannerStrip(const WindowFrame& f) { return Box(f, 0.f, 0.f, float(f.width) / Scale(f), BannerHeight); }

bool WindowOverlay::consentShown(World& world) const { return world.services().consentAsking(); }

bool WindowOverlay::BlocksGame(World& world) const { return world.services().overlay().playing(); }

// The advert is tested first, so the notice cannot be answered beneath it. Presses on the banner
// or the promotion card return false unless the notice lies over them.
bool WindowOverlay::Press(World& world, Vec2 p, const WindowFrame& f) {
  Services& services = world.services();
  const Vec2 at = ToDrawn(f, p);
  if (services.overlay().playing()) {
    if (services.overlay().closeButton && CloseButton(f).Contains(at)) services.CloseOverlay();
    return true;
  }
  // The notice is opaque: what lies under it cannot be pressed until it is answered.
  if (!consentShown(world) || !ConsentPanel(f).Contains(at)) return false;
  if (ConsentButton(f).Contains(at)) services.AnswerConsent(true);
  else if (RefuseButton(f).Contains(at)) services.AnswerConsent(false);
  // A press on the notice beside its buttons is taken too, but answers nothing.
  return true;
}

void WindowOverlay::Draw(Renderer& renderer, World& world, const WindowFrame& f) {
  Services& services = world.services();
  const AdOverlay& ad = services.overlay();
  const bool banner = services.bannerVisible(), consent = consentShown(world);
  const bool promo = services.crossPromoVisible();
  // The next video sets its labels afresh, whatever second this one ended on.
  if (!ad.playing()) shownSeconds_ = -1;
  // Leaves before any GL state is touched or any word looked up.
  if (!ad.playing() && !banner && !consent && !promo) return;
  Relabel(world.localization());

  QuadBatch& q = renderer.quads();
  const UIAtlas& atlas = renderer.atlas();
  UIRenderer& ui = renderer.ui();
  const Vec4 white = atlas.WhiteUV();
  const float W = float(f.width), H = float(f.height), s = Scale(f);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::Disable(GL_DEPTH_TEST);
  // The atlas has to be bound before the batch begins, as a full batch draws on its own. The
  // projection puts the origin at the bottom left, matching the layout functions.
  atlas.Bind();
  q.Begin(glm::ortho(0.f, W, 0.f, H, -1.f, 1.f));
  const Mat4 id(1.f);

  if (banner && !ad.playing()) {
    const Rect strip = BannerStrip(f);
    q.Rect(strip.min, strip.max(), white, Vec4(0.12f, 0.12f, 0.14f, 0.95f));
    ui.DrawLabel(banner_, strip, id, Vec4(0.8f, 0.8f, 0.8f, 1.f));
  }
  if (promo && !ad.playing()) {
    const Rect card = CrossPromoCard(f);
    q.Rect(card.min, card.max(), white, Vec4(0.98f, 0.98f, 0.98f, 0.95f));
    const Vec2 icon = card.min + Vec2(40.f, 105.f) * s;
    q.Rect(icon, icon + Vec2(120.f) * s, atlas.IconUV(UIAtlas::Star), Vec4(0.98f, 0.7f, 0.1f, 1.f));
    // The rectangle goes back to reference units and the matrix scales it up again, so the font
    // size scales with the card: 34 units become 17 pixels at a scale of 0.5.
    ui.DrawLabel(crossPromo_, Rect{card.min / s + Vec2(10.f, 15.f), Vec2(180.f, 85.f)},
                 glm::scale(Mat4(1.f), Vec3(s, s, 1.f)), Vec4(0.15f, 0.15f, 0.2f, 1.f));
  }
  // Drawn after the promotion card, whose place lies inside this panel, so the notice covers it.
  if (consent && !ad.playing()) {
    const Rect panel = ConsentPanel(f);
    q.Rect(panel.min, panel.max(), white, Vec4(0.97f, 0.97f, 0.97f, 0.98f));
    const Rect text{panel.min + Vec2(40.f, 200.f) * s, Vec2(W - 80.f * s, 200.f * s)};
    ui.DrawLabel(consent_, Rect{text.min / s, text.size / s}, glm::scale(Mat4(1.f), Vec3(s, s, 1.f)),
                 Vec4(0.1f, 0.1f, 0.1f, 1.f));
    const Rect ok = ConsentButton(f);
    q.Rect(ok.min, ok.max(), white, Vec4(0.2f, 0.55f, 0.95f, 1.f));
    ui.DrawLabel(ok_, Rect{ok.min / s, ok.size / s}, glm::scale(Mat4(1.f), Vec3(s, s, 1.f)), Vec4(1.f));
    const Rect refuse = RefuseButton(f);
    q.Rect(refuse.min, refuse.max(), white, Vec4(0.85f, 0.85f, 0.87f, 1.f));
    ui.DrawLabel(refuse_, Rect{refuse.min / s, refuse.size / s}, glm::scale(Mat4(1.f), Vec3(s, s, 1.f)),
                 Vec4(0.15f, 0.15f, 0.2f, 1.f));
  }
  if (ad.playing()) {
    q.Rect(Vec2(0.f), Vec2(W, H), white, Vec4(0.04f, 0.04f, 0.06f, 0.96f));
    // Labels change only when the second shown changes, so nothing is formatted per frame.
    const int seconds = int(std::ceil(std::max(ad.secondsLeft, 0.f)));
    // Rounded up and held at zero: 4.2 seconds left show 5, and 0 appears only once the time has
    // run out. The reset value -1 matches no count, so it forces new labels.
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d", seconds);
      countdown_.SetText(buf);
      // A player reads what the video is, never the placement's code name.
      title_.SetText(world.localization().Get(ad.kind == AdOverlay::Kind::RewardedVideo ? VideoTerm : AdTerm));
    }
    const Mat4 scale = glm::scale(Mat4(1.f), Vec3(s, s, 1.f));
    const float w = W / s;
    // In a 540x1170 picture the scale is 0.5 and the height 2340 units, so everything moves up by
    // 210. A picture wider than 9:16 is 1920 units high and gets no shift.
    const float up = (H / s - ReferenceHeight) * 0.5f;  // a taller picture keeps them about its middle
    ui.DrawLabel(title_, Rect{Vec2(60.f, 1200.f + up), Vec2(w - 120.f, 200.f)}, scale, Vec4(0.85f, 0.85f, 0.9f, 1.f));
    ui.DrawLabel(countdown_, Rect{Vec2(0.f, 760.f + up), Vec2(w, 400.f)}, scale, Vec4(1.f));
    const Vec4 videoUV = atlas.IconUV(UIAtlas::Video);
    q.Rect(Vec2(w * 0.5f - 90.f, 560.f + up) * s, Vec2(w * 0.5f + 90.f, 740.f + up) * s, videoUV, Vec4(1.f));
    // The same flag and rectangle decide in Press whether the button works.
    if (ad.closeButton) {
      const Rect c = CloseButton(f);
      q.Rect(c.min, c.max(), atlas.IconUV(UIAtlas::Disc), Vec4(0.85f, 0.85f, 0.85f, 1.f));
      ui.DrawLabel(close_, Rect{c.min / s, c.size / s}, scale, Vec4(0.1f, 0.1f, 0.1f, 1.f));
    }
  }
  q.Flush();
}
