/*
 * Runs the prize reveal as a chain of steps: enabling the page stages the token, WeeklyHuntCollect
 * takes the prize and starts the animation, WeeklyHuntUpdate advances it, and
 * WeeklyHuntTapToContinue leaves by way of a fade. The steps share weeklyHuntTarget, which is
 * above zero only while a reveal is running, along with the time left, the prize's data and its
 * model. Scene, camera and button helpers come from MysteryBoxRewardsPage, so what is staged on
 * entry has to be handed back on exit.
 */
#include "Game/Screens/WeeklyHuntPrizePage.h"

#include "Game/GameImage.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/MysteryBoxRewardsPage.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"

#include <algorithm>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

void WeeklyHuntPrizePage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"WeeklyHuntReward">(), true);
}

void WeeklyHuntPrizePage::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"WeeklyHuntReward">(), false);
}

void WeeklyHuntPrizePage::OnEnable()
{
    UIScreen::OnEnable();
    WeeklyHuntCallback();
}

void WeeklyHuntPrizePage::WeeklyHuntCallback()
{
    if (!get_UiInstance())
        return;
    if (Ref<UiToolkit::UILabel> line = GetLabel(Literal<"ManagedLabel WeeklyHuntReward">()); ObjectAlive(line.Get()))
        line->set_text(LocalisationManager::Localised(Literal<"WeeklyHuntCollectPrompt">()));
    // The way out stays hidden until the reveal has ended, so the page is not left with the prize
    // uncollected.
    MysteryBoxRewardsPage::ShowButton(this, "ManagedButton WeeklyHunt TapContinue", false);
    DisplayPanel(Literal<"SaveMe">(), false);
    DisplayPanel(Literal<"Resume">(), false);
    MysteryBoxRewardsPage::ShowButton(this, "ManagedButton HuntCollect Reward", true);
    // Paired with LeaveCutsceneCamera in WeeklyHuntExitCallback.
    MysteryBoxRewardsPage::StageUnderCutsceneCamera(get_UiInstance());
    if (OrrinEngine::GameObject* scene = MysteryBoxRewardsPage::PrizeScene())
    {
        scene->SetActive(true);
        Ref<OrrinEngine::Transform> root = scene->get_transform();
        // Switches off every child of the shared scene before the token goes on, so that nothing
        // from an earlier use stands beside it. That includes the opening effect, which
        // WeeklyHuntCollect switches on again.
        for (int32_t i = 0; i < root->get_childCount(); ++i)
            root->GetChild(i)->get_gameObject()->SetActive(false);
        if (OrrinEngine::GameObject* token = MysteryBoxRewardsPage::PrizeSceneChild("Grum_Token"))
            token->SetActive(true);
    }
}

void WeeklyHuntPrizePage::WeeklyHuntCollect()
{
    // Hidden before the prize is taken, so that a second tap cannot collect it again.
    MysteryBoxRewardsPage::ShowButton(this, "ManagedButton HuntCollect Reward", false);
    WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance();
    // Fetched before CollectPrize is called, so that the page shows the prize being collected now.
    weeklyHuntReward = hunt ? hunt->GetCurrentHuntPrize() : nullptr;
    if (hunt)
        hunt->CollectPrize();
    // Reset in case this prize has no model; otherwise the update could scale one from an earlier
    // reveal.
    weeklyHuntPrize = nullptr;
    if (weeklyHuntReward && ObjectAlive(weeklyHuntReward->m_rewardModel))
    {
        // Works on a copy, because the model is scaled during the reveal and destroyed afterwards,
        // which must not touch the prize's own data.
        Ref<OrrinEngine::GameObject> model =
            ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(weeklyHuntReward->m_rewardModel));
        weeklyHuntPrize = model->get_transform().Get();
        if (OrrinEngine::GameObject* scene = MysteryBoxRewardsPage::PrizeScene())
            Generic::ObjectAttach(weeklyHuntPrize, scene->get_transform().Get());
        // The token gives way only when there is a model to take its place; without one it stays
        // in view.
        if (OrrinEngine::GameObject* token = MysteryBoxRewardsPage::PrizeSceneChild("Grum_Token"))
            token->SetActive(false);
        model->SetActive(true);
    }
    // A value above zero sets WeeklyHuntUpdate going. A missing prize counts as a quantity of
    // zero.
    weeklyHuntTarget = weeklyHuntReward ? weeklyHuntReward->m_rewardQuantity : 0;
    // Holds the translated format for the whole reveal, and ShowPrizeLine fills in the amount and
    // the name.
    weeklyHuntType = LocalisationManager::Localised(Literal<"MysteryBox_Prize">());
    weeklyHuntAnimRemain = kWeeklyHuntAnimDuration;
    if (OrrinEngine::GameObject* effect = MysteryBoxRewardsPage::PrizeSceneChild("OpenEffect"))
    {
        effect->SetActive(true);
        if (Ref<OrrinEngine::ParticleSystem> particles = effect->GetComponent<OrrinEngine::ParticleSystem>();
            ObjectAlive(particles.Get()))
            particles->Play();
    }
    // A prize of nothing has no reveal to wait for.
    if (weeklyHuntTarget <= 0)
        MysteryBoxRewardsPage::ShowButton(this, "ManagedButton WeeklyHunt TapContinue", true);
}

