/*
 * Runs the character showroom: a root panel, the hero on a stage, and modes for characters,
 * outfits and boards that share one item grid. Each mode hands EnterMode a ModeEntry, and
 * ExitLastScreen runs the previous mode's exit before the new one is wired. A deferred call by
 * name then fills the grid with thumbnails; centring one passes its name to the mode's display
 * callback, and the end of the centring puts the item on the hero. Init has to run before a mode,
 * as it finds the grid's helpers and stages the hero, and Screen_CharactersExit undoes its work.
 */
#include "Game/Screens/UICharacter.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/DailyEventPage.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/GridMagnify.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/RazzleDazzle.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UITexture.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace ShowroomStore = KelnetClient::Store::Core;
using SpringPanel_OnFinished = UiToolkit::SpringPanel::OnFinished;

namespace
{

// Repeated names stay separate entries: the board twitch list of two moves written twice gives a
// bag of four, with each move in it two times.
ShuffleBag<String*>* UICharacterBag(std::initializer_list<const char*> names)
{
    auto* entries = ScriptRuntime::ArrayOf<String*>::New(int32_t(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        (*entries)[i++] = String::New(name);
    return ScriptRuntime::New<ShuffleBag<String*>>(entries);
}

// The result can be null, and each caller here tests it before use.
GrumHero* UICharacterHero()
{
    return GrumHero::Live();
}

// A null queued means that nothing follows the move. With instant set the move goes through
// PlayAnimationInstant, otherwise through PlayAnimation; the queued move is handed over last so
// that it follows either one. Without a hero the call does nothing.
void UICharacterPlay(const char* move, const char* queued, bool instant)
{
    GrumHero* hero = UICharacterHero();
    if (!hero)
        return;
    if (instant)
        hero->PlayAnimationInstant(String::New(move));
    else
        hero->PlayAnimation(String::New(move));
    if (queued)
        hero->PlayAnimationQueued(String::New(queued));
}

void UICharacterRefreshBadges(UIScreen* screen, const char* panel)
{
    if (UiToolkit::UIPanel* found = screen->GetPanel(String::New(panel)); ObjectAlive(found))
        BadgeManager::RefreshBadgesForScreen(found);
}

// The mode button's sparkle; every mode button holds one among its children.
void UICharacterHighlight(UIScreen* screen, const char* buttonName, bool on)
{
    UiToolkit::UIButton* button = screen->GetButton(String::New(buttonName));
    if (!ObjectAlive(button))
        return;
    auto* highlight = reinterpret_cast<RazzleDazzle*>(
        button->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<RazzleDazzle>()));
    if (ObjectAlive(highlight))
        highlight->SetActive(on);
}

// Gives 0 when there is no user. The result of GetSetting is not looked at, so whatever it leaves
// in value, which starts at 0, is what the caller gets.
int32_t UICharacterSetting(const std::string& key)
{
    int32_t value = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::New(key), value);
    return value;
}

// The name goes into setting keys such as "Tokens_" plus the name. Without a character manager it
// is an empty string, so callers need no null test.
std::string UICharacterName()
{
    CharacterManager* characters = CharacterManager::get_Instance();
    return characters ? ScriptRuntime::ToUtf8(characters->get_CharacterName()) : std::string();
}

// A null item, a missing cost list and an empty one all count as having no cost; FillStrip marks
// such items as owned.
bool UICharacterHasCost(ShowroomStore::StoreItem* item)
{
    return item && item->Costs && item->Costs->get_Length() > 0;
}

// A fresh delegate is made for removing as well as for adding. That works because delegates are
// equal when their target and method are equal, so the one removed need not be the same object
// that was added.
void UICharacterLoginHandler(UICharacter* screen, bool add)
{
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    if (!ObjectAlive(login))
        return;
    auto* handler = FacebookLoginCompleteHandler::FromMember<&UICharacter::FacebookLoginComplete>(screen);
    if (add)
        login->add_FacebookLoginComplete(handler);
    else
        login->remove_FacebookLoginComplete(handler);
}
}

// One column of the mode table: what a mode wires, shows and schedules when it opens.
struct UICharacter::ModeEntry
{
    // Kept in m_ExitCallback and run by ExitLastScreen, when another mode opens or the whole
    // showroom closes.
    ExitCallback* exit;
    const char* highlightButton;
    // Becomes the centring helper's onFinished, which is where the outfit and board modes change
    // what the hero has on.
    SpringPanel_OnFinished* centreFinished;
    // Becomes the grid's onReposition, which ties showing the panel to the layout that FinishFill
    // asks for once the thumbnails exist.
    UiToolkit::UIGrid::OnReposition* showPanel;
    OutfitItemDisplayCallback* display;
    // The calls are method names, not pointers: EnterMode builds event delegates from them, so
    // they must match the script methods letter by letter.
    const char* equipCall;
    const char* secondButton;
    const char* secondCall;
    const char* twitch;
};

// The bags are made with the object, so the centring and twitch callbacks can draw from them
// without a null test.
UICharacter::UICharacter()
    : m_SkateboardSwitchAnimations(UICharacterBag({"BoardSwitch01", "BoardSwitch02"})),
      m_SkateboardTwitchAnimations(UICharacterBag({"BoardTwitch01", "BoardTwitch02", "BoardTwitch01", "BoardTwitch02"})),
      m_OutfitTwitchAnimations(UICharacterBag({"Twitch01", "Twitch03", "Twitch02", "Twitch04"}))
{
}

// Init returns nothing, so the store is tested again here: without a store front list Init has
// only shown its message, and no mode may be opened on top of that.
void UICharacter::Screen_Characters()
{
    Init();
    StoreManager* store = StoreManager::get_Instance();
    if (store && store->get_StoreFrontList())
        Screen_CharacterSelect();
}

