#pragma once

#include "Game/Screens/UIScreen.h"

#include <cstdint>

// The page "Result" after a run: it banks the run (bests, coins, totals) once per run and lays out the page
// each time it shows. Submitting to the leaderboards waits for a backend link, which the game does not make
// yet: offline, bests and totals are stored locally.

namespace KelnetClient
{
class KelnetRequest;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
class Texture2D;
}

namespace Game
{

class ShopBase;
class UI;

class ResultsPage : public UIScreen
{
    SCRIPT_CLASS(ResultsPage)
public:
    ResultsPage() {}

    static void OpenMenu();
    void HideMenu();
    void OnEnable();
    // Feeds the run into the challenge statistics and evaluates it, once per run.
    void AddChallengeStats();
    void OnDisable();
    // The end-of-run bookkeeping; a page shown again for the same run (after a store visit) does not bank it
    // twice.
    void ResultInitCallbackOld();
    void ResultInitCallbackUI();
    void StorePlayerStats();
    // The steps of the bookkeeping: the bests submitted (with the character's achievements on a new one), the
    // run's analytics, and the coins banked with the lifetime totals' achievements.
    void SubmitBests(UI* ui);
    void LogRun(UI* ui);
    void BankRun(UI* ui);
    // The character manager's current index; 0 (the first character) without one.
    static int32_t CharacterIndex();
    // Stores `value` under `key` when it beats what is there (0 when missing).
    static bool CheckBests(System::String* key, int32_t value);
    // Adds the backend's submission of `value` to the board named `key` to `requests`, reports it to the platform
    // board of that name, and answers CheckBests.
    static bool CheckBestsAndSubmitToServer(System::String* key, int32_t value,
                                            System::Collections::Generic::List<KelnetClient::KelnetRequest*>* requests);
    void ResultRestartCallback();
    void ResultExitCallback();
    // Tab 0 shows the friends' best scores' tab sprite, tab 1 the top runs'; any other tab changes neither.
    void ResultSetLeaderboardTab(int32_t tab);
    void SetTabHighScores() { ResultSetLeaderboardTab(0); }
    void SetTabTopRun() { ResultSetLeaderboardTab(1); }
    // The mini store and boosts over the results: the results scene stops drawing until the popup hides.
    void OpenShopPopup();
    void OpenBoostsPopup();
    void OnShopPopupClosed(ShopBase* shop);
    void OnBoostsPopupClosed(ShopBase* shop);
    // Keeps the run's action shot and shows it on the page.
    void ActionShotCalback(OrrinEngine::Texture2D* photo);
    void ResultsChallengeButtonPressed() {}
    void InvokeActionShot() {}
    bool ResultsFriendsDisplayFacebookLoginMessage() { return true; }

    // The run number of UI's counters that were banked last; 0 before any.
    int32_t m_BankedRun = 0;
    OrrinEngine::Texture2D* m_GrumPhoto = nullptr;
    // Shown for an ended run, from its OnEnable to its OnDisable.
    bool m_Shown = false;
};

}
