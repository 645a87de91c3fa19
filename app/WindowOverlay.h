// What the publisher services put over the game in the window, drawn plainly over the
// picture: the advert overlay (a dark cover with its title, a countdown and, when
// allowed, a close button), the banner strip at the bottom, the consent notice with an OK
// button that gives consent and a refuse button beside it while the services ask, and the cross-promotion card (bottom left, above
// the banner) while the services show it. Sizes are in reference units of a 1080x1920
// screen, scaled to the picture's width (its height too on 9:16; a taller picture has more
// units above). Its words are terms of the player's language.
#pragma once

#include <optional>

#include "app/WindowFrame.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

class Localization;
class Renderer;
class World;

class WindowOverlay {
 public:
  static constexpr const char* ConsentTerm = "consent_notice";
  static constexpr const char* AcceptTerm = "consent_accept";
  static constexpr const char* RefuseTerm = "consent_refuse";
  static constexpr const char* AdTerm = "ad_label";
  static constexpr const char* VideoTerm = "video_label";
  static constexpr const char* MoreGamesTerm = "more_games";

  WindowOverlay();
  // While an advert plays the game gets no pointer at all.
  bool BlocksGame(World& world) const;
  // A press at picture pixels (origin top left, y down); true when the overlay took it:
  // anything while an advert plays (its close button closes it), anywhere on the consent
  // notice (its OK gives consent, its refuse button refuses it).
  bool Press(World& world, Vec2 picturePixels, const WindowFrame& frame);
  void Draw(Renderer& renderer, World& world, const WindowFrame& frame);
  // The middle of the consent notice's OK in picture pixels (origin top left), while it is up.
  std::optional<Vec2> ConsentOk(World& world, const WindowFrame& frame) const;

  // What the consent notice and the video's title say, as last drawn.
  std::string_view consentText() const { return consent_.text(); }
  std::string_view videoTitle() const { return title_.text(); }

  // Layout in picture pixels, origin bottom left (as drawn).
  static Rect CloseButton(const WindowFrame& frame);
  static Rect ConsentButton(const WindowFrame& frame);
  static Rect RefuseButton(const WindowFrame& frame);
  static Rect ConsentPanel(const WindowFrame& frame);
  static Rect CrossPromoCard(const WindowFrame& frame);
  // The advert banner's strip along the bottom, where the game's buttons must not lie.
  static Rect BannerStrip(const WindowFrame& frame);

 private:
  bool consentShown(World& world) const;
  // Looks the words up again when the language has changed since they were last set.
  void Relabel(const Localization& localization);
  Text title_, countdown_, close_, banner_, consent_, ok_, refuse_, crossPromo_;
  int shownSeconds_ = -1;
  int labelledRevision_ = -1;
};