// Opens the root panel, stages the hero and finds the grid's helpers. The login handler is added
// on both ways out, with or without store data, since Screen_CharactersExit removes it in either
// case.
void UICharacter::Init()
{
    DisplayPanel(Literal<"MainMenu">(), false);
    StoreManager* store = StoreManager::get_Instance();
    if (!store || !store->get_StoreFrontList())
    {
        Message::DisplaySimpleMessage(LocalisationManager::Localised(Literal<"Error_Title">()),
                                      LocalisationManager::Localised(Literal<"Error_NoStoreData">()), nullptr);
        UICharacterLoginHandler(this, true);
        return;
    }
    DisplayPanel(Literal<"CharacterRoot">(), true);
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance(); ObjectAlive(cutscenes))
    {
        CharacterManager* characters = CharacterManager::get_Instance();
        // The render window needs both the widget that shows it and the character manager that
        // opens it. If either is gone, the stage is seen through the cutscene camera directly, and
        // the other branch must then stop the cutscene, wake the camera and centre it by itself.
        const bool windowed = ObjectAlive(m_CharacterWindow) && ObjectAlive(characters);
        if (windowed)
        {
            // The window stops the cutscene, wakes the cutscene camera and centres it itself; the camera draws into
            // the window's texture, which keeps nothing of the last frame.
            m_CharacterWindow->set_mainTexture(characters->OpenCharacterRenderWindow(m_FocalPostion));
            if (ObjectAlive(cutscenes->get_CutsceneCamera()))
                cutscenes->get_CutsceneCamera()->set_clearFlags(OrrinEngine::CameraClearFlags::SolidColor);
        }
        else
        {
            cutscenes->StopCutscene();
            cutscenes->set_CutsceneCameraGameObject(true);
            cutscenes->set_CameraCenterFlocalPosition(m_FocalPostion);
        }
        // Comes after both branches, since either of them wakes the camera, so it gets the same
        // depth with or without the window.
        if (ObjectAlive(cutscenes->get_CutsceneCamera()))
            cutscenes->get_CutsceneCamera()->set_depth(15.0f);
        // Staging reads the layer from the cutscene camera's culling mask, so the window must be
        // open first. Without a window the hero stays on his own layer and the other cameras go on
        // drawing him.
        if (windowed)
            StageHero(true);
    }
    if (ObjectAlive(m_ItemGrid))
    {
        // The centring helper and the magnifier sit on the grid's own object, the scroll view on
        // the grid's parent. Each is optional, and later uses test them again.
        m_CenterOnChild = m_ItemGrid->get_gameObject()->GetComponent<UiToolkit::UICenterOnChild>().Get();
        if (ObjectAlive(m_CenterOnChild))
            m_CenterOnChild->onCenter = UiToolkit::UICenterOnChild::OnCenterCallback::FromMember<
                &UICharacter::CenterCallback, UiToolkit::UICenterOnChild::OnCenterCallback>(this);
        if (Ref<OrrinEngine::Transform> parent = m_ItemGrid->get_transform()->get_parent(); parent.Get())
            m_ScrollView = parent->get_gameObject()->GetComponent<UiToolkit::UIScrollView>().Get();
        if (ObjectAlive(m_ScrollView))
            m_ScrollView->onDragStarted = UiToolkit::UIScrollView::OnDragNotification::FromMember<
                &UICharacter::StartDragCallback, UiToolkit::UIScrollView::OnDragNotification>(this);
        m_GridMagnify = m_ItemGrid->get_gameObject()->GetComponent<GridMagnify>().Get();
    }
    // m_CurrentCharacter is the one on show and may change while browsing; m_SelectedCharacter is
    // the one to go back to when character select closes. Both start from the manager's index,
    // which must be read before ChangeCharacter uses it.
    if (CharacterManager* characters = CharacterManager::get_Instance())
        m_CurrentCharacter = m_SelectedCharacter = characters->get_CharacterIndex();
    ChangeCharacter();
    if (GrumHero* hero = UICharacterHero())
    {
        hero->set_AnimationPrefix(eAnimationPrefix::Outfits);
        hero->PlayAnimation(Literal<"Idle">());
    }
    // Read after ChangeCharacter, so the name in the key is the one the manager reports once the
    // character has been set up.
    m_Tokens = UICharacterSetting("Tokens_" + UICharacterName());
    UICharacterLoginHandler(this, true);
}

// Sets up the character in m_CurrentCharacter and stands the hero on the mark with the same index.
// It serves opening the showroom, previewing an item and dropping a browsed character again.
void UICharacter::ChangeCharacter()
{
    CharacterManager* characters = CharacterManager::get_Instance();
    if (characters)
        characters->InitCharacter(m_CurrentCharacter, true);
    // Fetched after InitCharacter, so the transforms used below are those the manager leaves
    // behind.
    GrumHero* hero = UICharacterHero();
    // An index without a mark leaves the hero where he stands: with four marks, 0 to 3 move him,
    // while -1 and 4 do not.
    if (hero && ObjectAlive(hero->get_GrumTransform()) && m_CharacterSelectPosition && m_CurrentCharacter >= 0 &&
        m_CurrentCharacter < m_CharacterSelectPosition->get_Length())
        if (OrrinEngine::Transform* mark = (*m_CharacterSelectPosition)[m_CurrentCharacter]; ObjectAlive(mark))
        {
            hero->get_GrumTransform()->set_position(mark->get_position());
            hero->get_GrumTransform()->set_rotation(mark->get_rotation());
        }
    if (hero && ObjectAlive(hero->get_GrumAnimationTransform()))
    {
        // The model is switched on before the move starts, so the idle is played on an active
        // object.
        hero->get_GrumAnimationTransform()->get_gameObject()->SetActive(true);
        hero->PlayAnimationInstant(Literal<"Idle">());
    }
    if (characters)
    {
        characters->ResetShadow();
        // The character's skin is composed again for the character now shown.
        characters->m_RenderAvatar = true;
    }
}

