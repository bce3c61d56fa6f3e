/*
 * Carries the run flow's calls across to the screens. Where a call needs the live controller, HUD
 * page or recorder, that object is looked up at the moment of the call; if it is absent, the call
 * does nothing or returns a fallback, so no screen pointer is held between calls. Plain integers
 * and base-class pointers cross the interface and are turned into screen enums and page types
 * here. RunFrontEndSource hands out the one shared object while a controller exists and null when
 * there is none.
 */
#include "Game/Screens/ScreenFaces.h"

#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/AspectControl.h"
#include "Game/Screens/GrumVideoRecorder.h"
#include "Game/Screens/HUDEndlessPage.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Screen.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
// The swipe a tutorial hint asks for, as the HUD's arrow turns (1 up, 3 left, 5 down, 7 right), or 0 for a hint
// that asks for no single direction.
int32_t HintSwipe(String* name)
{
    // A null name skips the conversion and matches neither hint, so it ends in 0 like a name that
    // is not listed.
    const std::string hint = name ? ScriptRuntime::ToUtf8(name) : std::string();
    if (hint == "Tutorial_Jump")
        return 1;
    if (hint == "Tutorial_Roll")
        return 5;
    // Zero doubles as false for TutorialDisplay, which then skips NextTrick; Tutorial_Roll gives 5
    // and is passed on.
    return 0;
}

// A member of the HUD page or of the flow controller, called when there is one.
template <auto Member, class... Arguments>
void OnHud(Arguments... arguments)
{
    if (Game::HUDEndlessPage* hud = Game::HUDEndlessPage::Find())
        (hud->*Member)(arguments...);
}
// The member's return value is dropped, which lets DisplayPanel be forwarded although it returns a
// panel. A pointer to member carries no default arguments, so calls that add an argument of their
// own, such as FadeScreen, are written out by hand.
template <auto Member, class... Arguments>
void OnUi(Arguments... arguments)
{
    if (UI* ui = UI::get_Instance())
        (ui->*Member)(arguments...);
}

