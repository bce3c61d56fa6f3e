#pragma once

#include "Game/RunFlow/GrumController.h"

#include <cstdint>

// The hero's side of what he picks up and rides: the pickups' messages, the score multiplier, the tokens, the
// board and its parts, the boosts, the grind combo, the boss chase, the movement sound of his set, the scripted
// height curve and the theme change's fades. Each step takes the hero it acts on; the script reaches the ones it
// calls by his methods' names.

namespace Game
{

// A pool clip at full volume; nothing for a sound the data leaves out.
void PlaySound(AudioPoolClip* clip);

// What the pickups tell him, each kind's row in Game/RunFlow/PickupHeroHandlers.cpp: PickupCallback_<kind> with
// true at the start and false at the end of a timed power-up, PickupCollect_<kind> when one is taken.
void PickupCallback_ScoreMultiplier(GrumController& hero, bool on);
void PickupCallback_DoubleJump(GrumController& hero, bool on);
void PickupCallback_CoinJump(GrumController& hero, bool on);
void PickupCallback_Skateboard(GrumController& hero, bool on);
void PickupCallback_Rocket(GrumController& hero, bool on);
void PickupCallback_BoostStart(GrumController& hero, bool on);
void PickupCollect_Skateboard(GrumController& hero);
void PickupCollect_Gem(GrumController& hero);
void PickupCollect_MysteryBox(GrumController& hero);
void PickupCollect_Token(GrumController& hero);
// The daily word counts the letter.
void PickupCollect_LetterPickup(GrumController& hero);
// The current character's tokens; with check, the characters they now unlock.
void AddTokens(GrumController& hero, int32_t amount, bool check);

// The stored multiplier plus the run's boost, doubled under the score-multiplier pickup.
int32_t CurrentScoreMultiplier(GrumController& hero);
// The stored multiplier, read from "ScoreMultiplier" once (1 when it cannot be read).
int32_t StoredScoreMultiplier(GrumController& hero);
// Stores the value, at most his m_maxScoreMultiplier, and shows it; the value held already writes nothing.
void SetStoredScoreMultiplier(GrumController& hero, int32_t value);
// The HUD's multiplier label.
void ShowScoreMultiplier(GrumController& hero);

// The board's parts as the outfit puts them on; a missing part clears its transform.
void SetSkateboardRoot(GrumController& hero, OrrinEngine::GameObject* value);
void SetSkateboardObject(GrumController& hero, OrrinEngine::GameObject* value);
// Stops the new emitter; a missing or destroyed one clears the field.
void SetTrailEmitter(GrumController& hero, OrrinEngine::ParticleSystem* value);

// The board: asked for by the player, taken through the pickup manager (granted true: not counted as a use), and
// the hero's side of its start and end.
void SetSkateboardCallback(GrumController& hero);
void SetSkateboard(GrumController& hero, bool granted);
void SkateboardState(GrumController& hero, bool on, bool effects);
void PauseSkateboard(GrumController& hero, bool paused);
// The boosts fly the hero in the wingsuit: camera, layers, the board's and double jump's time paused.
void SetBoostState(GrumController& hero, eBoostState state);
// A rail of another grind group joins the combo.
void GrindCombo(GrumController& hero, System::String* group);
void GrindStateReset(GrumController& hero);
void PauseGrinding(GrumController& hero, bool paused);

// The boss chase a bump starts, for the chase's time under the outfit's and the board's powers.
void StartDizodiChase(GrumController& hero);
// The run's opening chase; the tutorial's lasts a second.
void StartIntroDizodiChase(GrumController& hero);

// The movement sound of his set, and the name of its cycle clip.
void MovementAudioChange(GrumController& hero, AudioPoolClip* clip);
void MovementAudioStop(GrumController& hero);
void SetMovementCycleName(GrumController& hero);
// The height follows the curve over the duration in the Animation state; done is called at its end.
void PlayAnimationCurve(GrumController& hero, OrrinEngine::AnimationCurve* curve, float duration,
                        GrumController::BasicCallback* done);
void PlayAnimationCurve_ThemeExitBoss(GrumController& hero, GrumController::BasicCallback* done);
void PlayAnimationCurve_BossIntro(GrumController& hero);
// Theme changes: the screen fades over to a colour and back, reached by name after a delay.
void FadeDelayBlack(GrumController& hero);
void FadeDelayWhite(GrumController& hero);
void OnThemeChangeComplete(GrumController& hero);

}
