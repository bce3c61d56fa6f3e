/*
 * Runs the opening of mystery boxes, one after another, on a small scene shown by the cutscene
 * camera. MysteryBoxCallback sets up a closed box, and MysteryBoxCollect draws and grants the
 * prize and starts the reveal. Update then drives the reveal for as long as mysteryBoxTarget is
 * above zero. RevealEnded clears that and offers the tap, which leads to the next box if the hero
 * has more, or else to MysteryBoxExitCallback. On the way out restorePanels decides whether the
 * earlier panels come back or the flow moves on to the weekly hunt prize or the results.
 */
#include "Game/Screens/MysteryBoxRewardsPage.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WeeklyHuntManager.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/MysteryBoxPrizePopup.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/WeeklyHuntPrizePage.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{

String* MysteryBoxPageText(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// A button missing from the page is passed over, so the callers can switch buttons by name without
// checking.
void MysteryBoxPageShowButton(UIScreen* page, const char* name, bool show)
{
    if (Ref<UiToolkit::UIButton> button = page->GetButton(String::New(name)); ObjectAlive(button.Get()))
        button->get_gameObject()->SetActive(show);
}

// The scene belongs to the live hero, so without a hero there is none, and callers must expect
// null.
OrrinEngine::GameObject* MysteryBoxScene()
{
    GrumHero* hero = GrumHero::Live();
    return hero && ObjectAlive(hero->get_CutsceneMysteryBox()) ? hero->get_CutsceneMysteryBox() : nullptr;
}

OrrinEngine::GameObject* MysteryBoxSceneChild(const char* name)
{
    OrrinEngine::GameObject* scene = MysteryBoxScene();
    if (!scene)
        return nullptr;
    // MysteryBoxCallback looks the box up after switching all the children off, so this lookup has
    // to find inactive children too.
    Ref<OrrinEngine::Transform> child = scene->get_transform()->Find(String::New(name));
    return child.Get() ? child->get_gameObject().Get() : nullptr;
}
}

// Hands the view from the main camera to the cutscene camera. LeaveCutsceneCamera is its
// counterpart and has to follow when the page is done, or the main camera stays off.
void MysteryBoxRewardsPage::StageUnderCutsceneCamera(UI* ui)
{
    if (ui)
        ui->set_MainCameraGO(false);
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    if (!cutscenes)
        return;
    // A cutscene still playing is stopped before its camera is taken over for the prize scene.
    cutscenes->StopCutscene();
    cutscenes->set_CutsceneCameraGameObject(true);
    if (ObjectAlive(cutscenes->get_CutsceneCamera()))
        cutscenes->get_CutsceneCamera()->set_depth(kPrizeCameraDepth);
}

void MysteryBoxRewardsPage::LeaveCutsceneCamera(UI* ui)
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    // Done whether or not there is a cutscene manager, so the game's own view comes back in either
    // case.
    if (ui)
        ui->set_MainCameraGO(true);
    // The scene rides on the cutscene camera: asleep, it cannot show in the next cutscene.
    if (OrrinEngine::GameObject* scene = MysteryBoxScene())
        scene->SetActive(false);
}

// This and the next two methods give other classes access to the helpers above, which are local to
// this translation unit.
OrrinEngine::GameObject* MysteryBoxRewardsPage::PrizeScene()
{
    return MysteryBoxScene();
}

OrrinEngine::GameObject* MysteryBoxRewardsPage::PrizeSceneChild(const char* name)
{
    return MysteryBoxSceneChild(name);
}

void MysteryBoxRewardsPage::ShowButton(UIScreen* page, const char* name, bool show)
{
    MysteryBoxPageShowButton(page, name, show);
}