// The front end the run flow talks to: the flow controller and its HUD page. It answers while the controller
// holds its slot; each call still finds its page, which may come and go within the controller's life.
class UIRunFrontEnd final : public RunFrontEnd
{
public:
    void BeginGame() override { OnUi<&UI::BeginGame>(); }
    void LoadingProgress(float progress) override { OnUi<&UI::LoadingProgressCallback>(progress); }
    void LoadingEnd() override { OnUi<&UI::LoadingEndCallback>(); }
    // This method hides the page class of the same name inside the class, so the type has to be
    // written as Game::HUDEndlessPage here.
    OrrinEngine::ScriptBehaviour* HUDEndlessPage() override
    {
        UI* ui = UI::get_Instance();
        // A missing controller becomes a null panel, so the one test below covers both a missing
        // controller and a missing panel.
        UiToolkit::UIPanel* panel = ui != nullptr ? ui->GetPanel(Literal<"HUDEndless">()) : nullptr;
        if (!OrrinEngine::Object::op_Implicit(panel))
            return nullptr;
        // The cast checks nothing; it is right only because GetComponent is asked for the same
        // type, so the two names must change together.
        return reinterpret_cast<Game::HUDEndlessPage*>(
            panel->get_gameObject()->GetComponent(ScriptRuntime::TypeObjectOf<Game::HUDEndlessPage>()));
    }
    void SpawnSubScore(OrrinEngine::ScriptBehaviour* page, int32_t points) override
    {
        // The score goes to the page the caller passes in, not to the one Find would give, and is
        // dropped if the object is not a HUD page.
        if (auto* hud = ScriptRuntime::As<Game::HUDEndlessPage>(reinterpret_cast<System::Object*>(page)))
            hud->SpawnSubScore(points);
    }
    void DisplayMagazine(int32_t state, String* title) override
    {
        if (UI* ui = UI::get_Instance())
            ui->DisplayMagazine(eMagazineState(state), title);
    }
    // False needs proof: the menu panel must exist and its object must be inactive. With no
    // controller or no such panel, the menu counts as shown.
    bool IsMenuShown() override
    {
        UI* ui = UI::get_Instance();
        if (ui == nullptr)
            return true;
        UiToolkit::UIPanel* menu = ui->GetPanel(Literal<"MainMenu">());
        return menu == nullptr || menu->get_gameObject()->get_activeSelf();
    }
    void ResumeRun() override { OnUi<&UI::ResumeRun>(); }
    bool IsRunPaused() override
    {
        UI* ui = UI::get_Instance();
        // Without a controller the run counts as not paused, the opposite leaning to IsMenuShown.
        return ui && ui->get_RunPaused();
    }
    UiToolkit::UISprite* CreatePickupBar(int32_t pickup) override
    {
        Game::HUDEndlessPage* hud = Game::HUDEndlessPage::Find();
        // The caller has to accept null, which is the answer whenever no HUD page is found.
        return hud ? hud->CreatePickupBar(ePickups(pickup)) : nullptr;
    }
    void PickupBarOut(UiToolkit::UISprite* progress) override { OnHud<&Game::HUDEndlessPage::PickupBarOut>(progress); }
    void UpdatePickupBars() override { OnHud<&Game::HUDEndlessPage::UpdatePickups>(); }
    void AddCoinWitch(String* name) override { OnUi<&UI::AddCoinWitch>(name); }
    int32_t OwnedSkateboards() override
    {
        UI* ui = UI::get_Instance();
        return ui ? ui->m_Skateboards : 0;
    }
    void UpdateValues() override { OnUi<&UI::UpdateValues>(); }
    void ShowMessage(String* title, String* text) override { Message::DisplaySimpleMessage(title, text, nullptr); }
    void OpenMysteryBoxes() override { MysteryBoxRewardsPage::OpenMenu(false); }
    void InitStore(KelnetClient::Store::Core::GetStoreFrontsResponse* catalogue) override
    {
        OnUi<&UI::InitStore>(catalogue);
    }
    void DisplayPanel(String* name, bool show) override { OnUi<&UI::DisplayPanel>(name, show); }
    bool UseSkateboard() override
    {
        UI* ui = UI::get_Instance();
        // False means either that there is no controller or that the controller refused, and the
        // caller cannot tell which.
        return ui != nullptr && ui->UseSkateboard();
    }
    void ShowNoSkateboards() override { OnHud<&Game::HUDEndlessPage::ShowNoSkateboards>(); }
    void GrindComboStart() override { OnHud<&Game::HUDEndlessPage::GrindComboStart>(); }
    void GrindNewRail() override { OnHud<&Game::HUDEndlessPage::GrindNewRail>(); }
    void GrindComboMultiplier(int32_t combo) override { OnHud<&Game::HUDEndlessPage::GrindComboMultiplier>(combo); }
    void GrindReset() override { OnHud<&Game::HUDEndlessPage::GrindReset>(); }
    void GrindComboEnd(bool ended) override { OnHud<&Game::HUDEndlessPage::GrindComboEnd>(ended); }
    void GrindManualProgress(float fraction) override { OnHud<&Game::HUDEndlessPage::GrindManualProgress>(fraction); }
    void GrindManualEnabled(bool on) override { OnHud<&Game::HUDEndlessPage::GrindManualEnabled>(on); }
    void GrindEnd() override { OnHud<&Game::HUDEndlessPage::GrindEnd>(); }
    void ShowDistance(float metres) override { OnHud<&Game::HUDEndlessPage::ShowDistance>(metres); }
    void FadeScreen(bool over, OrrinEngine::Color colour) override
    {
        if (UI* ui = UI::get_Instance())
            ui->FadeScreen(over, colour, nullptr);
    }
    void SetLabel(String* name, String* text) override
    {
        // An unknown name leaves the screen unchanged without any report to the caller.
        if (UI* ui = UI::get_Instance())
            if (UiToolkit::UILabel* label = ui->GetLabel(name); OrrinEngine::Object::op_Implicit(label))
                label->set_text(text);
    }
    void PauseMenu() override { OnUi<&UI::PauseRun>(); }
    void StopSmashTheWitch() override { OnUi<&UI::StopSmashTheWitch>(); }
    void HudEndGame() override { OnHud<&Game::HUDEndlessPage::EndGame>(); }
    void StopRecording() override
    {
        if (GrumVideoRecorder* recorder = GrumVideoRecorder::get_Instance())
            recorder->StopRecording(nullptr);
    }
    void TutorialDisplay(String* name) override
    {
        UI* ui = UI::get_Instance();
        if (!ui)
            return;
        ui->TutorialDisplay(name);
        // The hint is shown before the swipe is passed on. For example, Tutorial_Jump is displayed
        // and then NextTrick(1) runs, while a hint with no single direction is only displayed.
        if (const int32_t swipe = HintSwipe(name))
            ui->NextTrick(swipe);
    }
    void TutorialComplete() override
    {
        // The two steps are independent: if the page is already gone, the controller's values are
        // still reset, and if both exist the page is told first.
        if (Game::HUDEndlessPage* hud = Game::HUDEndlessPage::Find())
            hud->TutorialComplete();
        if (UI* ui = UI::get_Instance())
            ui->ResetValues();
    }
    void FacebookState(bool loggedIn) override { OnUi<&UI::FacebookState>(loggedIn); }
    float AspectDelta() override
    {
        if (AspectControl* aspect = AspectControl::get_Instance())
            return aspect->get_AspectDelta();
        // With no AspectControl the delta is worked out from the current screen size.
        // AspectDeltaFor needs a ratio argument, but its value is not used afterwards.
        float ratio = 1.0f;
        return AspectControl::AspectDeltaFor(OrrinEngine::Screen::get_width(), OrrinEngine::Screen::get_height(),
                                             ratio);
    }
    void ZoneEntered(String* zone) override { OnUi<&UI::ZoneEntered>(zone); }
};

// It has no fields, so one object can serve every caller and nothing needs resetting between runs.
UIRunFrontEnd s_FrontEnd;
}

// The answer holds only for the moment of asking. A pointer kept after the controller goes still
// points at a live object, but its controller calls then fall back to doing nothing or to their
// defaults.
RunFrontEnd* RunFrontEndSource()
{
    return UI::get_Instance() ? &s_FrontEnd : nullptr;
}

}
