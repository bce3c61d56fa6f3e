#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}

// The run's HUD on the panel "HUDEndless": score, coins, distance, the score multiplier (counted up over 3 s when
// it rises) and the grind combo panel, whose total counts up over 0.5 s as rail scores land. The score
// carriers that fly rail scores to the total are a seam: a landed score arrives through QueueGrindScore or
// QueueSpotScore, and without carriers the plain score shows.

namespace Game
{

class TimedScoreUpdate;

class HUDEndlessPage : public UIScreen
{
    SCRIPT_CLASS(HUDEndlessPage)
public:
    HUDEndlessPage() {}

    static void OpenMenu();
    static void HideMenu();
    void Start();
    void OnEnable();
    void Update();

    void GrindComboStart();
    // 1 shows the grind word in the last label; from 2 each step takes the next label in turn, and every fifth
    // brings a cool word.
    void GrindComboMultiplier(int32_t multiplier);
    void GrindComboEnd(bool failed);
    void GrindSuccessAnimEnd();
    void GrindFailAnimEnd();
    void QueueGrindScore(int32_t score);
    void QueueSpotScore(int32_t score);
    // Without score carriers the points land at once as a spot score.
    void SpawnSubScore(int32_t points) { QueueSpotScore(points); }
    void AddToScoreMultiplier(int32_t amount);
    void EndGame();

    static constexpr int32_t kGrindAnimIn = 0;
    static constexpr int32_t kGrindAnimOut = 1;
    static constexpr int32_t kGrindAnimOutFail = 2;
    static constexpr int32_t kGrindMultiplierPulse = 5;
    static constexpr int32_t kGrindScorePulse = 6;

    OrrinEngine::GameObject* m_grindPanel = nullptr;
    OrrinEngine::GameObject* m_tokenHUDRef = nullptr;
    System::String* m_grindMultiplierValue = nullptr;
    TimedScoreUpdate* _grindScoreUpdater = nullptr;
    TimedScoreUpdate* _scoreMultiplierUpdater = nullptr;
    int32_t randLast = -1;

private:
    void GrindComboReset();
    void EnsureCounters();
    void ShowComboLabel(int32_t index, System::String* text, OrrinEngine::Color colour);
    void SetLabel(const char* name, System::String* text);
    int32_t CurrentScoreMultiplier();
};

}
