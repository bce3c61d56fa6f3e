/*
 * Fills the missions panel from the mission manager's active missions and runs the paid skip of
 * one of them. Enabling the panel calls SetupMenu, which rewrites the rows, the reward line and
 * the overall bar from the current state, so it can be called again after a change. A skip runs
 * from SkipMission through a yes/no message to _confirmSkip, which hands it to the manager and
 * redraws when that returns true. The chosen row passes between those steps in
 * _skippingMissionIdx. Widgets are found by name, and a missing one is passed over without
 * stopping the rest.
 */
#include "Game/Screens/MissionsPage.h"

#include "Game/GameImage.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UISprite.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

String* MissionsPageText(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

String* MissionsPageFormat(String* format, String* argument)
{
    return String::Format(format, reinterpret_cast<System::Object*>(argument));
}

String* MissionsPageNumber(int32_t value)
{
    return String::New(std::to_string(value));
}

// The first T on the descendant of that name, or null.
template <class T>
T* MissionsPageChild(OrrinEngine::Transform* row, const char* name)
{
    OrrinEngine::Transform* found = Transform_FindInChildren::FindInChildren(row, String::New(name));
    return found ? found->get_gameObject()->GetComponent<T>().Get() : nullptr;
}

// Accepts a null or destroyed label, so the results of lookups can be passed in unchecked.
void MissionsPageSetText(UiToolkit::UILabel* label, String* text)
{
    if (ObjectAlive(label))
        label->set_text(text);
}
}

void MissionsPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Missions">(), true);
}

void MissionsPage::HideMenu()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    // The panel is told to go down before the interstitial is asked for; without a UI neither
    // happens.
    ui->DisplayPanel(Literal<"Missions">(), false);
    ui->ShowInterstitial();
}

void MissionsPage::OnEnable()
{
    UIScreen::OnEnable();
    SetupMenu();
}

void MissionsPage::SetupMenu()
{
    MissionManager* manager = MissionManager::get_Instance();
    if (!manager)
        return;
    ScriptRuntime::ArrayOf<Mission*>* missions = manager->GetActiveMissions();
    // With no bars assigned the row loop does not run, but the reward and overall parts below are
    // still filled in.
    const int32_t rows = m_missionBars ? m_missionBars->get_Length() : 0;
    float sum = 0.0f;
    // Three is the size of a set; the other two bounds keep the index inside both arrays when
    // either is shorter.
    for (int32_t i = 0; i < 3 && i < rows && i < missions->get_Length(); ++i)
    {
        UiToolkit::UISprite* rowSprite = (*m_missionBars)[i];
        Mission* mission = (*missions)[i];
        // A row passed over here adds nothing to the sum, which is still divided by three at the
        // end.
        if (!ObjectAlive(rowSprite) || !mission)
            continue;
        OrrinEngine::Transform* row = rowSprite->get_transform().Get();
        const int32_t target = mission->m_param1;
        // Progress is worked back from what remains: a target of 50 with 20 remaining gives 30
        // done, the text "30 / 50" and a share of 0.6.
        const int32_t done = target - mission->GetRemain(true);
        // An authored target of 0 would divide by zero; such a mission counts as done.
        const float share = target != 0 ? float(done) / float(target) : 1.0f;
        // True exactly when GetRemain(true) is 0. It drives the tint and the skip button, while
        // the tick below asks the mission's own IsComplete.
        const bool finished = done == target;

        MissionsPageSetText(MissionsPageChild<UiToolkit::UILabel>(row, "ProgressLabel"),
                            String::New(std::to_string(done) + " / " + std::to_string(target)));
        // The bar's name carries the row number, "Mission1" to "Mission3", unlike the other
        // children, which have the same names in each row.
        const std::string barName = "Mission" + std::to_string(i + 1);
        if (auto* bar = MissionsPageChild<UiToolkit::UIProgressBar>(row, barName.c_str()); ObjectAlive(bar))
            bar->set_value(share);
        if (OrrinEngine::Transform* inner = row->FindChild(Literal<"Inner">()))
            if (auto tint = inner->get_gameObject()->GetComponent<UiToolkit::UISprite>(); ObjectAlive(tint.Get()))
                tint->set_color(finished ? m_missionCompleteColour : m_missionInProgressColour);
        if (auto* skip = MissionsPageChild<UiToolkit::UISprite>(row, "Skip Button"); ObjectAlive(skip))
        {
            // A finished mission keeps its skip button in view, but disabled and at half opacity.
            if (auto button = skip->get_gameObject()->GetComponent<UiToolkit::UIButton>(); ObjectAlive(button.Get()))
                button->set_isEnabled(!finished);
            skip->set_alpha(finished ? 0.5f : 1.0f);
        }
        MissionsPageSetText(MissionsPageChild<UiToolkit::UILabel>(row, "Name"), mission->GetMissionText());
        String* remain = Literal<"">();
        // Only missions that span several sessions get this text. The grind-combo type shows the
        // best value reached, which is the done count, and the others show what is left.
        if (mission->m_missionLength == EMissionLength::k_multipleSessions)
            remain = mission->m_missionType == EMissionType::k_grindCombo
                         ? MissionsPageFormat(MissionsPageText("Missions_Best"), MissionsPageNumber(done))
                         : MissionsPageFormat(MissionsPageText("Missions_Left"),
                                              MissionsPageNumber(mission->GetRemain(false)));
        MissionsPageSetText(MissionsPageChild<UiToolkit::UILabel>(row, "Remain"), remain);
        if (auto* tick = MissionsPageChild<UiToolkit::UISprite>(row, "Tick"); ObjectAlive(tick))
            tick->get_gameObject()->SetActive(mission->IsComplete());
        sum += share;
    }

    IRunHero* hero = GetRunHero();
    // 30 stands in for the maximum when there is no run hero to ask.
    const int32_t maxMultiplier = hero ? hero->MaxScoreMultiplier() : 30;
    // With a maximum of 30, index 4 offers "x5" and index 29 offers "x30"; from index 30 on the
    // set earns a mystery box, and the dice sprite replaces the multiplier text.
    const bool multiplier = manager->get_missionIndex() < maxMultiplier;
    UI* ui = get_UiInstance();
    UiToolkit::UILabel* rewardLabel = ui ? ui->GetLabel(Literal<"ManagedLabel MissionReward">()) : nullptr;
    MissionsPageSetText(rewardLabel, multiplier ? String::New("x" + std::to_string(manager->get_missionIndex() + 1))
                                                : Literal<"">());
    if (UiToolkit::UISprite* dice = ui ? ui->GetSprite(Literal<"ManagedSprite MissionDice">()) : nullptr;
        ObjectAlive(dice))
        dice->get_gameObject()->SetActive(!multiplier);
    String* reward = MissionsPageText(multiplier ? "Missions_ScoreMultiplier" : "Missions_MysteryBox");
    // Two texts are nested: the localised reward name is put into the localised "complete all"
    // sentence.
    MissionsPageSetText(ui ? ui->GetLabel(Literal<"ManagedLabel CompleteMissions">()) : nullptr,
                        MissionsPageFormat(MissionsPageText("Missions_CompleteAll"), reward));

    // The average over a full set: shares of 1, 0.5 and 0 give 0.5, shown as 50 percent.
    float overall = sum / 3.0f;
    if (auto* total = MissionsPageChild<UiToolkit::UIProgressBar>(get_transform().Get(), "OverallProgress");
        ObjectAlive(total))
    {
        total->set_value(overall);
        // Read back from the bar, so that the percentage agrees with the value the bar kept.
        // Without a bar the plain average is used.
        overall = total->get_value();
    }
    // The cast drops the fraction, so 0.999 shows as 99, and 100 appears only when the value is
    // full.
    MissionsPageSetText(ui ? ui->GetLabel(Literal<"ManagedLabel PercentComplete">()) : nullptr,
                        MissionsPageFormat(MissionsPageText("Missions_DonePercent"),
                                           MissionsPageNumber(int32_t(overall * 100.0f))));
}