// Shows the page and records what to bring back when it closes. Nothing that OnEnable runs reads
// restorePanels, so it can be set after the panel is up.
void MysteryBoxRewardsPage::OpenMenu(bool keepPanels)
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> panel = ui->DisplayPanel(Literal<"MysteryBox">(), true);
    if (!ObjectAlive(panel.Get()))
        return;
    Ref<MysteryBoxRewardsPage> page = panel->get_gameObject()->GetComponent<MysteryBoxRewardsPage>();
    if (!ObjectAlive(page.Get()))
        return;
    // Keeping the panels stores an empty list, which the exit takes as the sign to go on to the
    // next page. Otherwise the list holds the panels switched off here, and the exit switches them
    // on again.
    page->restorePanels = keepPanels ? ScriptRuntime::New<PanelList>() : ui->GetAndDisableActivePanels(Literal<"MysteryBox">());
}

void MysteryBoxRewardsPage::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"MysteryBox">(), false);
}

void MysteryBoxRewardsPage::OnEnable()
{
    UIScreen::OnEnable();
    MysteryBoxCallback();
}

// Runs on enable and again for each further box, so it resets the text, the buttons and the scene
// instead of relying on how the last box left them.
void MysteryBoxRewardsPage::MysteryBoxCallback()
{
    DisplayPanel(Literal<"MysteryBox">(), true);
    if (Ref<UiToolkit::UILabel> line = GetLabel(Literal<"ManagedLabel MysteryBoxReward">()); ObjectAlive(line.Get()))
        line->set_text(MysteryBoxPageText("MysteryBox_HitCollect"));
    MysteryBoxPageShowButton(this, "ManagedButton MysteryBox TapContinue", false);
    DisplayPanel(Literal<"SaveMe">(), false);
    DisplayPanel(Literal<"Resume">(), false);
    MysteryBoxPageShowButton(this, "ManagedButton Collect Reward", true);
    StageUnderCutsceneCamera(get_UiInstance());
    if (OrrinEngine::GameObject* scene = MysteryBoxScene())
    {
        scene->SetActive(true);
        Ref<OrrinEngine::Transform> root = scene->get_transform();
        // Everything in the scene goes off first, including the opening effect of the box before,
        // and then only the closed box is switched on.
        for (int32_t i = 0; i < root->get_childCount(); ++i)
            root->GetChild(i)->get_gameObject()->SetActive(false);
        if (OrrinEngine::GameObject* box = MysteryBoxSceneChild("Mystery_Box"))
            box->SetActive(true);
    }
}