// The window is the only view of the stage: the hero stands on the layer the cutscene camera alone draws, and the
// screen's other cameras leave that layer out while he does, so he is not also seen from wherever they stand.
void UICharacter::StageHero(bool staged)
{
    // Init calls this once with true and LateUpdate then repeats it, so staging again must do no
    // harm: the old layer and the camera list are taken on the first call alone, and later calls
    // just put the model on the layer once more.
    GrumHero* hero = UICharacterHero();
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    OrrinEngine::Camera* window = ObjectAlive(cutscenes) && ObjectAlive(cutscenes->get_CutsceneCamera())
                                      ? cutscenes->get_CutsceneCamera()
                                      : nullptr;
    // Stays 0 without a living cutscene camera, which refuses staging below. The mask is handled
    // as unsigned so that bit 31 can be shifted and tested like the others.
    const uint32_t mask = window ? uint32_t(window->get_cullingMask()) : 0u;
    // Undoing uses the saved layers and cameras instead of the cutscene camera, so it works even
    // when that camera is gone. A negative m_HeroLayerBefore means not staged, and then nothing is
    // put back.
    if (!staged)
    {
        if (hero && ObjectAlive(hero->get_GrumAnimationTransform()) && m_HeroLayerBefore >= 0)
            Generic::ForceLayer(hero->get_GrumAnimationTransform()->get_gameObject().Get(), m_HeroLayerBefore);
        // The one bit is set again instead of restoring a stored mask, so other changes made to a
        // camera's mask in the meantime survive. With staged layer 2, a mask of 0x0F became 0x0B,
        // and setting bit 2 gives 0x0F again. Cameras destroyed since then are passed over.
        if (m_StageHiddenFrom != nullptr && m_HeroLayerBefore >= 0)
            for (int32_t i = 0; i < m_StageHiddenFrom->get_Length(); ++i)
                if (OrrinEngine::Camera* camera = (*m_StageHiddenFrom)[i]; ObjectAlive(camera))
                    camera->set_cullingMask(int32_t(uint32_t(camera->get_cullingMask()) | (1u << m_HeroLayerStaged)));
        // Clearing both fields stops LateUpdate from staging again and lets the next opening save
        // fresh values.
        m_StageHiddenFrom = nullptr;
        m_HeroLayerBefore = -1;
        return;
    }
    // The mask has to be tested before the bit count below, because __builtin_ctz is undefined for
    // 0.
    if (mask == 0 || !hero || !ObjectAlive(hero->get_GrumAnimationTransform()))
        return;
    Ref<OrrinEngine::GameObject> model = hero->get_GrumAnimationTransform()->get_gameObject();
    // The lowest layer the window's camera draws: a mask of 0x300 has bits 8 and 9 set and gives
    // layer 8.
    const int32_t layer = __builtin_ctz(mask);
    // First staging only. On a later call the model is already on the staged layer, and saving
    // that as the old one would lose the way back.
    if (m_HeroLayerBefore < 0)
    {
        m_HeroLayerBefore = model->get_layer();
        m_HeroLayerStaged = layer;
        auto* cameras = ScriptRuntime::ArrayOf<OrrinEngine::Camera*>::New(OrrinEngine::Camera::get_allCamerasCount());
        OrrinEngine::Camera::GetAllCameras(cameras);
        // Counts the changed cameras and is also the place to write the next one. It cannot run
        // ahead of i, so the array can be packed in place without overwriting a camera not yet
        // looked at.
        int32_t hidden = 0;
        for (int32_t i = 0; i < cameras->get_Length(); ++i)
        {
            OrrinEngine::Camera* camera = (*cameras)[i];
            // Left alone are the window's own camera, cameras that draw into a texture, and those
            // that do not draw the layer anyway. The last test matters for undoing: with layer 8,
            // a mask of 0x1FF becomes 0x0FF and is listed, while a camera that had 0x0FF from the
            // start is not, so it does not gain bit 8 later.
            if (!ObjectAlive(camera) || camera == window || camera->get_targetTexture() != nullptr ||
                (uint32_t(camera->get_cullingMask()) & (1u << layer)) == 0)
                continue;
            camera->set_cullingMask(int32_t(uint32_t(camera->get_cullingMask()) & ~(1u << layer)));
            (*cameras)[hidden++] = camera;
        }
        // A list of exact length, so undoing touches just the cameras whose masks were changed.
        m_StageHiddenFrom = ScriptRuntime::ArrayOf<OrrinEngine::Camera*>::New(hidden);
        for (int32_t i = 0; i < hidden; ++i)
            (*m_StageHiddenFrom)[i] = (*cameras)[i];
    }
    // Reached on every staging call, not only the first, which is how pieces added to the hero
    // later get onto the layer.
    Generic::ForceLayer(model.Get(), layer);
}

// Characters, outfits and boards are built under the hero while the showroom is open; each new piece joins the stage.
void UICharacter::LateUpdate()
{
    // The saved layer is negative before staging and after it is undone, so nothing happens while
    // the showroom is closed or shown without a window.
    if (m_HeroLayerBefore >= 0)
        StageHero(true);
}

// Opens the showroom at one item: it first changes to a character who can wear the item if need
// be, then runs Init, then enters the mode that the item's store front belongs to.
void UICharacter::Screen_PreviewItem(int32_t itemId)
{
    StoreManager* store = StoreManager::get_Instance();
    CharacterManager* characters = CharacterManager::get_Instance();
    if (store && store->get_StoreFrontList() && characters && characters->get_CharacterNames())
    {
        ShowroomStore::StoreItem* item = store->FindItemID(itemId);
        auto* names = characters->get_CharacterNames();
        // The range test comes first, so an index of -1 or one past the names counts as not
        // wearing the item instead of reading outside the array.
        auto wears = [&](int32_t index) {
            return index >= 0 && index < names->get_Length() && StoreItemExtensions::CheckCharacter(item, (*names)[index]);
        };
        // The present character is kept if the item fits him; otherwise the lowest fitting index
        // wins. With three names, the present index 0 and an item for the last one only, the loop
        // ends at 2. If it fits nobody, the character stays.
        if (item && !wears(m_CurrentCharacter))
            for (int32_t i = 0; i < names->get_Length(); ++i)
                if (wears(i))
                {
                    m_CurrentCharacter = i;
                    ChangeCharacter();
                    // Has to come before Init, which reads the character index back from the
                    // manager and would otherwise overwrite the choice just made.
                    SaveCharacter();
                    break;
                }
    }
    Init();
    if (!store || !store->get_StoreFrontList())
        return;
    ShowroomStore::StoreFront* front = store->FindStoreFrontById(itemId);
    if (!front)
        return;
    // Boards have a mode of their own that takes the item's ID directly; the other store fronts
    // are treated as outfit categories.
    if (String::Equals(front->Name, Literal<"Skateboard">()))
    {
        Screen_SkateboardsFocus(itemId);
        return;
    }
    // Screen_Outfit empties the category and schedules a focus on "Torso". Both are replaced here,
    // so the category is set after the call, and the pending focus is cancelled before one for the
    // item's own category is scheduled.
    Screen_Outfit();
    m_CurrentCatagory = front->Name;
    ExtensionMethods::CancelInvokeKQ(this, Literal<"OutfitCatagoryFocus">());
    // The arguments are matched by position to OutfitCatagoryFocus(category, itemId), so their
    // order and the boxed int32_t must follow its signature.
    auto* arguments = ScriptRuntime::ArrayOf<System::Object*>::New(2);
    (*arguments)[0] = reinterpret_cast<System::Object*>(front->Name);
    (*arguments)[1] = ScriptRuntime::Box(itemId);
    ExtensionMethods::InvokeFrameKQ(this, Literal<"OutfitCatagoryFocus">(), 1, arguments);
}

