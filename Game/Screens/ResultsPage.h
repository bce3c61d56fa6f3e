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

namespace Game
{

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
    void OnDisable() {}
    // The end-of-run bookkeeping; a page shown again for the same run (after a store visit) does not bank it
    // twice.
    void ResultInitCallbackOld();
    void ResultInitCallbackUI();
    void StorePlayerStats();
    // Stores `value` under `key` when it beats what is there (0 when missing).
    static bool CheckBests(System::String* key, int32_t value);
    // Adds the backend's submission of `value` to the board named `key` to `requests`, reports it to the platform
    // board of that name, and answers CheckBests.
    static bool CheckBestsAndSubmitToServer(System::String* key, int32_t value,
                                            System::Collections::Generic::List<KelnetClient::KelnetRequest*>* requests);
    void ResultRestartCallback();
    void ResultExitCallback();

    // The run number of UI's counters that were banked last; 0 before any.
    int32_t m_BankedRun = 0;
};

}