void MysteryBoxRewardsPage::MysteryBoxCollect()
{
    // Hidden before anything else, so one box cannot be collected twice during its reveal.
    MysteryBoxPageShowButton(this, "ManagedButton Collect Reward", false);
    MysteryBoxPageShowButton(this, "ManagedButton PrizesButton", false);
    // A box opened without one won (the store's, a video's) leaves the count at none rather than below.
    if (GrumHero* hero = GrumHero::Live())
        hero->set_MysteryBoxesCollected(std::max(0, hero->get_MysteryBoxesCollected() - 1));
    MysteryBoxManager* manager = MysteryBoxManager::get_Instance();
    mysteryBoxReward = manager ? manager->GenerateRandomPrize() : nullptr;
    // The prize is granted here, before the reveal starts. The animation only displays it, so
    // cutting it short costs the player nothing.
    if (manager && mysteryBoxReward)
        manager->RewardPlayerForPrize(mysteryBoxReward);
    // Cleared so that a prize without a model does not leave the reveal scaling the one before.
    mysteryBoxPrize = nullptr;
    if (mysteryBoxReward && ObjectAlive(mysteryBoxReward->m_rewardModel))
    {
        Ref<OrrinEngine::GameObject> model = ScriptRuntime::Cast<OrrinEngine::GameObject>(
            OrrinEngine::Object::Instantiate(mysteryBoxReward->m_rewardModel));
        // The token model holds a child for each character's token; only the one named "Token_"
        // plus the current character's name stays on.
        if (mysteryBoxReward->m_Id && mysteryBoxReward->m_Id->ToUtf8() == "MysteryBox_Token")
        {
            String* shown = String::Concat(Literal<"Token_">(), CharacterManager::CurrentCharacterName());
            for (int32_t i = 0; i < model->get_transform()->get_childCount(); ++i)
            {
                Ref<OrrinEngine::Transform> child = model->get_transform()->GetChild(i);
                child->get_gameObject()->SetActive(String::Equals(child->get_name(), shown));
            }
        }
        mysteryBoxPrize = model->get_transform().Get();
        if (OrrinEngine::GameObject* scene = MysteryBoxScene())
            Generic::ObjectAttach(mysteryBoxPrize, scene->get_transform().Get());
        // Switched on last, once the right token is chosen and the model is in the scene.
        model->SetActive(true);
    }
    if (OrrinEngine::GameObject* box = MysteryBoxSceneChild("Mystery_Box"))
        box->SetActive(false);
    // A value above zero is what makes Update run the reveal. With no manager or no prize it is 0,
    // and the branch at the end of this method finishes at once.
    mysteryBoxTarget = mysteryBoxReward ? mysteryBoxReward->quantityAwarded : 0;
    // The format is fetched once per box, because ShowPrizeLine uses it on each frame of the
    // reveal.
    mysteryBoxType = MysteryBoxPageText("MysteryBox_Prize");
    mysteryBoxAnimRemain = kMysteryBoxAnimDuration;
    if (OrrinEngine::GameObject* effect = MysteryBoxSceneChild("OpenEffect"))
    {
        effect->SetActive(true);
        if (Ref<OrrinEngine::ParticleSystem> particles = effect->GetComponent<OrrinEngine::ParticleSystem>();
            ObjectAlive(particles.Get()))
            particles->Play();
    }
    // A prize of nothing has no reveal to run: it shows at once and the page waits for the tap.
    if (mysteryBoxTarget <= 0)
    {
        ShowPrizeLine(0);
        RevealEnded();
    }
}

// Counts up in step with the time gone: for a target of 200 over 2 seconds, 0.5 seconds left means
// 0.75 done and 150 shown. Targets of 10 or less appear whole from the start.
int32_t MysteryBoxRewardsPage::ShownAmount(int32_t target, float remain, float duration)
{
    // With no time left the target itself is returned, so rounding cannot leave the last figure
    // short. Written as a negation, the test also catches a remainder that is not a number.
    if (!(remain > 0.0f) || target <= 10)
        return target;
    const float done = duration > 0.0f ? 1.0f - remain / duration : 1.0f;
    return int32_t(float(target) * done);
}

void MysteryBoxRewardsPage::ShowPrizeLine(int32_t amount)
{
    Ref<UiToolkit::UILabel> line = GetLabel(Literal<"ManagedLabel MysteryBoxReward">());
    if (!ObjectAlive(line.Get()))
        return;
    String* kind = mysteryBoxReward && mysteryBoxReward->m_Id ? mysteryBoxReward->m_Id : Literal<"">();
    LocalisationManager* texts = LocalisationManager::get_Instance();
    // The plural is chosen for the amount on screen, not the final one, so the noun stays right
    // while the count climbs. Without localisation the raw id is used.
    String* plural = texts ? texts->GetLocalisationPlural(kind, amount) : kind;
    String* text = String::Format(mysteryBoxType ? mysteryBoxType : Literal<"{0} {1}">(),
                                  reinterpret_cast<System::Object*>(String::New(std::to_string(amount))),
                                  reinterpret_cast<System::Object*>(plural));
    // Tokens get an extra part that says how many more are needed for the next unlock, worked out
    // anew on each call.
    if (kind->ToUtf8() == "MysteryBox_Token")
        text = String::Concat(text, String::Format(MysteryBoxPageText("MysteryBox_TokenExtra"),
                                                   reinterpret_cast<System::Object*>(
                                                       String::New(std::to_string(TokensUntilNextUnlock())))));
    line->set_text(text);
}

