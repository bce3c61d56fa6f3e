/*
 * Stops the run behind the pause page, fills the page with mission progress and the daily word,
 * and answers its buttons. Enabling the page fixes the countdown's target, fills the missions and
 * then enters the pause through PauseMenuCallback; PauseMenuBackCallback undoes that and resumes.
 * The state to watch is the single back-button action held by GameFlow, which nearly every step
 * here replaces: on the page it asks whether to quit, during that question it confirms, and after
 * resuming it pauses again. Update only keeps the countdown current.
 */
#include "Game/Screens/PauseMenu.h"

#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

String* PauseMenuLocalised(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

String* PauseMenuFormat(const char* key, const std::string& argument)
{
    return String::Format(PauseMenuLocalised(key), reinterpret_cast<System::Object*>(String::New(argument)));
}

// The action is a template argument, so each use binds one member function at compile time.
// Setting it replaces the former back action; without a live game flow nothing happens.
template <auto Action>
void PauseMenuSetBackAction(PauseMenu* screen)
{
    if (GameFlow* game = GameFlow::Live())
        game->set_BackButtonFN(BackButtonDelegate::FromMember<Action, BackButtonDelegate>(screen));
}

// Binds to the UI rather than to the page, since the UI is what confirms the open question.
void PauseMenuSetBackActionToExitYes(UI* ui)
{
    GameFlow* game = GameFlow::Live();
    if (game && ui)
        game->set_BackButtonFN(BackButtonDelegate::FromMember<&UI::ConfirmMessageByBack, BackButtonDelegate>(ui));
}

// Gives null both when no child has the name and when the child lacks the component, so callers
// test the result. The parent itself must exist.
template <class T>
T* PauseMenuChild(OrrinEngine::Component* parent, const char* name)
{
    Ref<OrrinEngine::Transform> child =
        Transform_FindInChildren::FindInChildren(parent->get_transform().Get(), String::New(name));
    return child.Get() ? child->GetComponent<T>().Get() : nullptr;
}
}

// Only shows the panel; filling it and stopping the run are left to OnEnable.
void PauseMenu::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Pause">(), true);
}

// Only hides the panel. It neither resumes the run nor changes the back action;
// PauseMenuBackCallback does both.
void PauseMenu::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Pause">(), false);
}

bool PauseMenu::IsShowing()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return false;
    Ref<UiToolkit::UIPanel> panel = ui->GetPanel(Literal<"Pause">());
    // Asks for activity in the hierarchy, so a panel that is switched on under a parent that is
    // off counts as not showing.
    return ObjectAlive(panel.Get()) && panel->get_gameObject()->get_activeInHierarchy();
}

// The target time is set once per enabling. A page left open past midnight therefore stays at
// 00:00:00 until it is enabled again.
void PauseMenu::OnEnable()
{
    UIScreen::OnEnable();
    _targetTime = NextMidnight(KelnetClient::KelnetTime::get_UtcNow());
    SetupPauseMenu();
    if (LetterPickupManager* word = LetterPickupManager::get_Instance())
        word->SetupDailyChallengePauseMenu();
    // Comes last: it stops the run and writes the daily word's state after the letter manager has
    // set up its part.
    PauseMenuCallback();
}

// Rebuilding the date from year, month and day drops the time of day, and adding a day carries
// over month and year ends: 31 January 14:30 gives 1 February 00:00. Exactly midnight gives the
// midnight after it.
System::DateTime PauseMenu::NextMidnight(System::DateTime now)
{
    return System::DateTime(now.get_Year(), now.get_Month(), now.get_Day()).Add(System::TimeSpan::FromDays(1.0));
}