// Wires the shared grid, buttons and callbacks for one mode. The caller then sets its category,
// schedules the fill and starts the twitch.
void UICharacter::EnterMode(const ModeEntry& mode)
{
    // Goes first, because the old mode's exit still reads the shared state, such as the category,
    // and because it clears m_ExitCallback, which is filled again on the next line.
    ExitLastScreen();
    m_ExitCallback = mode.exit;
    UICharacterHighlight(this, mode.highlightButton, true);
    if (ObjectAlive(m_CenterOnChild))
        m_CenterOnChild->onFinished = mode.centreFinished;
    if (ObjectAlive(m_ItemGrid))
        m_ItemGrid->onReposition = mode.showPanel;
    m_ItemDisplayCallback = mode.display;
    // Must come before the binding below, as it empties the click lists of the main buttons.
    ResetMainButtons();
    auto bind = [this](const char* buttonName, const char* call) {
        UiToolkit::UIButton* button = GetButton(String::New(buttonName));
        if (!ObjectAlive(button))
            return;
        // A new list replaces the old one, so the button carries this mode's call and no other.
        button->onClick = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        button->onClick->Add(ScriptRuntime::New<UiToolkit::EventDelegate>(this, String::New(call)));
    };
    bind("ManagedButton CharacterSelect", mode.equipCall);
    bind(mode.secondButton, mode.secondCall);
}

void UICharacter::Screen_CharacterSelect()
{
    using Self = UICharacter;
    // Everything that differs from the other modes is in this entry. The second button is the
    // locked one here, where outfits and boards use the buy button.
    EnterMode({ExitCallback::FromMember<&Self::CharacterSelectExitCallback, ExitCallback>(this),
               "ManagedButton Character_Celebrity",
               SpringPanel_OnFinished::FromMember<&Self::Character_CenterFinishCallback, SpringPanel_OnFinished>(this),
               UiToolkit::UIGrid::OnReposition::FromMember<&Self::ShowCharacterPanel, UiToolkit::UIGrid::OnReposition>(this),
               OutfitItemDisplayCallback::FromMember<&Self::CharacterDisplay, OutfitItemDisplayCallback>(this),
               "CharacterSelect_EquipCallback", "ManagedButton CharacterLocked", "CharacterSelect_LockedCallback",
               "Outfit_Twitch"});
    // The text key ends in the character's index: index 2 looks up "CharacterName2".
    SetLabelText("ManagedLabel CharacterTitle",
                 LocalisationManager::Localised(String::New("CharacterName" + std::to_string(m_CurrentCharacter))));
    // The power label belongs to outfits and boards, which switch it on again when they open.
    if (UiToolkit::UILabel* power = GetLabel(Literal<"ManagedLabel CharacterPower">()); ObjectAlive(power))
        power->set_enabled(false);
    // CharacterStartInvoke looks up the store front by this name when it runs later. It is set
    // after EnterMode, because the exit of the outfit mode still needs the old category to find
    // its button.
    m_CurrentCatagory = Literal<"Character">();
    if (CharacterManager* characters = CharacterManager::get_Instance())
        m_CurrentCharacter = m_SelectedCharacter = characters->get_CharacterIndex();
    SetButtonShown("ManagedButton CharacterSelect", false);
    DisplayPanel(Literal<"CharacterSelect">(), true);
    UICharacterPlay("Idle", nullptr, true);
    // The fill is deferred, and CharacterSelectExitCallback cancels it under the same name, so
    // leaving the mode before it has run fills nothing into the next mode's grid.
    ExtensionMethods::InvokeFrameKQ(this, Literal<"CharacterStartInvoke">(), 1, nullptr);
    // Starts the chain of twitches; UICharacterTwitch schedules the next one under the same name
    // until the mode's exit cancels it.
    Invoke(Literal<"Outfit_Twitch">(), float(OrrinEngine::Random::Range(3, 5)));
}

void UICharacter::Screen_Outfit()
{
    using Self = UICharacter;
    EnterMode({ExitCallback::FromMember<&Self::OutfitExitCallback, ExitCallback>(this), "ManagedButton Character_Outfits",
               SpringPanel_OnFinished::FromMember<&Self::Outfit_CenterFinishCallback, SpringPanel_OnFinished>(this),
               UiToolkit::UIGrid::OnReposition::FromMember<&Self::ShowOutfitItemPanel, UiToolkit::UIGrid::OnReposition>(this),
               OutfitItemDisplayCallback::FromMember<&Self::OutfitItemDisplay, OutfitItemDisplayCallback>(this),
               "Outfit_EquipCallback", "ManagedButton CharacterBuy", "Outfit_BuyCallback", "Outfit_Twitch"});
    if (UiToolkit::UILabel* power = GetLabel(Literal<"ManagedLabel CharacterPower">()); ObjectAlive(power))
        power->set_enabled(true);
    UICharacterPlay("Idle", nullptr, false);
    // With no category set, OutfitCatagoryFocus has no earlier slot to load again when it first
    // runs. It follows EnterMode, whose exit call may still need the old value.
    m_CurrentCatagory = String::GetEmpty();
    // Opens on the torso category; an ID of -1 asks for the worn item instead of a particular one.
    auto* arguments = ScriptRuntime::ArrayOf<System::Object*>::New(2);
    (*arguments)[0] = reinterpret_cast<System::Object*>(Literal<"Torso">());
    (*arguments)[1] = ScriptRuntime::Box(int32_t(-1));
    ExtensionMethods::InvokeFrameKQ(this, Literal<"OutfitCatagoryFocus">(), 1, arguments);
    DisplayPanel(Literal<"Outfits">(), true);
    Invoke(Literal<"Outfit_Twitch">(), float(OrrinEngine::Random::Range(3, 5)));
}

// Opens the boards with the given item in focus; -1 stands for the board in use, which FillStrip
// looks up by name.
void UICharacter::Screen_SkateboardsFocus(int32_t itemId)
{
    using Self = UICharacter;
    m_CurrentCatagory = Literal<"Skateboard">();
    EnterMode({ExitCallback::FromMember<&Self::Screen_SkateboardsExit, ExitCallback>(this),
               "ManagedButton Character_Skateboards",
               SpringPanel_OnFinished::FromMember<&Self::Skateboard_CenterFinishCallback, SpringPanel_OnFinished>(this),
               UiToolkit::UIGrid::OnReposition::FromMember<&Self::ShowSkateboardPanel, UiToolkit::UIGrid::OnReposition>(this),
               OutfitItemDisplayCallback::FromMember<&Self::SkateboardDisplay, OutfitItemDisplayCallback>(this),
               "Skateboard_EquipCallback", "ManagedButton CharacterBuy", "Skateboard_BuyCallback", "Skateboard_Twitch"});
    if (UiToolkit::UILabel* power = GetLabel(Literal<"ManagedLabel CharacterPower">()); ObjectAlive(power))
        power->set_enabled(true);
    // The mode's exit of an earlier mode may have emptied the category.
    m_CurrentCatagory = Literal<"Skateboard">();
    // One argument, matching SkateboardStartInvoke(itemId).
    auto* arguments = ScriptRuntime::ArrayOf<System::Object*>::New(1);
    (*arguments)[0] = ScriptRuntime::Box(itemId);
    // The base move of this mode: Skateboard_Twitch plays its fidgets only while "BoardCycle" is
    // running and returns to it afterwards.
    UICharacterPlay("BoardCycle", nullptr, true);
    ExtensionMethods::InvokeFrameKQ(this, Literal<"SkateboardStartInvoke">(), 1, arguments);
    Invoke(Literal<"Skateboard_Twitch">(), float(OrrinEngine::Random::Range(3, 5)));
}