// Asks for the name with the amount on show, so singular and plural follow the running count.
// Without a LocalisationManager the prize's id stands in for the name.
void WeeklyHuntPrizePage::ShowPrizeLine(int32_t amount)
{
    if (!weeklyHuntReward)
        return;
    Ref<UiToolkit::UILabel> line = GetLabel(Literal<"ManagedLabel WeeklyHuntReward">());
    if (!ObjectAlive(line.Get()))
        return;
    LocalisationManager* texts = LocalisationManager::get_Instance();
    String* name = texts ? texts->GetLocalisationPlural(weeklyHuntReward->m_Id, amount) : weeklyHuntReward->m_Id;
    line->set_text(String::Format(weeklyHuntType ? weeklyHuntType : String::GetEmpty(),
                                  ScriptRuntime::Box<int32_t>(amount), reinterpret_cast<System::Object*>(name)));
}

// Does nothing until WeeklyHuntCollect has set a positive target, and again after the last step
// has cleared it.
void WeeklyHuntPrizePage::WeeklyHuntUpdate()
{
    if (weeklyHuntTarget <= 0)
        return;
    weeklyHuntAnimRemain -= OrrinEngine::Time::get_deltaTime();
    // The factor 0.5 is one over the two seconds of kWeeklyHuntAnimDuration, so the two must
    // change together. With 1.5 seconds left f is 0.25, and a prize of 100 reads 25 at a quarter
    // of its size. The clamp catches the last frame, which can take the remaining time below zero.
    const float f = std::clamp(1.0f - 0.5f * weeklyHuntAnimRemain, 0.0f, 1.0f);
    if (ObjectAlive(weeklyHuntPrize))
        weeklyHuntPrize->set_localScale(OrrinEngine::Vector3{f, f, f});
    if (weeklyHuntAnimRemain > 0.0f)
    {
        // The cast drops the fraction, so 5 at half time shows 2; the exact amount is written once
        // the time is up.
        ShowPrizeLine(int32_t(float(weeklyHuntTarget) * f));
        return;
    }
    weeklyHuntAnimRemain = 0.0f;
    ShowPrizeLine(weeklyHuntTarget);
    // Cleared after its last use above. This ends the reveal, so the button is shown once and not
    // on each later frame.
    weeklyHuntTarget = 0;
    MysteryBoxRewardsPage::ShowButton(this, "ManagedButton WeeklyHunt TapContinue", true);
}

void WeeklyHuntPrizePage::WeeklyHuntTapToContinue()
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    UI* ui = get_UiInstance();
    // With no UI there is no fade to wait for, so the exit is taken directly.
    if (!ui)
    {
        WeeklyHuntExitCallback();
        return;
    }
    // The rest of the exit waits in the callback, so that the model does not vanish in plain view.
    ui->FadeScreen(true, OrrinEngine::Color{0.0f, 0.0f, 0.0f, 1.0f},
                   UI::UICallback::FromMember<&WeeklyHuntPrizePage::WeeklyHuntFadeToBlackComplete, UI::UICallback>(this));
}

// Starts the fade back and, in the same call, removes the model and leaves the page, so the
// results panel is what comes into view as the black lifts.
void WeeklyHuntPrizePage::WeeklyHuntFadeToBlackComplete()
{
    if (UI* ui = get_UiInstance())
        ui->FadeScreen(false, OrrinEngine::Color{0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
    if (ObjectAlive(weeklyHuntPrize))
        OrrinEngine::Object::Destroy(weeklyHuntPrize->get_gameObject().Get());
    // Forgets the transform together with its object, so that no later step works on a destroyed
    // one.
    weeklyHuntPrize = nullptr;
    WeeklyHuntExitCallback();
}

// Both ways out end here. The camera is handed back before the page is hidden, and the results
// open last, once this panel has been told to close.
void WeeklyHuntPrizePage::WeeklyHuntExitCallback()
{
    CancelInvoke();
    MysteryBoxRewardsPage::LeaveCutsceneCamera(get_UiInstance());
    HideMenu();
    OrrinEngine::Resources::UnloadUnusedAssets();
    ResultsPage::OpenMenu();
}

}

SCRIPT_DEFINE_CLASS(Game::WeeklyHuntPrizePage, Game::UIScreen, "", "WeeklyHuntPrizePage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::WeeklyHuntPrizePage;
    // These five fields hold the state of a single reveal, which WeeklyHuntCollect sets anew, so
    // none of them is serialized.
    SCRIPT_FIELD(weeklyHuntTarget, kFieldNotSerialized);
    SCRIPT_FIELD(weeklyHuntType, kFieldNotSerialized);
    SCRIPT_FIELD(weeklyHuntAnimRemain, kFieldNotSerialized);
    SCRIPT_FIELD(weeklyHuntPrize, kFieldNotSerialized);
    SCRIPT_FIELD(weeklyHuntReward, kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(WeeklyHuntCallback);
    SCRIPT_METHOD(WeeklyHuntCollect);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(WeeklyHuntUpdate);
    SCRIPT_METHOD(WeeklyHuntTapToContinue);
    SCRIPT_METHOD(WeeklyHuntFadeToBlackComplete);
    SCRIPT_METHOD(WeeklyHuntExitCallback);
}
