// The runner's part of the game scene: the steering managers, the effect pools, the pools of
// bursts for breakables, the physical ball, the squad with the runner and the timing bar, the
// camera target and the camera rig, the run state with its trace sampler, the fail screen and
// the results, and the layouts of the run's screens with the HUD and feedback logic on them
// (when the screens exist).
// Built after the level flow, so the screens and the sound are there.
#pragma once

class GameObject;
class GameResults;
class IngameFail;
class IngameLogic;
class Transform;
class World;

void BuildRunnerObjects(World& w);
// The touchdown's timing bar under the squad root (PowerLineBar.cpp).
void BuildPowerLine(World& w, Transform& squad);
// "Particles": the ParticleManager and its eight effect pools (ParticlePools.cpp).
void BuildParticlePools(World& w);
// "Breaks": the BreakManager and its pools of bursts, one per breakable kind (BreakPools.cpp).
void BuildBreakPools(World& w);
// Hearts, keys and fire points, top left; the icons are handed to logic.
void LayoutIngameHUD(World& w, GameObject& screen, IngameLogic& logic);
// The GameHUD (level label, progress bar) and GameCurrency (coins, gems) screens and their
// GameHUD (ScreenGameHUD.cpp).
void LayoutGameHUD(World& w, GameObject& hudScreen, GameObject& currencyScreen);
// The feedback screens and their logic (ScreenIngameFeedback.cpp): the flying icons, whose
// slots are the IngameHUD's key and fire-point icons; the fire-rush bar; the popup word; the
// start hint.
void LayoutIngameCollections(World& w, GameObject& screen, const IngameLogic& slots);
void LayoutIngameFireRush(World& w, GameObject& screen);
void LayoutIngamePerfect(World& w, GameObject& screen);
// The tap prompt of a player's first finishes, on the same screen.
void LayoutTapHint(World& w, GameObject& screen);
void LayoutHelp(World& w, GameObject& screen);
// The fail panel: knock-down message, refill banner and hearts, offer and skip buttons.
void LayoutIngameStars(World& w, GameObject& screen, IngameFail& fail);
// The results panel: banner, hearts turning into stars, reward counter, multiplier badge, the
// offer with its highlight and the next button.
void LayoutGameResults(World& w, GameObject& screen, GameResults& results);
