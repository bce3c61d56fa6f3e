/*
 * Fills the awards panel with tiles cloned from a template whenever it is enabled and tears them
 * down when it is disabled. Opening evaluates the awards first, then builds the tiles, then
 * refreshes the badges, because a badge finds its collect button by the name the tile has just
 * been given. A tile rereads its award model on every update, so a collected award or a finished
 * sign-in shows without a callback. AddNotificationPath builds the same button names, which ties
 * an award's badge to its tile.
 */
#include "Game/Screens/AwardsPage.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIProgressBar.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIWidget.h"

#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

void AwardsSetText(UiToolkit::UILabel* label, String* text)
{
    if (ObjectAlive(label))
        label->set_text(text);
}

void AwardsShow(OrrinEngine::Component* component, bool shown)
{
    if (ObjectAlive(component))
        component->get_gameObject()->SetActive(shown);
}

void AwardsShow(OrrinEngine::GameObject* object, bool shown)
{
    if (ObjectAlive(object))
        object->SetActive(shown);
}

// The toolkit's inline colour markup for the figures: red, green and blue as two lower-case hex digits each.
std::string AwardsColourTag(const OrrinEngine::Color& colour)
{
    char tag[16];
    // Each channel is scaled and truncated, so 1.0 gives ff and 0.5 gives 7f. The tag takes eight
    // characters and the terminator, well inside the buffer.
    std::snprintf(tag, sizeof tag, "[%02x%02x%02x]", int(colour.r * 255.0f) & 0xff, int(colour.g * 255.0f) & 0xff,
                  int(colour.b * 255.0f) & 0xff);
    return tag;
}

void AwardsReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not expanded again and the loop ends. The searched text must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}

AwardsTile::AwardsTile()
{
    stars = ScriptRuntime::ArrayOf<UiToolkit::UISprite*>::New(3);
}

// Binds a fresh tile to its award. The model has to be stored before the two updates, since both
// return at once without one.
void AwardsTile::Initialise(AwardsPage* page, String* collectButtonName, UiToolkit::UIScrollView* scroll,
                            AwardModel* award)
{
    awardModel = award;
    parentAwardsPage = page;
    if (ObjectAlive(collectRoot))
        collectRoot->get_gameObject()->set_name(collectButtonName);
    UpdateText();
    UpdateVisible();
    widget = GetComponent<UiToolkit::UIWidget>().Get();
    if (ObjectAlive(widget) && ObjectAlive(scroll))
    {
        OrrinEngine::Transform* target = scroll->get_transform().Get();
        // Relative positions 0 and 1 with no pixel offset pin the tile's sides to the scroll
        // view's, so it spans the full width.
        widget->leftAnchor->Set(target, 0.0f, 0.0f);
        widget->rightAnchor->Set(target, 1.0f, 0.0f);
        widget->UpdateAnchors();
    }
}

void AwardsTile::UpdateText()
{
    if (!awardModel || !awardModel->data)
        return;
    AwardsSetText(title, LocalisationManager::Localised(awardModel->data->textTitle));
    AwardsSetText(description, FormatDescription(awardModel));
    AwardManager* manager = AwardManager::get_Instance();
    // The reward shown is that of the model's current level; without a manager the label reads x0.
    AwardsSetText(rewardText, String::New("x" + std::to_string(manager ? manager->RewardFor(awardModel->level) : 0)));
    const bool reached = awardModel->state == AwardModelState::CollectPending || awardModel->state == AwardModelState::Complete;
    // A reached level counts as a star before it is collected: level 1 with a collect pending
    // lights stars 0 and 1, while level 1 in progress lights only star 0.
    const int32_t lit = awardModel->level + (reached ? 1 : 0);
    for (int32_t i = 0; stars && i < stars->get_Length(); ++i)
        AwardsShow((*stars)[i], i < lit);
    if (ObjectAlive(progressBar))
    {
        progressBar->set_value(awardModel->Progress());
        // The figure is read back from the bar so that label and bar agree, and it is truncated:
        // 0.999 shows 99%, and 100% needs a full 1.0.
        AwardsSetText(progressLabel, String::New(std::to_string(int32_t(progressBar->get_value() * 100.0f)) + "%"));
    }
}