void UICharacter::ExitLastScreen()
{
    if (m_ExitCallback)
    {
        // The field is cleared before the call, so an exit that led back here would not run a
        // second time, and the local reference keeps hold of the delegate while it runs.
        Ref<ExitCallback> exit = m_ExitCallback;
        m_ExitCallback = nullptr;
        exit->Invoke();
    }
    // Done even when no mode was open, so each mode starts with an empty grid.
    if (ObjectAlive(m_ItemGrid))
        Generic::DestroyChildren(m_ItemGrid->get_gameObject().Get());
}

void UICharacter::CharacterSelectExitCallback()
{
    DisplayPanel(Literal<"CharacterSelect">(), false);
    UICharacterHighlight(this, "ManagedButton Character_Celebrity", false);
    // A character who was only looked at is dropped here: m_CurrentCharacter goes back to the
    // selected index, and ChangeCharacter sets that one up again.
    m_CurrentCharacter = m_SelectedCharacter;
    ChangeCharacter();
    // Each call must be cancelled by the counterpart of what scheduled it: InvokeFrameKQ goes with
    // CancelInvokeKQ, Invoke with CancelInvoke.
    ExtensionMethods::CancelInvokeKQ(this, Literal<"CharacterStartInvoke">());
    CancelInvoke(Literal<"Outfit_Twitch">());
    ClearUpAssets();
}

void UICharacter::OutfitExitCallback()
{
    // Gives the category's button its plain sprite back. The name is built from the current
    // category, so "Hat" leads to "ManagedButton Hat", and this must run before another category
    // is set.
    UpdateButtonSprite(String::Concat(Literal<"ManagedButton ">(), m_CurrentCatagory), Literal<"grey_box">());
    DisplayPanel(Literal<"Outfits">(), false);
    UICharacterHighlight(this, "ManagedButton Character_Outfits", false);
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->RefreshCharacter();
    OrrinEngine::Resources::UnloadUnusedAssets();
    ExtensionMethods::CancelInvokeKQ(this, Literal<"OutfitCatagoryFocus">());
    CancelInvoke(Literal<"Outfit_Twitch">());
}

void UICharacter::Screen_SkateboardsExit()
{
    UICharacterHighlight(this, "ManagedButton Character_Skateboards", false);
    DisplayPanel(Literal<"Skateboards">(), false);
    if (CharacterManager* characters = CharacterManager::get_Instance())
        characters->RefreshSkateboard();
    OrrinEngine::Resources::UnloadUnusedAssets();
    // The trail is started by Skateboard_CenterFinishCallback when a board has been centred, so
    // leaving the mode has to stop it.
    if (GrumHero* hero = UICharacterHero(); hero && ObjectAlive(hero->get_TrailEmitter()))
        hero->get_TrailEmitter()->Stop();
    ExtensionMethods::CancelInvokeKQ(this, Literal<"SkateboardStartInvoke">());
    CancelInvoke(Literal<"Skateboard_Twitch">());
}

void UICharacter::Screen_CharactersExit()
{
    // The mode is closed while the stage is still up, since its exit may set the character up
    // again or change what he has on.
    ExitLastScreen();
    DisplayPanel(Literal<"CharacterRoot">(), false);
    // Closing the window stops the cutscene too; its texture goes back to the device.
    if (CharacterManager* characters = CharacterManager::get_Instance();
        ObjectAlive(m_CharacterWindow) && ObjectAlive(characters))
    {
        // The widget lets go of the texture before the window that owns it is closed, so it is not
        // left showing a closed one. The hero goes back to his layer in between, which also ends
        // the staging in LateUpdate.
        m_CharacterWindow->set_mainTexture(nullptr);
        StageHero(false);
        characters->CloseCharacterRenderWindow();
    }
    else if (CutsceneManager* cutscenes = CutsceneManager::get_Instance(); ObjectAlive(cutscenes))
        cutscenes->StopCutscene();
    DisableParticleSystem();
    if (UI* ui = get_UiInstance(); ObjectAlive(ui))
        ui->FrontendCharacterUpdate();
    DisplayPanel(Literal<"MainMenu">(), true);
    ClearUpAssets();
    UICharacterLoginHandler(this, false);
}

// Merges requests made close together. Leaving the showroom from character select asks twice, once
// in the mode's exit and once in Screen_CharactersExit, and the check for a pending call turns
// that into a single unload.
void UICharacter::ClearUpAssets()
{
    if (!ExtensionMethods::CheckInvokeKQ(this, Literal<"ClearUpInvoke">()))
        ExtensionMethods::InvokeFrameKQ(this, Literal<"ClearUpInvoke">(), 1, nullptr);
}

// Called by name from ClearUpAssets, so the name there and here must stay the same.
void UICharacter::ClearUpInvoke()
{
    OrrinEngine::Resources::UnloadUnusedAssets();
}

// The modes share these buttons, so all are hidden and stripped of their clicks; a mode then binds
// the two it needs.
void UICharacter::ResetMainButtons()
{
    for (const char* name : {"ManagedButton Character Selected", "ManagedButton CharacterSelect", "ManagedButton CharacterBuy",
                             "ManagedButton CharacterFacebook", "ManagedButton CharacterToken", "ManagedButton CharacterLocked"})
        ResetMainButton(String::New(name));
}

void UICharacter::ResetMainButton(String* buttonName)
{
    UiToolkit::UIButton* button = GetButton(buttonName);
    if (!ObjectAlive(button))
        return;
    button->get_gameObject()->SetActive(false);
    // Empties the list the button already has. EnterMode gives the bound buttons a new list, so a
    // missing one is simply passed over here.
    if (button->onClick)
        button->onClick->Clear();
}

