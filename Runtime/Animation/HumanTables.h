#pragma once

#include <cstdint>
#include <string>

// The humanoid body plan: 24 bones, 52 body muscles, five fingers of three phalanges with four muscles each.
// Callers keep the indices in range; nothing is checked.
namespace kinemo
{
struct Human;
struct Hand;

constexpr int kHumanBoneCount = 24;
constexpr int kHumanMuscleCount = 52;
constexpr int kFingerCount = 5;
constexpr int kPhalanxCount = 3;
constexpr int kFingerMuscleCount = 4;
constexpr int kHandBoneCount = kFingerCount * kPhalanxCount;

const char* HumanBoneName(int bone);
const char* MuscleName(int muscle);
const char* FingerName(int finger);
const char* PhalanxName(int phalanx);
const char* FingerMuscleName(int muscle);

// Per human bone, the body muscle on its x (twist), y and z axes; -1 where the axis has none.
extern const int8_t kBoneMuscleAxes[kHumanBoneCount][3];
// Per phalanx, the finger muscle on its x, y and z axes; -1 where the axis has none.
extern const int8_t kPhalanxMuscleAxes[kPhalanxCount][3];
extern const float kDefaultBoneMass[kHumanBoneCount];

// The positions of a clip's muscle curves: motion (0..6), body root (7..13), the four goals (14..41), the body
// muscles (42..93) and each hand's fingers (94..113, 114..133).
constexpr int MuscleCurveCount = 134;
// The attribute name of a muscle curve position ("MotionT.x", "LeftFootQ.w", "Spine Front-Back",
// "LeftHand.Index.1 Stretched"); -1 from the lookup for a name that is not one.
std::string MuscleCurveName(int position);
int FindMuscleCurvePosition(const std::string& attribute);

void InitHuman(Human& human);
void InitHand(Hand& hand);
} // namespace kinemo