void MissionsPage::SkipMission(int32_t index)
{
    MissionManager* manager = MissionManager::get_Instance();
    if (!manager)
        return;
    ScriptRuntime::ArrayOf<Mission*>* missions = manager->GetActiveMissions();
    // An index out of range, an empty slot or a completed mission ends the request before anything
    // is stored or asked.
    if (index < 0 || index >= missions->get_Length() || !(*missions)[index] || (*missions)[index]->IsComplete())
        return;
    // Stored before the message goes up, because the yes callback carries only the page and
    // _confirmSkip reads the index from here.
    _skippingMissionIdx = index;
    // The answer can come after the page has been destroyed, so the callback checks that it is
    // alive before calling into it.
    Ref<MissionsPage> self = this;
    Message::DisplayYesNoMessage(MissionsPageText("Missions_SkipMission"),
                                 MissionsPageFormat(MissionsPageText("Missions_SkipMissionConfirm"),
                                                    MissionsPageNumber(manager->get_CurrentCost())),
                                 System::Action<>::FromLambda(
                                     [self]
                                     {
                                         if (ObjectAlive(self.Get()))
                                             self->_confirmSkip();
                                     }),
                                 nullptr);
    if (Message* message = Message::get_Instance())
        message->SetMessageIcon(Literal<"Icon_Graphic_Mission1">());
}

void MissionsPage::_confirmSkip()
{
    MissionManager* manager = MissionManager::get_Instance();
    if (!manager)
        return;
    Ref<MissionsPage> self = this;
    // Handed to the manager so that the same skip can be tried again later. It reuses
    // _skippingMissionIdx, which must therefore still hold the same row when it runs.
    System::Action<>* retry = System::Action<>::FromLambda(
        [self]
        {
            if (ObjectAlive(self.Get()))
                self->_confirmSkip();
        });
    // The rows are redrawn only when the manager returns true; otherwise they stay as they are,
    // and a later retry comes back through this method.
    if (manager->MissionSkipCallback(_skippingMissionIdx, retry))
        SetupMenu();
}

}

// Registers the class with the script runtime as a UIScreen, along with its fields and the methods
// that can be called by name.
SCRIPT_DEFINE_CLASS(Game::MissionsPage, Game::UIScreen, "", "MissionsPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MissionsPage;
    SCRIPT_FIELD(m_missionBars);
    SCRIPT_FIELD(m_missionInProgressColour);
    SCRIPT_FIELD(m_missionCompleteColour);
    // State of a skip in progress, so it is kept out of the serialized data, unlike the bars and
    // colours above.
    SCRIPT_FIELD(_skippingMissionIdx, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(PageOpenMenu);
    SCRIPT_METHOD(PageHideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(SetupMenu);
    SCRIPT_METHOD(SkipMissionOne);
    SCRIPT_METHOD(SkipMissionTwo);
    SCRIPT_METHOD(SkipMissionThree);
    SCRIPT_METHOD(SkipMission);
    SCRIPT_METHOD(_confirmSkip);
}