// All states get the same sprite, so the mark of the chosen category does not disappear while the
// button is hovered, pressed or disabled.
void UICharacter::UpdateButtonSprite(String* buttonName, String* spriteName)
{
    UiToolkit::UIButton* button = GetButton(buttonName);
    if (!ObjectAlive(button))
        return;
    button->hoverSprite = spriteName;
    button->disabledSprite = spriteName;
    button->set_normalSprite(spriteName);
    button->pressedSprite = spriteName;
}

// Gives the level of the first board upgrade among the rewards, or -1 for a null item, no rewards
// or none of that type. FillStrip lists only boards at level 0, so both -1 and 1 keep an item off
// the strip.
int32_t UICharacter::GetUpgrade(ShowroomStore::StoreItem* item)
{
    for (int32_t i = 0; item && item->Rewards && i < item->Rewards->get_Length(); ++i)
        if (auto* upgrade = ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::SkateboardUpgrade>(
                reinterpret_cast<System::Object*>((*item->Rewards)[i])))
            return upgrade->Level;
    return -1;
}

// Gives null without a template or a grid, and the fill loops then skip the item. The item itself
// must not be null, since its ID is read for the name.
OrrinEngine::GameObject* UICharacter::AddThumbnail(String* category, ShowroomStore::StoreItem* item, String* texturePath)
{
    if (!ObjectAlive(m_OutfitItem) || !ObjectAlive(m_ItemGrid))
        return nullptr;
    Ref<OrrinEngine::GameObject> thumbnail =
        reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(m_OutfitItem));
    // The display callbacks receive nothing but this name, so it carries both category and item:
    // "Hat" and ID 12 give "Hat_12".
    thumbnail->set_name(String::New(ScriptRuntime::ToUtf8(category) + "_" + std::to_string(item->ItemId)));
    Generic::ObjectAttach(thumbnail->get_transform().Get(), m_ItemGrid->get_transform().Get());
    if (Ref<UiToolkit::UITexture> texture = thumbnail->GetComponent<UiToolkit::UITexture>(); ObjectAlive(texture.Get()))
        texture->set_mainTexture(OrrinEngine::Resources::Load<OrrinEngine::Texture>(texturePath));
    return thumbnail.Get();
}

// The last step of each fill. The grid is laid out first, then the scroll view is reset to the new
// content, and the magnifier starts last, when the thumbnails are in place.
void UICharacter::FinishFill(bool outfitPanel)
{
    if (ObjectAlive(m_ItemGrid))
    {
        m_ItemGrid->set_repositionNow(true);
        m_ItemGrid->Reposition();
    }
    if (ObjectAlive(m_ScrollView))
        m_ScrollView->ResetPosition();
    if (ObjectAlive(m_GridMagnify))
        m_GridMagnify->Init();
    UICharacterRefreshBadges(this, "CharacterRoot");
    // Only the outfit fill passes true, as its panel has badges of its own besides those on the
    // root panel.
    if (outfitPanel)
    {
        UICharacterRefreshBadges(this, "Outfits");
        BadgeManager::RefreshBadgeVisibility();
    }
}

namespace
{
// Does nothing when the template has no child of that name.
void UICharacterMark(OrrinEngine::GameObject* thumbnail, const char* child)
{
    if (Ref<OrrinEngine::Transform> found = thumbnail->get_transform()->Find(String::New(child)); found.Get())
        found->get_gameObject()->SetActive(true);
}

// The daily event's mark: the first overlay among the thumbnail's children, inactive ones included.
void UICharacterEventMark(OrrinEngine::GameObject* thumbnail)
{
    auto* overlays = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        thumbnail->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UIDailyEventItemOverlay>(), true));
    if (overlays && overlays->get_Length() > 0)
        (*overlays)[0]->get_gameObject()->SetActive(true);
}
}

// The outfit and board strips: the items the character may see, the owned and daily event marks, and the
// worn item (or the one asked for) focused.
void UICharacter::FillStrip(String* category, ShowroomStore::StoreFront* front, String* characterName, String* equipped,
                            int32_t itemId, bool boards)
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    User* user = User::get_Instance();
    // A missing store front or item list gives an empty strip instead of an error. The test is
    // repeated in the condition, so it also guards the length.
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
    {
        ShowroomStore::StoreItem* item = (*front->Items)[i];
        // Both strips leave out disabled items and those for other characters. Boards must then be
        // at upgrade level 0, while outfits must not be hidden according to the character manager.
        if (!item || !item->ItemEnabled || !StoreItemExtensions::CheckCharacter(item, characterName) ||
            (boards ? GetUpgrade(item) != 0 : CharacterManager::CheckHidden(item)))
            continue;
        OrrinEngine::GameObject* thumbnail =
            AddThumbnail(category, item,
                         boards ? StoreItemExtensions::GetGenericThumbnailPath(item)
                                : StoreItemExtensions::GetThumbnailPath(item, characterName));
        if (!thumbnail)
            continue;
        // Bought items are owned, and so is anything without a cost, which needs no purchase.
        if ((user && user->CheckPurchase(item->ItemId)) || !UICharacterHasCost(item))
            UICharacterMark(thumbnail, "Sprite Owned");
        if (ObjectAlive(events) && events->IsDailyEventItem(item->ItemId))
            UICharacterEventMark(thumbnail);
        // The setting stores the worn item's name, so it is matched by name and its ID noted. If
        // no item was asked for, the ID becomes the wanted one: with 12 worn and -1 passed, itemId
        // turns into 12 and this same item passes the test below. With 30 passed, 12 is still
        // noted as worn, but the focus goes to 30.
        if (String::Equals(item->Name, equipped))
        {
            m_CurrentEquipItem = item->ItemId;
            if (itemId == -1)
                itemId = item->ItemId;
        }
        if (itemId != item->ItemId)
            continue;
        // The flag is false for the display made while filling; CenterCallback passes true when
        // the player's scrolling brings an item to the centre.
        if (boards)
            SkateboardDisplay(thumbnail->get_name(), false);
        else
            OutfitItemDisplay(thumbnail->get_name(), false);
        // Remembered so that CenterOnThumbnail can move the strip to it.
        m_ThumbnailTransform = thumbnail->get_transform().Get();
    }
}