// Fractions of a second are cut off. With 9 h 29 min 5.8 s left, the ticks give 34145 whole
// seconds: 34145 / 3600 is 9, 569 minutes modulo 60 is 29, and 5 seconds remain, so the text is
// 09:29:05.
String* PauseMenu::CountdownText(System::DateTime target, System::DateTime now)
{
    int64_t seconds = target.Subtract(now).get_Ticks() / System::TimeSpan::TicksPerSecond;
    // A target already passed shows zeros instead of negative parts.
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // The hours wrap at 24, so a span of exactly one day reads 00:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(seconds / 3600 % 24), int(seconds / 60 % 60),
                  int(seconds % 60));
    return String::New(text);
}

// Reads the clock anew each time instead of counting down frame time, so the paused run does not
// hold up the timer.
void PauseMenu::Update()
{
    if (!ObjectAlive(m_dailyTimer))
        return;
    String* remaining = CountdownText(_targetTime, KelnetClient::KelnetTime::get_UtcNow());
    m_dailyTimer->set_text(
        String::Format(PauseMenuLocalised("DailyChallenge_TimeVar"), reinterpret_cast<System::Object*>(remaining)));
}

// Reached in two ways: from OnEnable, and from the back button once the run has been resumed. In
// the second case the page is hidden, which is why it shows the Pause panel itself.
void PauseMenu::PauseMenuCallback()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    ui->GetBlurredBackground();
    Vorrel::Log(Literal<"[AdvertTest] Pause menu Enter">());
    ui->DisplayPanel(Literal<"Resume">(), false);
    ui->DisplayPanel(Literal<"Crack">(), false);
    ui->DisplayPanel(Literal<"HUDEndless">(), false);
    ui->DisplayPanel(Literal<"Pause">(), true);
    // Back on the pause page asks about quitting; it does not resume.
    PauseMenuSetBackAction<&PauseMenu::PauseMenuExitCallback>(this);
    ui->Pause();
    ShowDailyWordState();
}

void PauseMenu::ShowDailyWordState()
{
    // Without the letter pickups no word is open: the page says there is none today.
    LetterPickupManager* word = LetterPickupManager::get_Instance();
    const bool heroWord = word && word->GrumChallengeActive();
    Ref<UiToolkit::UILabel> timer = GetLabel(Literal<"ManagedLabel PauseDCTimer">());
    if (ObjectAlive(timer.Get()))
        timer->get_gameObject()->SetActive(!heroWord);
    // The order of the cases matters: an active hero challenge wins over an available word, and
    // only when neither holds is the word called unavailable.
    const char* state = heroWord ? "DailyChallenge_GrumComplete"
                        : word && word->get_WordAvailable() ? "DailyChallenge_Complete1"
                                                            : "DailyChallengeUnavailable";
    if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel PauseDailyWordComplete">());
        ObjectAlive(label.Get()))
        label->set_text(PauseMenuLocalised(state));
    if (Ref<UiToolkit::UILabel> heading = GetLabel(Literal<"ManagedLabel PauseDCComplete">());
        ObjectAlive(heading.Get()))
        heading->set_text(PauseMenuLocalised(heroWord ? "DailyChallenge_CollectLetters" : "DailyChallenge_Title"));
    // One flag drives both objects in opposite ways, so the active and the complete part never
    // show together.
    const bool active = word && word->get_WordActive();
    if (ObjectAlive(m_dailyChallengeActive))
        m_dailyChallengeActive->SetActive(active);
    if (ObjectAlive(m_dailyChallengeComplete))
        m_dailyChallengeComplete->SetActive(!active);
}

// The counterpart of PauseMenuCallback. Of the panels hidden there, only the HUD is brought back.
void PauseMenu::PauseMenuBackCallback()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    Vorrel::Log(Literal<"[AdvertTest] Pause menu Exit">());
    ui->DisplayPanel(Literal<"HUDEndless">(), true);
    ui->DisplayPanel(Literal<"Pause">(), false);
    // From here the back button pauses the run again.
    PauseMenuSetBackAction<&PauseMenu::PauseMenuCallback>(this);
    ui->Unpause();
}

