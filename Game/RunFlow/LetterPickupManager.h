#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace UiToolkit
{
class UILabel;
}
namespace KelnetClient
{
class KelnetRequest;
namespace GrumRally2::DailyChallenge
{
class DailyChallengeResponse;
}
}

// The daily word: letters collected on the track one after the other, the streak of completed days and the
// day's reward. Until the hero is unlocked the word is always "GRUM", and completing it unlocks him.

namespace Game
{

class DailyBonusRewards;

class LetterPickupManager : public SingletonScriptBehaviour<LetterPickupManager>
{
    SCRIPT_CLASS(LetterPickupManager)
public:
    using DailyChallengeResponse = KelnetClient::GrumRally2::DailyChallenge::DailyChallengeResponse;

    static constexpr const char* kUnlockedGrum = "UnlockedGrum";
    static constexpr const char* kActiveDailyChallenge = "ActiveDailyChallenge";
    static constexpr const char* kLetterPickupDay = "LetterPickupDay";
    static constexpr const char* kLetterPickupProgress = "LetterPickupProgress";
    static constexpr const char* kCurrentIndex = "DailyChallenge_CurrentIndex";
    static constexpr const char* kDailyChallengeComplete = "DailyChallengeComplete";
    static constexpr const char* kHeroWord = "GRUM";

    LetterPickupManager() {}

    void Start();
    void GetWordFromServer();
    void LetterCollected();
    System::String* WordToHUD(System::String* word);
    void SetupDailyChallengePauseMenu();
    bool GrumChallengeActive();
    void OnApplicationPause(bool) {}

    bool get_WordAvailable() { return m_wordReady; }
    bool get_WordActive();
    bool get_TodayComplete() { return !get_WordActive() && m_wordReady; }
    int32_t get_DailyChallengeDaysCompleted() { return DailyChallengeIndex + (get_TodayComplete() ? 1 : 0); }
    int32_t get_DailyChallengeIndexSafe();
    System::String* get_CurrentWord() { return m_currentWord; }
    void set_CurrentWord(System::String* word) { m_currentWord = word; }
    char16_t GetCurrentLetter();

    // A word the letter models can spell: one or more letters A to Z, either case.
    static bool IsSpellable(System::String* word);
    // Takes the backend's answer to the day's request (null when there was none, or with the request's error).
    void OnDailyChallengeAnswer(KelnetClient::KelnetRequest* done);

    bool m_wordReady = false;
    // A request for the day's word is out and not answered yet.
    bool m_wordRequested = false;
    int32_t m_letterProgress = 0;
    UiToolkit::UILabel* m_frontendText = nullptr;
    UiToolkit::UILabel* m_menuTimer = nullptr;
    int32_t DailyChallengeIndex = 0;
    System::String* m_currentWord = nullptr;

private:
    void ShowWord(System::String* word);
    void LimitLetterPickups();
    void StartDay(DailyChallengeResponse* response);
    // The day's reward, granted; null when the reward table has none.
    DailyBonusRewards* GrantDailyReward();
    void UnlockHero();
    DailyChallengeResponse* CachedResponse();
};

}