// Puts the award's two figures into the localised text in place of {0} and {1}, each wrapped in
// the keyword colour and closed with [-]. The caller must have checked that the award has data, as
// UpdateText does.
String* AwardsTile::FormatDescription(AwardModel* award)
{
    std::string text = ScriptRuntime::ToUtf8(LocalisationManager::Localised(award->data->textDescription));
    const std::string tag = AwardsColourTag(descriptionKeywordColour);
    AwardsReplaceAll(text, "{0}", tag + ScriptRuntime::ToUtf8(award->GetParamXFormatted()) + "[-]");
    AwardsReplaceAll(text, "{1}", tag + ScriptRuntime::ToUtf8(award->GetParamYFormatted()) + "[-]");
    return String::New(text);
}

void AwardsTile::UpdateVisible()
{
    if (!awardModel || !awardModel->data)
        return;
    const AwardModelState state = awardModel->state;
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    const bool signedIn = ObjectAlive(login) && login->IsLoggedIn();
    // An award that needs a sign-in shows the login button in place of its progress and collect
    // button until the player is signed in. A completed award is exempt and keeps its complete
    // mark.
    if (awardModel->data->get_requiresFacebook() && state != AwardModelState::Complete && !signedIn)
    {
        AwardsShow(fbLoginRoot, true);
        SetDisabled(true);
        AwardsShow(progressBar, false);
        AwardsShow(collectRoot, false);
        AwardsShow(completeRoot, false);
        return;
    }
    AwardsShow(fbLoginRoot, false);
    SetDisabled(false);
    // At most one of the three parts is shown, as each tests the same state for a different value.
    AwardsShow(progressBar, state == AwardModelState::InProgress);
    AwardsShow(collectRoot, state == AwardModelState::CollectPending);
    AwardsShow(completeRoot, state == AwardModelState::Complete);
}

// Polls the model rather than waiting for events, which also brings localised texts up to date
// after a language change.
void AwardsTile::Update()
{
    UpdateText();
    UpdateVisible();
}

void AwardsTile::OnPressedCollect()
{
    if (!awardModel)
        return;
    awardModel->Collect();
    // The awards are evaluated again after the collect, as on opening the page, and the tile picks
    // up the result in its next update.
    if (AwardManager* manager = AwardManager::get_Instance())
        manager->EvaluateAll(false);
}

void AwardsTile::OnPressedFBLogin()
{
    Vorrel::Log(Literal<"Login FB">());
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    if (!ObjectAlive(login))
        return;
    // The cast is unchecked, so the game client has to be a BasicKelnetter here.
    login->Login(static_cast<KelnetClient::BasicKelnetter*>(GetGameClient()));
}

void AwardsTile::SetDisabled(bool disabled)
{
    if (ObjectAlive(awardFadeOut))
        awardFadeOut->set_alpha(disabled ? 0.5f : 0.0f);
}

void AwardsPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"Awards">(), true);
}

void AwardsPage::HideMenu()
{
    // The page's own controller is preferred and the global one is the fallback. The panel is told
    // to hide before the interstitial is requested.
    UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"Awards">(), false);
    ui->ShowInterstitial();
}

void AwardsPage::Awake()
{
    Instance = this;
}

void AwardsPage::OnDestroy()
{
    // Clears the pointer only if it is still this page, so a newer page that has already woken
    // keeps its place.
    if (Instance == this)
        Instance = nullptr;
}

void AwardsPage::OnEnable()
{
    UIScreen::OnEnable();
    AwardManager* manager = AwardManager::get_Instance();
    if (!manager || !ObjectAlive(awardsTileReference) || !ObjectAlive(scrollViewGrid))
        return;
    // Evaluated before the loop, so the tiles start from current states.
    manager->EvaluateAll(false);
    AwardManager::ModelList* models = manager->awardModels;
    // Walked backwards because each new tile is moved to the front: models 2, 1, 0 end up as tiles
    // 0, 1, 2. A missing list starts at -1 and makes no tiles, yet the grid is still laid out.
    for (int32_t i = models ? models->get_Count() - 1 : -1; i >= 0; --i)
    {
        AwardModel* model = models->get_Item(i);
        if (!model || !model->data)
            continue;
        Ref<OrrinEngine::GameObject> copy =
            UiToolkit::DORUTools::AddChild(scrollViewGrid->get_gameObject().Get(), awardsTileReference->get_gameObject().Get());
        if (!copy.Get())
            continue;
        // The copy takes over the template's active state, and the template may be kept hidden in
        // the scene.
        copy->SetActive(true);
        Ref<AwardsTile> tile = copy->GetComponent<AwardsTile>();
        if (!ObjectAlive(tile.Get()))
            continue;
        copy->get_transform()->SetAsFirstSibling();
        tile->Initialise(this, String::Concat(String::New(kCollectButtonPrefix), model->data->identifier), scrollView, model);
    }
    scrollViewGrid->Reposition();
    if (ObjectAlive(scrollView))
        scrollView->ResetPosition();
    // Must follow the loop: the collect buttons get their names in Initialise, and the badge steps
    // find them by those names.
    BadgeManager::RefreshBadgesForScreen(get_panel());
}