// The question leaves the back action as it is, so the answer no has nothing to restore and gets a
// null action.
void PauseMenu::PauseMenuRestartCallback()
{
    // The lambda captures a reference instead of the page, so the answer does not depend on this
    // page.
    Ref<UI> ui = get_UiInstance();
    Message::DisplayYesNoMessage(PauseMenuLocalised("Restart"), PauseMenuLocalised("RestartMessage"),
                                 System::Action<>::FromLambda([ui] {
                                     if (ui.Get())
                                         ui->PauseMenuRestartYesCallback();
                                 }),
                                 nullptr);
}

// Yes goes to the UI; no stays on the page and only has to restore the back action replaced at the
// end of this method.
void PauseMenu::PauseMenuExitCallback()
{
    Ref<UI> ui = get_UiInstance();
    Ref<PauseMenu> self = this;
    Message::DisplayYesNoMessage(PauseMenuLocalised("Quit"), PauseMenuLocalised("QuitMessage"),
                                 System::Action<>::FromLambda([ui] {
                                     if (ui.Get())
                                         ui->PauseMenuExitYesCallback();
                                 }),
                                 System::Action<>::FromLambda([self] {
                                     // Without this, a back press after answering no would still
                                     // go to the UI's confirmation instead of asking again.
                                     PauseMenuSetBackAction<&PauseMenu::PauseMenuExitCallback>(self.Get());
                                 }));
    // A second back press while the question shows confirms it.
    PauseMenuSetBackActionToExitYes(ui.Get());
}

void PauseMenu::PauseMenuSettingsCallback()
{
    DisplayPanel(Literal<"Settings">(), true);
}

// Copies what the bars need into plain lines first, so FillMissionBars works from numbers and
// texts without asking the mission manager. The lines live only for this call, so their pointer
// must not be kept.
void PauseMenu::SetupPauseMenu()
{
    MissionManager* manager = MissionManager::get_Instance();
    ScriptRuntime::ArrayOf<Mission*>* active = manager ? manager->GetActiveMissions() : nullptr;
    std::vector<MissionLine> lines;
    for (int32_t i = 0; active && i < active->get_Length(); ++i)
    {
        Mission* mission = (*active)[i];
        // A null mission leaves no gap: the next one moves up into its bar.
        if (!mission)
            continue;
        const int32_t remain = mission->GetRemain(true);
        lines.push_back(MissionLine{mission->m_param1, remain, mission->m_missionType == EMissionType::k_grindCombo,
                                    mission->IsComplete(), mission->GetMissionText()});
    }
    GrumHero* hero = GrumHero::Live();
    // Missing managers turn into zeros. Without a mission manager there are no lines and the bars
    // keep their state; without a hero the maximum is 0 and the multiplier label is emptied.
    FillMissionBars(lines.data(), int32_t(lines.size()), manager ? manager->get_missionIndex() : 0,
                    hero ? hero->get_MaxScoreMultiplier() : 0);
}