// Fills the strip for one outfit category. It runs deferred by name when the mode opens and
// directly when a category button is pressed.
void UICharacter::OutfitCatagoryFocus(String* category, int32_t itemId)
{
    CharacterManager* characters = CharacterManager::get_Instance();
    // Before the category changes, the manager loads the slot being left again. The slot is found
    // by comparing names, from 0 up to and including Hands, and an empty category, as after
    // Screen_Outfit, skips the search.
    if (!String::IsNullOrEmpty(m_CurrentCatagory) && characters)
        for (int32_t slot = 0; slot <= int32_t(eAvatarSegments::Hands); ++slot)
            if (ScriptRuntime::ToUtf8(m_CurrentCatagory) == AvatarSegmentName(eAvatarSegments(slot)))
                characters->LoadItem(eAvatarSegments(slot));
    m_CurrentCatagory = category;
    UpdateButtonSprite(String::Concat(Literal<"ManagedButton ">(), category), Literal<"grey_dark_box">());
    if (ObjectAlive(m_ItemGrid))
        Generic::DestroyChildren(m_ItemGrid->get_gameObject().Get());
    StoreManager* store = StoreManager::get_Instance();
    ShowroomStore::StoreFront* front = store ? store->FindStoreFront(category) : nullptr;
    String* characterName = String::New(UICharacterName());
    String* equipped = nullptr;
    User* user = User::get_Instance();
    // The worn item is kept per character and category, under "Outfit_", the character's name, "_"
    // and the category, so for hats the key ends in "_Hat". Without a user or a stored value the
    // empty string is used, so FillStrip gets a string and not null.
    if (!user || !user->GetSetting(String::New("Outfit_" + ScriptRuntime::ToUtf8(characterName) + "_" +
                                               ScriptRuntime::ToUtf8(category)),
                                   equipped))
        equipped = String::GetEmpty();
    FillStrip(category, front, characterName, equipped, itemId, false);
    FinishFill(true);
}

// The deferred fill of the board strip. It relies on m_CurrentCatagory being "Skateboard", which
// Screen_SkateboardsFocus sets before scheduling it.
void UICharacter::SkateboardStartInvoke(int32_t itemId)
{
    if (ObjectAlive(m_ItemGrid))
        Generic::DestroyChildren(m_ItemGrid->get_gameObject().Get());
    StoreManager* store = StoreManager::get_Instance();
    ShowroomStore::StoreFront* front = store ? store->FindStoreFront(m_CurrentCatagory) : nullptr;
    String* characterName = String::New(UICharacterName());
    String* equipped = nullptr;
    User* user = User::get_Instance();
    if (!user || !user->GetSetting(String::New("Outfit_" + ScriptRuntime::ToUtf8(characterName) + "_Skateboard"), equipped))
        equipped = String::GetEmpty();
    FillStrip(m_CurrentCatagory, front, characterName, equipped, itemId, true);
    FinishFill(false);
    // Shown after the fill, so the panel opens with its thumbnails already in the grid.
    DisplayPanel(Literal<"Skateboards">(), true);
}

void UICharacter::CharacterStartInvoke()
{
    if (ObjectAlive(m_ItemGrid))
        Generic::DestroyChildren(m_ItemGrid->get_gameObject().Get());
    StoreManager* store = StoreManager::get_Instance();
    ShowroomStore::StoreFront* front = store ? store->FindStoreFront(m_CurrentCatagory) : nullptr;
    DailyEventManager* events = DailyEventManager::get_Instance();
    // Matches no item, so without a running character bonus event nothing gets marked.
    int32_t bonusCharacter = -1;
    if (ObjectAlive(events) && events->get_currentEvent() &&
        events->get_currentEvent()->get_type() == eDailyEventType::CharacterBonus)
        if (auto* bonus = ScriptRuntime::As<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventCharacterBonus>(
                reinterpret_cast<System::Object*>(events->get_currentEvent()->get_bulletin())))
            bonusCharacter = bonus->character;
    // The position in the store front doubles as the character index, so the order of its items
    // must match the manager's characters. Skipped items still count: with item 0 disabled, the
    // item at 1 is still character 1.
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
    {
        ShowroomStore::StoreItem* item = (*front->Items)[i];
        if (!item || !item->ItemEnabled)
            continue;
        OrrinEngine::GameObject* thumbnail =
            AddThumbnail(m_CurrentCatagory, item, StoreItemExtensions::GetGenericThumbnailPath(item));
        if (!thumbnail)
            continue;
        if (i == bonusCharacter)
            UICharacterEventMark(thumbnail);
        // The selected character's item counts as the equipped one and takes the focus, as the
        // worn item does on the other strips.
        if (i == m_SelectedCharacter)
        {
            m_CurrentEquipItem = item->ItemId;
            OutfitItemDisplay(thumbnail->get_name(), false);
            m_ThumbnailTransform = thumbnail->get_transform().Get();
        }
    }
    FinishFill(false);
}

void UICharacter::OutfitCatagoryCallback()
{
    // Must come first, because OutfitCatagoryFocus overwrites the category that this name is built
    // from.
    UpdateButtonSprite(String::Concat(Literal<"ManagedButton ">(), m_CurrentCatagory), Literal<"grey_box">());
    Ref<UiToolkit::UIButton> pressed = UiToolkit::UIButton::current;
    if (!ObjectAlive(pressed.Get()))
        return;
    // The category is read from the pressed button's name, so the buttons must be named with it as
    // the second word. A name without a blank is ignored.
    const std::string name = ScriptRuntime::ToUtf8(pressed->get_name());
    const size_t blank = name.find(' ');
    if (blank == std::string::npos)
        return;
    const size_t end = name.find(' ', blank + 1);
    // Takes the word between the first and second blank, or up to the end. For "ManagedButton Hat
    // Left" the blanks are at 13 and 17, so 17 - 13 - 1 = 3 letters from 14 on give "Hat". The -1
    // focuses the worn item.
    OutfitCatagoryFocus(String::New(name.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1)),
                        -1);
}

void UICharacter::CenterCallback(OrrinEngine::GameObject* centered)
{
    // Lowers the thumbnail centred before, so it must run while m_ThumbnailTransform still points
    // to that one. If the same thumbnail is centred again, it drops to depth 1 and goes back to 4
    // below.
    StartDragCallback();
    if (!ObjectAlive(centered))
        return;
    m_ThumbnailTransform = centered->get_transform().Get();
    if (Ref<UiToolkit::UITexture> texture = centered->GetComponent<UiToolkit::UITexture>(); ObjectAlive(texture.Get()))
        texture->set_depth(4);
    if (m_ItemDisplayCallback)
        Ref<OutfitItemDisplayCallback>(m_ItemDisplayCallback)->Invoke(centered->get_name(), true);
}

