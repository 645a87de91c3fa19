// The skin screen and the shared catalogue of looks.
//
// The screen (SkinTypes, with the tab screens SkinBody and SkinBall): two tabs, each a
// scrolling grid of skin cases whose position in the grid is the skin id; the menu runner
// wears the selected or previewed skins and the camera turns to the body or the ball with the
// tab. At most one case is selected (active_case). The tab shown last and each tab's scroll
// position are saved in the game record.
//
// The catalogue (SkinCatalogue): this screen owns it and fills it on initialisation, with the
// prize rules that pick a still-locked skin as a random prize.
//
// Initialisation collects the cases of both grids (they are built before this component, so
// theirs ran first) and prepares each with its kind and id.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "presentation/SkinCatalogue.h"

class Animator;
class GameObject;
class Image;
class ScrollView;
class SkinCase;
class Text;
class UIRect;

class SkinsMenu : public SkinCatalogue {
 public:
  static SkinsMenu* Instance;
  static constexpr const char* SkinUnlockPlacement = "rewardedSkinUnlock";
  // Heights of the layout rectangles under the banner's place while the banner is hidden.
  static constexpr std::array<float, 3> BannerOffsetHeights{256.f, 5120.f, 2120.f};

  // Screen parts.
  GameObject* obj_skin_body = nullptr;
  GameObject* obj_skin_ball = nullptr;
  ScrollView* scroll_body = nullptr;  // found under the grids on initialisation
  ScrollView* scroll_ball = nullptr;
  std::array<std::vector<SkinCase*>, 2> skinCase;
  std::array<Animator*, 2> anim_types{};
  std::array<Image*, 2> img_but_types{};  // taken from the tab buttons' objects
  std::array<SpriteLook, 2> spr_but_types;  // [0] the selected tab, [1] the other
  std::array<UIRect*, 2> rect_no_coins{};
  std::array<Animator*, 2> anim_no_coins{};  // wired to the bubbles on initialisation
  std::array<Text*, 2> text_no_coins{};
  Text* text_locked = nullptr;
  std::array<UIRect*, 3> rect_banner_offset{};
  bool isBodyShow = false;
  bool isBallShow = false;
  std::array<int, 2> active_case{-1, 0};

  void Awake() override;

  void ShowSkins();
  void CloseSkins();
  void SelectType(int typeID);
  void ShowCurrentSkin();
  void HideCurrentSkin();
  void UpdateCases(int case_type);
  void DeselectPrevCase();
  void SetupActiveCase(int type, int id);
  void ResetActiveCase();
  void ShowNoCoins(Vec2 pos, std::string_view value);
  void ShowLocked(bool value);

  // Prize rules. A skin may be a random prize when it is locked, sold for coins and not the
  // one the pending reward gift promises.
  bool VerifySkinID(int type, int id) const;
  bool IsItRewardSkin(int type, int id) const;
  // A random qualifying id of the kind; failing the draw, the lowest one; -1 when none.
  int GetLockedSkin(int skinType);

  // The catalogue's models and materials, from the procedural look of every kit.
  void FillCatalogue();

  EZ_OPS(SkinsMenu, EZ_OP(ShowSkins), EZ_OP(CloseSkins))
};
