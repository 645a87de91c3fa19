/*
 * Writes sky colours, fog limits and the road look into shared materials, and remembers the last
 * colours and fog so that a material adopted later gets the same values. Fog is left alone until
 * SetFog has run once. After that, a change of level skin and each adoption write it again,
 * because the chase flag that sets the side width is read at the moment of writing.
 */
#include "presentation/ShaderManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "state/GameData.h"

ShaderManager* ShaderManager::Instance = nullptr;

namespace {

void WriteFog(Material& m, int value, bool chase) {
  const int side = chase ? ShaderManager::FogSideChase : ShaderManager::FogSideNormal;
  // A value of 200 gives a fog that starts at 150 and is full at 200.
  m.SetInt("_FogStart", value - ShaderManager::FogDepth);
  m.SetInt("_FogEnd", value);
  m.SetInt("_FogMin", -side);
  m.SetInt("_FogMax", side);
}

bool Chase() { return GameData::data && GameData::data->ChaseMode; }

}  // namespace

void ShaderManager::Awake() {
  world().RegisterSlot(Instance, this);
  UpdateColors(Vec4(0.f, 0.f, 0.f, 1.f), Vec4(0.f, 0.f, 0.f, 1.f));
}

void ShaderManager::UpdateColors(const Vec4& colorTop, const Vec4& colorBottom) {
  colorTop_ = colorTop;
  colorBottom_ = colorBottom;
  for (const auto& m : materials) {
    m->SetColor("_Color2", colorTop);
    m->SetColor("_Color1", colorBottom);
  }
}

void ShaderManager::SetFog(int value) {
  fog_ = value;
  fogSet_ = true;
  const bool chase = Chase();
  for (const auto& m : materials) WriteFog(*m, value, chase);
}

void ShaderManager::UpdateLevelSkin(int skinID) {
  // The chase texture has index 12, so at least 13 road textures are needed, even for a level that
  // isn't a chase. On failure nothing is written and the previous look stays.
  if (skinID < 0 || size_t(skinID) >= clr_fogs.size() || tex_mainroads.size() <= size_t(ChaseRoad)) {
    Log::Warning("no road look for country %d", skinID);
    return;
  }
  const Vec4& fog = clr_fogs[size_t(skinID)];
  if (mat_mainroad) {
    if (Chase()) {
      mat_mainroad->SetTexture("_MainTex", tex_mainroads[ChaseRoad]);
      // A chase road is tinted with the country's fog colour, while the other roads share one
      // grey.
      mat_mainroad->SetColor("_UpColor", fog);
    } else {
      mat_mainroad->SetTexture("_MainTex", tex_mainroads[size_t(skinID)]);
      mat_mainroad->SetColor("_UpColor", RoadUpColor);
    }
  }
  if (mat_fog) mat_fog->SetColor("_UpColor", fog);
  // The sideways fog band is wider on chase levels: rewrite it for the level being loaded.
  if (fogSet_) SetFog(fog_);
}

void ShaderManager::Adopt(const std::shared_ptr<Material>& material) {
  // A use count of 1 means this list is the last holder, so the level that built the material has
  // let it go. Sweeping here keeps the list from growing with each level.
  materials.erase(std::remove_if(materials.begin(), materials.end(),
                                 [](const std::shared_ptr<Material>& m) { return m.use_count() == 1; }),
                  materials.end());
  materials.push_back(material);
  material->SetColor("_Color2", colorTop_);
  material->SetColor("_Color1", colorBottom_);
  // Before the first SetFog there is no value to hand on; the material then gets its fog from that
  // call, being in the list by then.
  if (fogSet_) WriteFog(*material, fog_, Chase());
}