void UICharacter::StartDragCallback()
{
    // The thumbnail may have been destroyed with the grid's children when the strip was filled
    // anew, while the pointer to it remains. Besides CenterCallback, the scroll view calls this
    // method when a drag starts.
    if (!ObjectAlive(m_ThumbnailTransform))
        return;
    if (Ref<UiToolkit::UITexture> texture = m_ThumbnailTransform->GetComponent<UiToolkit::UITexture>();
        ObjectAlive(texture.Get()))
        texture->set_depth(1);
}

// Moves the strip to the thumbnail remembered by the last fill or centring; nothing happens if it
// has been destroyed or there is no centring helper.
void UICharacter::CenterOnThumbnail()
{
    if (ObjectAlive(m_ThumbnailTransform) && ObjectAlive(m_CenterOnChild))
        m_CenterOnChild->CenterOn(m_ThumbnailTransform);
}

// Runs when the centring has finished, so the hero changes clothes for the item the strip stops at
// and not for each one passing by. "Idle" is queued after the shuffle because Outfit_Twitch waits
// for it.
void UICharacter::Outfit_CenterFinishCallback()
{
    if (CharacterManager* characters = CharacterManager::get_Instance(); characters && m_CurrentCItem)
        characters->ChangeItem(m_CurrentCatagory, m_CurrentCItem->Name);
    UICharacterPlay(String::Equals(m_CurrentCatagory, Literal<"Hat">()) ? "ShuffleUp" : "ShuffleDown", "Idle",
                    false);
}

void UICharacter::Skateboard_CenterFinishCallback()
{
    if (GrumHero* hero = UICharacterHero())
    {
        // "BoardCycle" is queued behind the switch move, which brings the hero back to the base
        // move that Skateboard_Twitch waits for.
        hero->PlayAnimation(m_SkateboardSwitchAnimations->Next());
        hero->PlayAnimationQueued(Literal<"BoardCycle">());
    }
    if (CharacterManager* characters = CharacterManager::get_Instance(); characters && m_CurrentCItem)
        characters->ChangeSkateboard(m_CurrentCItem->Name);
    if (GrumHero* hero = UICharacterHero(); hero && ObjectAlive(hero->get_TrailEmitter()))
        hero->get_TrailEmitter()->Play();
}

namespace
{
// A fidget from the bag while the hero rests in its base move; otherwise it tries again a little later.
void UICharacterTwitch(UICharacter* screen, const char* base, ShuffleBag<String*>* bag, const char* self)
{
    // Without a hero nothing is scheduled again, so the chain ends until a mode starts a new one.
    GrumHero* hero = UICharacterHero();
    if (!hero)
        return;
    if (!hero->IsAnimationPlaying(String::New(base)))
    {
        screen->Invoke(String::New(self), OrrinEngine::Random::Range(3.0f, 5.0f));
        return;
    }
    String* twitch = bag->Next();
    hero->PlayAnimation(twitch);
    hero->PlayAnimationQueued(String::New(base));
    // The pause is counted from the end of the fidget: with a clip of 2 seconds and a draw of 3.5,
    // the next attempt comes after 5.5.
    screen->Invoke(String::New(self), hero->AnimationTime(twitch) + OrrinEngine::Random::Range(3.0f, 5.0f));
}
}

void UICharacter::Outfit_Twitch()
{
    // The last argument is this method's own name, under which it is scheduled again and which the
    // character and outfit exits cancel.
    UICharacterTwitch(this, "Idle", m_OutfitTwitchAnimations, "Outfit_Twitch");
}

void UICharacter::Skateboard_Twitch()
{
    UICharacterTwitch(this, "BoardCycle", m_SkateboardTwitchAnimations, "Skateboard_Twitch");
}

void UICharacter::FacebookLoginComplete(KelnetClient::Facebook::SignIn::ConnectFacebook*)
{
    // A login only matters while the login button is on view. The focused thumbnail is then
    // displayed once more through the mode's callback, so its buttons can follow the new state;
    // the message itself is not read.
    UiToolkit::UIButton* facebook = GetButton(Literal<"ManagedButton CharacterFacebook">());
    if (!ObjectAlive(facebook) || !facebook->get_gameObject()->get_activeInHierarchy() ||
        !ObjectAlive(m_ThumbnailTransform) || !m_ItemDisplayCallback)
        return;
    Ref<OutfitItemDisplayCallback>(m_ItemDisplayCallback)->Invoke(m_ThumbnailTransform->get_name(), true);
}

// Only true has an effect, and false leaves the present move running.
void UICharacter::PlayStoreAnimation(bool play)
{
    if (play)
        UICharacterPlay("Idle", nullptr, false);
}

// Looks on the controller's own object first, then through everything under the root, inactive
// objects included, since the page may be switched off. The first one found is taken, and null
// means there is none.
UICharacter* UICharacter::OfFlowController(UI* ui)
{
    if (!ObjectAlive(ui))
        return nullptr;
    if (UICharacter* page = ui->get_gameObject()->GetComponent<UICharacter>().Get())
        return page;
    auto* pages = ui->get_transform()->get_root()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UICharacter>(), true);
    return pages && pages->get_Length() > 0 ? reinterpret_cast<UICharacter*>(pages->GetValue(0)) : nullptr;
}

// No name means that any character will do. Otherwise the texts are compared, not the string
// objects.
bool UICharacter::BadgeActiveHandler_CharacterIs(String* characterName)
{
    return !characterName || ScriptRuntime::ToUtf8(characterName) == UICharacterName();
}

// Compares the objects themselves and not their IDs, so the item must come from the same store
// data as the one on display.
bool UICharacter::BadgeActiveHandler_CurrentStoreItem(ShowroomStore::StoreItem* item)
{
    return item == m_CurrentCItem;
}

}

// Registers the delegate type as nested in UICharacter. The signature given to DefineInvoke must
// be that of the mode exits, which take nothing and return nothing.
SCRIPT_DEFINE_CLASS_FLAGS(Game::UICharacter::ExitCallback, System::MulticastDelegate, "", "UICharacter/ExitCallback",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<Game::UICharacter::ExitCallback>(builder.GetClass());
}

// The signature is the one used by CenterCallback and the modes' display methods: the thumbnail's
// name and the flag that tells centring from filling.
SCRIPT_DEFINE_CLASS_FLAGS(Game::UICharacter::OutfitItemDisplayCallback, System::MulticastDelegate, "",
                          "UICharacter/OutfitItemDisplayCallback", Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(System::String*, bool)>::DefineInvoke<Game::UICharacter::OutfitItemDisplayCallback>(
        builder.GetClass());
}
