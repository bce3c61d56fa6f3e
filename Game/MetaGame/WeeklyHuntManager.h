#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UILabel;
}

// The weekly hunt: three consecutive weeks from a start date, each with a token target and a prize. The week's
// counter stops at its target; reaching it earns the week's prize, granted on the prize page after the run. The
// counters and the earned prize are kept in the player's settings.

namespace Game
{

class DateTimeProperty;

class WeeklyHuntData : public System::Object
{
    SCRIPT_CLASS(WeeklyHuntData)
public:
    WeeklyHuntData();

    System::String* m_Id = nullptr;
    int32_t m_tokenQuantity = 20;
    System::String* m_atlasSprite = nullptr;
    OrrinEngine::GameObject* m_rewardModel = nullptr;
    int32_t m_rewardQuantity = 5;
};

class WeeklyHuntManager : public SingletonScriptBehaviour<WeeklyHuntManager>
{
    SCRIPT_CLASS(WeeklyHuntManager)
public:
    WeeklyHuntManager();

    void Start();
    void OnDestroy();
    // 1 to 3 within the hunt (and before it), 4 once it is over; by the game's local clock.
    int32_t GetCurrentWeek();
    // Always true: the track places no hunt tokens; the counters move only by the overlay's debug completion.
    bool IsComplete();
    // The getters of a week take 1 to 3, GetCounter an index 0 to 2; others raise IndexOutOfRangeException.
    int32_t GetTarget(int32_t week);
    System::String* GetPrizeImage(int32_t week);
    System::String* GetPrizeName(int32_t week);
    int32_t GetCounter(int32_t index);
    WeeklyHuntData* GetCurrentHuntPrize();
    void TokenCollected();
    void CollectPrize();
    bool get_WaitingToAwardPrize() { return _huntPrizeEarned; }
    bool get_MenuActive() { return m_MenuActive; }
    void set_MenuActive(bool value) { m_MenuActive = value; }
    void DebugCompleteWeeklyHunt();

    static constexpr int32_t kMaxWeeks = 3;
    DateTimeProperty* HuntStartDate = nullptr;
    int32_t WeeklyHuntDurationDays = 7;
    ScriptRuntime::ArrayOf<WeeklyHuntData*>* m_huntData = nullptr;
    int32_t _week = 1;
    ScriptRuntime::ArrayOf<int32_t>* _counter = nullptr;
    UiToolkit::UILabel* _hudCounterLabel = nullptr;
    bool _huntPrizeEarned = false;
    bool m_MenuActive = false;

private:
    WeeklyHuntData* Week(int32_t week);
    void ShowCounter();
    void ShowAndStoreCounter();
    void SetPrizeEarned(bool earned);

};

}
