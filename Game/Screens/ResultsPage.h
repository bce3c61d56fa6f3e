#pragma once

#include "Game/Screens/LeaderboardBase.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

// The page "Result" after a run: it banks the run (bests, coins, totals) once per run and lays out the page
// each time it shows, with the friends' best scores and the week's top runs when the player is signed in (the
// signed-out forms and their login otherwise). Offline, bests and totals are stored locally and the
// submissions wait for a sign-in from the page.

namespace KelnetClient
{
class KelnetRequest;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace System
{
template <class... A>
class Action;
}

namespace OrrinEngine
{
class Texture2D;
}
namespace UiToolkit
{
class UITexture;
}

namespace Game
{

class ShopBase;
class UI;

class ResultsPage : public LeaderboardBase<ResultsPage>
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
    void SubmitBests();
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
    // Signed in: the backend link is up and the player is logged in to the social network.
    static bool SignedIn();
    // The boards' signed-in or signed-out forms; signed in, the base asks for both boards.
    void ShowBoards(bool signedIn);
    // Logs in to the social network; once in, the run's scores are submitted again and the page redraws signed in.
    void ResultFacebookCallback();
    // The run's three scores submitted again after a sign-in; the first one's answer calls `redraw`.
    void ResubmitRun(System::Action<KelnetClient::KelnetRequest*>* redraw);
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
    // Keeps the run's action shot and shows it on the page; the page owns it from here.
    void ActionShotCalback(OrrinEngine::Texture2D* photo);
    // The hero posed for the results in front of the cutscene camera, at his character's mark.
    void PrepareCutsceneCharacter();
    void ChangeCharacter();
    // The video service plays the run's recording.
    void WatchReplayResults();
    // The share button: posts the action shot to the player's album.
    void ResultShareCallback();
    // Posts the action shot; after a failed post the player signs in again and it is tried once more.
    ScriptRuntime::Enumerator UploadFacebookPhotoAsync();
    // What the post ended with: the transport error, the response and whether an answer came.
    void PhotoUploadAnswered(System::String* error, System::String* response);
    void ResultsChallengeButtonPressed() {}
    void InvokeActionShot() {}
    bool ResultsFriendsDisplayFacebookLoginMessage() { return true; }

    ScriptRuntime::Ref<UiToolkit::UILabel> m_runScore;
    ScriptRuntime::Ref<UiToolkit::UILabel> m_runCoins;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* m_CharacterPosition = nullptr;
    // The cutscene camera's centre offset in the results scene.
    OrrinEngine::Vector2 m_CameraFocalPostion{-140.0f, 282.0f};
    ScriptRuntime::Ref<UiToolkit::UITexture> m_character;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_HighScoresSignedIn;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_HighScoresSignedOut;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TopRunSignedIn;
    ScriptRuntime::Ref<OrrinEngine::GameObject> m_TopRunSignedOut;
    // The run number of UI's counters that were banked last; 0 before any.
    int32_t m_BankedRun = 0;
    OrrinEngine::Texture2D* m_GrumPhoto = nullptr;
    // The post being waited for: its answer, and whether this post is already the retry after a sign-in.
    bool m_PhotoAnswered = false;
    bool m_PhotoRetried = false;
    System::String* m_PhotoError = nullptr;
    System::String* m_PhotoResponse = nullptr;
    // Shown for an ended run, from its OnEnable to its OnDisable.
    bool m_Shown = false;
    // The hero model's layer before the page staged him for the cutscene camera; -1 while he is not staged.
    int32_t m_HeroLayerBefore = -1;
};

}