// Setting the target to 0 stops Update from running the reveal, and only now can the player tap
// on.
void MysteryBoxRewardsPage::RevealEnded()
{
    mysteryBoxTarget = 0;
    MysteryBoxPageShowButton(this, "ManagedButton MysteryBox TapContinue", true);
}

void MysteryBoxRewardsPage::Update()
{
    if (mysteryBoxTarget > 0)
        MysteryBoxUpdate();
}

void MysteryBoxRewardsPage::MysteryBoxUpdate()
{
    mysteryBoxAnimRemain -= OrrinEngine::Time::get_deltaTime();
    if (ObjectAlive(mysteryBoxPrize) && mysteryBoxScaleAnimation)
    {
        // The curve is read at the share of time gone: with 1.5 of 2 seconds left, at 0.25. The
        // remainder is clamped only below, so the last reading can fall slightly past 1.
        const float scale =
            mysteryBoxScaleAnimation->Evaluate((kMysteryBoxAnimDuration - mysteryBoxAnimRemain) / kMysteryBoxAnimDuration);
        mysteryBoxPrize->set_localScale(OrrinEngine::Vector3(scale, scale, scale));
    }
    const bool over = !(mysteryBoxAnimRemain > 0.0f);
    if (over)
        mysteryBoxAnimRemain = 0.0f;
    // Must come before RevealEnded, which sets the target to 0; the other way round the final line
    // would show nothing won. On the last frame the clamped remainder makes it show the full
    // amount.
    ShowPrizeLine(ShownAmount(mysteryBoxTarget, mysteryBoxAnimRemain, kMysteryBoxAnimDuration));
    if (over)
        RevealEnded();
}

// Goes straight on to the next step once the cutscene is stopped, without waiting for a fade.
void MysteryBoxRewardsPage::MysteryBoxTapToContinue()
{
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    MysteryBoxFadeToBlackComplete();
}

void MysteryBoxRewardsPage::MysteryBoxFadeToBlackComplete()
{
    if (ObjectAlive(mysteryBoxPrize))
        OrrinEngine::Object::Destroy(mysteryBoxPrize->get_gameObject().Get());
    // The pointer is dropped along with the model, so nothing later touches the destroyed object.
    mysteryBoxPrize = nullptr;
    GrumHero* hero = GrumHero::Live();
    // MysteryBoxCollect has already taken the opened box off the count. With two boxes, the first
    // tap finds 1 and sets up another, and the second finds 0 and leaves.
    if (!hero || hero->get_MysteryBoxesCollected() <= 0)
        MysteryBoxExitCallback();
    else
        MysteryBoxCallback();
}

void MysteryBoxRewardsPage::MysteryBoxExitCallback()
{
    CancelInvoke();
    // The main camera is given back before any other page or panel is opened below.
    LeaveCutsceneCamera(get_UiInstance());
    DisplayPanel(Literal<"MysteryBox">(), false);
    OrrinEngine::Resources::UnloadUnusedAssets();
    // Nothing to restore means the page was opened with the panels kept, or that none were up. A
    // weekly hunt prize waiting to be awarded then goes ahead of the results.
    if (!restorePanels || restorePanels->get_Count() == 0)
    {
        if (WeeklyHuntManager* hunt = WeeklyHuntManager::get_Instance(); hunt && hunt->get_WaitingToAwardPrize())
            WeeklyHuntPrizePage::OpenMenu();
        else
            ResultsPage::OpenMenu();
        return;
    }
    // Held locally because switching a panel on can run code that replaces restorePanels; the loop
    // and the clearing then still work on the same list.
    Ref<PanelList> panels = restorePanels;
    for (int32_t i = 0; i < panels->get_Count(); ++i)
        if (UiToolkit::UIPanel* panel = panels->get_Item(i); ObjectAlive(panel))
            panel->get_gameObject()->SetActive(true);
    // Emptied so that a later exit cannot switch the same panels on a second time.
    panels->Clear();
}

