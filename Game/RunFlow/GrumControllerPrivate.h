#pragma once

#include "Game/RunFlow/GrumClips.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumPickups.h"

#include <cstdint>
#include <string>

// What only the hero's own files share.

namespace Game
{

// How far past the last respawn point a respawn still counts, in unscaled metres.
constexpr float kMaxRespawnDistanceUnscaled = 200.0f;
constexpr float kTutorialRollLeadSeconds = 0.15f;
// How long the fatal hit's knock plays before the cover.
constexpr float kCrashReactionSeconds = 0.5f;
// Lanes stand 3 m apart: nearer than this sideways is the same lane.
constexpr float kTutorialSameLaneMetres = 1.5f;
// How far past a tutorial retry's obstacle the retry ends (metres).
constexpr float kTutorialRetryPast = 5.0f;
constexpr float kGrumGravity = 9.8f;
// Obstacles (8, 11) and the track (10): what the hero can stand on.
constexpr int32_t kRideableLayerMask = 3328;
constexpr int32_t kTrackLayer = 10;
constexpr int32_t kCollisionLayerMask = 0x24D00;
constexpr int32_t kRangeActivatorLayerMask = 0x18000;

// The frame's step the hero moves by.
float FrameTime();
// An angle in degrees brought into [-180, 180].
float WrapAngle(float angle);
// From a towards b at rate per second of real time since startTime, b once there.
float TimeLerp(float a, float b, float startTime, float rate);

// The step, in seconds, of the jump arcs the track is laid out by; 0 without a sample rate.
float JumpCurveSampleTimestep(const GrumController& hero);

// The theme a cutscene is set in: the context's second name, none with fewer than two.
System::String* CutsceneTheme(Context* context);

// His clips under his current set.
GrumClips ClipsOf(const GrumController& hero);

// The hero's lane tuning fields, as the lane record takes them.
GrumLaneTuning LaneTuningOf(const GrumController& hero);

// Whether a trigger object's name ends with the word ("Left", "Enter", ...).
bool NameEndsWith(const std::string& name, const char* word);

// One more obstacle of a kind cleared: the player's count of them ("Stat_..."), reported as the achievement's
// progress.
void CountObstacleAchievement(const char* stat, const char* achievement);

// Shows or hides a front-end panel by name; nothing without a front end.
void ShowRunPanel(System::String* name, bool show);

// The hero's root, where the scene gives none: his own transform.
OrrinEngine::Transform* RootOf(GrumController& hero);

}
