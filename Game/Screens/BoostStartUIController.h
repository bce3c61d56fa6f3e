#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIPanel;
class UITable;
}

// The start-boost offer of the run's HUD: for a few seconds after a run begins the player may fire a start boost
// from the boosts bought in the store, or, with none left, by watching a video; up to three boosts chain in one
// run, and one score boost may be used once per run.

namespace Game
{

enum class GameControllerState : int32_t;

#define GRUM_ENUM_PanelState(ENTRY) \
    ENTRY(Inactive, 0) \
    ENTRY(Active, 1) \
    ENTRY(Boosting, 2)
enum class PanelState : int32_t
{
    GRUM_ENUM_PanelState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PanelState);

class BoostStartUIController : public SingletonScriptBehaviour<BoostStartUIController>
{
    SCRIPT_CLASS(BoostStartUIController)
public:
    BoostStartUIController() {}

    void Awake();
    void OnDestroy();
    void Update();
    void SetState(PanelState state);
    void OnGameStateChanged(GameControllerState previous, GameControllerState next);
    void OnButtonBoostInventory();
    void ActivateScoreBoost();
    void OnButtonBoostVideo();
    // The run's start cues, bound to the offer's buttons so that only the player's tap fires them: the first
    // spends a boost from the stock or, with none, starts a video; the second starts a video.
    void IntroCutsceneBoost1Callback();
    void IntroCutsceneBoost2Callback();
    // The ad layer's answer: true when the video was not watched to its end (closed early, failed, none to show);
    // false, the video watched, alone grants the boost. The run goes on a frame later either way.
    void OnVideoWatched(bool skipped);
    void TriggerBoost();
    void UpdateStartBoostPanelGauge();
    // A video may be offered: the device is online, none was watched in this run and the ad layer has one.
    bool VideoAvailable();
    bool IntroVideoAvailable();

    static constexpr float kSelectableSeconds = 5.0f;
    static constexpr int32_t kMaxBoostsPerRun = 3;
    static constexpr int32_t kScoreBoostMultiplier = 5;

    float repeatMinTimeLeft = 2.0f;
    UiToolkit::UITable* m_tableLayout = nullptr;
    OrrinEngine::GameObject* m_StartBoostPanel = nullptr;
    UiToolkit::UIPanel* m_StartBoostPanelGauge = nullptr;
    OrrinEngine::GameObject* m_ScoreBoost = nullptr;
    PanelState panelState = PanelState::Inactive;
    float m_SelectabilityCountdown = 0.0f;
    int32_t m_BoostsUsedThisRun = 0;
    int32_t m_ScoreBoostsUsedThisRun = 0;
    bool m_WatchedVideoThisRun = false;
    int32_t m_BoostInventory = 0;
    int32_t m_ScoreBoostInventory = 0;
    bool m_UnpauseNextFrame = false;

    bool m_Subscribed = false;
    // A video was asked for in this run, watched or not: the intro's cues ask once.
    bool m_VideoAskedThisRun = false;

private:
    void HideAll();
    void Reposition();
};

}