void MysteryBoxRewardsPage::OpenPrizePanel()
{
    Ref<UiToolkit::UIPanel> panel = DisplayPanel(Literal<"MysteryBoxPrizes">(), true);
    if (!ObjectAlive(panel.Get()))
        return;
    if (Ref<MysteryBoxPrizePopup> popup = panel->get_gameObject()->GetComponent<MysteryBoxPrizePopup>();
        ObjectAlive(popup.Get()))
        popup->add_OnHidden(MysteryBoxPrizePopup::HiddenHandler::FromMember<&MysteryBoxRewardsPage::OnPrizesPopupClosed,
                                                                            MysteryBoxPrizePopup::HiddenHandler>(this));
    // The cutscene manager's whole object is off while the prize list is up; OnPrizesPopupClosed
    // switches it back on.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->get_gameObject()->SetActive(false);
}

void MysteryBoxRewardsPage::OnPrizesPopupClosed(MysteryBoxPrizePopup* popup)
{
    // OpenPrizePanel subscribes on each opening, so each close has to unsubscribe, or the handlers
    // would add up. A new delegate is built for the removal, which relies on it comparing equal to
    // the one added.
    popup->remove_OnHidden(MysteryBoxPrizePopup::HiddenHandler::FromMember<&MysteryBoxRewardsPage::OnPrizesPopupClosed,
                                                                           MysteryBoxPrizePopup::HiddenHandler>(this));
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->get_gameObject()->SetActive(true);
}

// Tokens still missing for the current character's next unlock: a cost of 50 with 20 held gives
// 30. It is 0 when nothing is left to unlock.
int32_t MysteryBoxRewardsPage::TokensUntilNextUnlock()
{
    Ref<CharacterManager::StoreItemArray> candidates = CharacterManager::GetRemainingTokenUnlocksOrdered();
    if (candidates->get_Length() == 0)
        return 0;
    // Stays 0 when there is no user, so the full cost is reported. The count is stored per
    // character, under "Tokens_" and the name.
    int32_t held = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::Concat(Literal<"Tokens_">(), CharacterManager::CurrentCharacterName()), held);
    // The list is ordered, so its first item is the next unlock. Its first cost must be a
    // TokenPackage, as the token price is read from that entry.
    auto* cost = ScriptRuntime::As<Packages::TokenPackage>(reinterpret_cast<System::Object*>((*(*candidates)[0]->Costs)[0]));
    return cost->Tokens - held;
}

}

SCRIPT_DEFINE_CLASS(Game::MysteryBoxRewardsPage, Game::UIScreen, "", "MysteryBoxRewardsPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MysteryBoxRewardsPage;
    // A registered field in spite of its constant-like name. It and the scale curve are registered
    // without the private, not-serialized flags that the running state below carries.
    SCRIPT_FIELD(kMysteryBoxAnimDuration);
    SCRIPT_FIELD(mysteryBoxScaleAnimation);
    SCRIPT_FIELD(restorePanels, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mysteryBoxTarget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mysteryBoxType, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mysteryBoxAnimRemain, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mysteryBoxPrize, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mysteryBoxReward, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    // OnEnable replaces the screen's own, which is why its body calls UIScreen::OnEnable first.
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(MysteryBoxCallback);
    SCRIPT_METHOD(MysteryBoxCollect);
    SCRIPT_METHOD(MysteryBoxUpdate);
    SCRIPT_METHOD(MysteryBoxTapToContinue);
    SCRIPT_METHOD(MysteryBoxFadeToBlackComplete);
    SCRIPT_METHOD(MysteryBoxExitCallback);
    SCRIPT_METHOD(OpenPrizePanel);
    SCRIPT_METHOD(OnPrizesPopupClosed);
    SCRIPT_METHOD(TokensUntilNextUnlock);
}