// Fills as many bars as there are both widgets and missions, then the totals. The result is the
// overall share before the total bar has had any effect on it.
float PauseMenu::FillMissionBars(const MissionLine* missions, int32_t count, int32_t missionIndex, int32_t maxMultiplier)
{
    float sum = 0.0f;
    const int32_t bars = m_missionBars ? m_missionBars->get_Length() : 0;
    for (int32_t i = 0; i < bars && i < count; ++i)
    {
        const MissionLine& mission = missions[i];
        // Progress is what no longer remains: a target of 20 with 5 remaining gives 15 done and a
        // share of 0.75. A target of 0 gives a share of 0 instead of dividing by zero.
        const int32_t done = mission.target - mission.remain;
        const float share = mission.target != 0 ? float(done) / float(mission.target) : 0.0f;
        UiToolkit::UIProgressBar* bar = (*m_missionBars)[i];
        // A bar that is gone is left out of the sum as well, so its mission adds nothing to the
        // overall share.
        if (!ObjectAlive(bar))
            continue;
        bar->set_value(share);
        // True exactly when nothing remains. Colour and text follow this, while the tick below
        // follows the mission's own complete flag.
        const bool finished = done == mission.target;
        if (UiToolkit::UISprite* tint = PauseMenuChild<UiToolkit::UISprite>(bar, "ProgressBar"); ObjectAlive(tint))
            tint->set_color(finished ? m_missionCompleteColour : m_missionInProgressColour);
        if (UiToolkit::UILabel* name = PauseMenuChild<UiToolkit::UILabel>(bar, "Name"); ObjectAlive(name))
        {
            if (finished)
                name->set_text(mission.text);
            else
            {
                // An unfinished mission shows its text, a dash and the remaining number in one of
                // two wordings; a grind combo gets the "best" one.
                String* suffix = PauseMenuFormat(mission.grindCombo ? "Missions_Best" : "Missions_Left",
                                                 std::to_string(mission.remain));
                name->set_text(String::Format(Literal<"{0} - {1}">(), reinterpret_cast<System::Object*>(mission.text),
                                              reinterpret_cast<System::Object*>(suffix)));
            }
        }
        if (UiToolkit::UISprite* tick = PauseMenuChild<UiToolkit::UISprite>(bar, "Tick"); ObjectAlive(tick))
            tick->get_gameObject()->SetActive(mission.complete);
        sum += share;
    }
    // The index counts from zero and the label from one, so index 2 shows x3. Once the index
    // reaches the maximum the label is emptied.
    if (Ref<UiToolkit::UILabel> multiplier = GetLabel(Literal<"ManagedLabel PauseMultiplier">());
        ObjectAlive(multiplier.Get()))
        multiplier->set_text(missionIndex < maxMultiplier ? String::New("x" + std::to_string(missionIndex + 1))
                                                          : Literal<"">());
    // The divisor is fixed, not the number of missions: shares of 1, 0.5 and 0 give 0.5, and two
    // finished missions alone give about 0.67.
    const float overall = sum / 3.0f;
    float shown = overall;
    if (UiToolkit::UIProgressBar* total = PauseMenuChild<UiToolkit::UIProgressBar>(this, "ProgressBG");
        ObjectAlive(total))
    {
        total->set_value(overall);
        // Reads the value back, so the percentage below agrees with what the bar reports, should
        // it have adjusted the number.
        shown = total->get_value();
    }
    // The percentage is cut, not rounded: a share of 0.667 shows 66.
    if (Ref<UiToolkit::UILabel> percent = GetLabel(Literal<"ManagedLabel PausePercentComplete">());
        ObjectAlive(percent.Get()))
        percent->set_text(PauseMenuFormat("Missions_DonePercent", std::to_string(int32_t(shown * 100.0f))));
    return overall;
}

}

SCRIPT_DEFINE_CLASS(Game::PauseMenu, Game::UIScreen, "", "PauseMenu", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::PauseMenu;
    SCRIPT_FIELD(m_dailyChallengeActive);
    SCRIPT_FIELD(m_dailyChallengeComplete);
    SCRIPT_FIELD(m_missionInProgressColour);
    SCRIPT_FIELD(m_missionCompleteColour);
    SCRIPT_FIELD(m_missionBars);
    SCRIPT_FIELD(m_dailyTimer);
    // Not serialized, because OnEnable computes it anew each time.
    SCRIPT_FIELD(_targetTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    // Registered as an override because UIScreen has an OnEnable of its own, which this one calls
    // first.
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(PauseMenuCallback);
    SCRIPT_METHOD(PauseMenuBackCallback);
    SCRIPT_METHOD(PauseMenuRestartCallback);
    SCRIPT_METHOD(PauseMenuExitCallback);
    SCRIPT_METHOD(PauseMenuSettingsCallback);
    SCRIPT_METHOD(SetupPauseMenu);
}