void AwardsPage::OnDisable()
{
    if (!ObjectAlive(scrollViewGrid))
        return;
    // Inactive tiles are included, so none is left behind in the grid for the next opening.
    Ref<ScriptRuntime::ArrayOf<AwardsTile*>> tiles = reinterpret_cast<ScriptRuntime::ArrayOf<AwardsTile*>*>(
        scrollViewGrid->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<AwardsTile>(), true));
    for (int32_t i = 0; tiles.Get() && i < tiles->get_Length(); ++i)
    {
        OrrinEngine::GameObject* object = (*tiles)[i]->get_gameObject().Get();
        // Out of the grid at once, so a reopening in the same frame finds it empty.
        object->get_transform()->set_parent(nullptr);
        object->SetActive(false);
        OrrinEngine::Object::Destroy(object);
    }
}

// Leads from the main menu's Awards button to this award's collect button in two steps. The second
// step finds no button until the page has built its tiles, which is why opening the page refreshes
// the badges again.
void AwardsPage::AddNotificationPath(AwardModel* award)
{
    if (!award || !award->data)
        return;
    // AddPath gives null when there is no badge manager; the notification is then dropped.
    if (BadgePath* path = BadgeManager::AddPath(Literal<"MainMenu">(), Literal<"Awards">(), EBadgeType::BasicBadge))
        path->AddPath(Literal<"Awards">(), String::Concat(String::New(kCollectButtonPrefix), award->data->identifier), nullptr);
    BadgeManager::RefreshBadgesForScreen(get_panel());
}

AwardsPage* AwardsPage::Find()
{
    if (ObjectAlive(Instance))
        return Instance;
    UI* ui = UI::get_Instance();
    // Before Awake has run there is no Instance, so the page is fetched from the panel the
    // controller holds under this name.
    UiToolkit::UIPanel* panel = ui ? ui->GetPanel(Literal<"Awards">()) : nullptr;
    return ObjectAlive(panel) ? panel->GetComponent<AwardsPage>().Get() : nullptr;
}

UiToolkit::UIPanel* AwardsPage::get_panel()
{
    if (!ObjectAlive(_panel))
        _panel = GetComponent<UiToolkit::UIPanel>().Get();
    return _panel;
}

}

SCRIPT_DEFINE_CLASS(Game::AwardsTile, OrrinEngine::ScriptBehaviour, "", "AwardsTile", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(title);
    SCRIPT_FIELD(description);
    SCRIPT_FIELD(descriptionKeywordColour);
    SCRIPT_FIELD(rewardText);
    SCRIPT_FIELD(rewardIcon);
    SCRIPT_FIELD(stars);
    SCRIPT_FIELD(awardFadeOut);
    SCRIPT_FIELD(progressLabel);
    SCRIPT_FIELD(progressBar);
    SCRIPT_FIELD(collectRoot);
    SCRIPT_FIELD(completeRoot);
    SCRIPT_FIELD(fbLoginRoot);
    SCRIPT_FIELD(widget);
    SCRIPT_FIELD(scrollParent);
    SCRIPT_FIELD(awardModel, kFieldNotSerialized);
    SCRIPT_FIELD(parentAwardsPage, kFieldNotSerialized);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(UpdateText);
    SCRIPT_METHOD(UpdateVisible);
    SCRIPT_METHOD(FormatDescription);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnPressedCollect);
    SCRIPT_METHOD(OnPressedFBLogin);
    SCRIPT_METHOD(SetDisabled);
}

SCRIPT_DEFINE_CLASS(Game::AwardsPage, Game::UIScreen, "", "AwardsPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::AwardsPage;
    SCRIPT_FIELD(awardsTileReference);
    SCRIPT_FIELD(scrollViewGrid);
    SCRIPT_FIELD(scrollView);
    SCRIPT_FIELD(_panel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(PageOpenMenu);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    // UIScreen has its own OnEnable, so this one is registered as its override; it calls the base
    // version first.
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(AddNotificationPath);
    SCRIPT_METHOD(Find);
    SCRIPT_METHOD(get_panel);
}
