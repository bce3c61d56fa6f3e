/*
 * Fills the showroom's item panel for the centred thumbnail and carries out its equip, buy and
 * board-upgrade buttons. The outfit and board display methods resolve the thumbnail name to a
 * store item and keep it in m_CurrentCItem, which the callbacks then act on, so a display has to
 * run before a button press can do anything. A purchase goes through StoreManager first, is then
 * recorded by Purchase, and the panel is drawn again from the stored state. Worn items, the chosen
 * character and the switched-on upgrades live in User settings whose keys are built from
 * character, category or board name.
 */
#include "Game/Screens/UICharacter.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/GridMagnify.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UICenterOnChild.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIPlaySound.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace ShowroomStore = KelnetClient::Store::Core;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{

// Gives the name that goes into the outfit, stat and token keys. Without a CharacterManager it is
// empty, which would produce a key such as "Outfit__Hat".
std::string UICharacterItemsCharacter()
{
    CharacterManager* characters = CharacterManager::get_Instance();
    return characters ? ScriptRuntime::ToUtf8(characters->get_CharacterName()) : std::string();
}

// The first entry of Costs alone decides how an item is offered; later entries are not looked at.
// Null stands for a null item, a missing list or an empty one, and the callers read it as having
// no price.
System::Object* UICharacterItemsFirstCost(ShowroomStore::StoreItem* item)
{
    return item && item->Costs && item->Costs->get_Length() > 0 ? reinterpret_cast<System::Object*>((*item->Costs)[0])
                                                                : nullptr;
}

// An item counts as owned when its purchase is recorded or when it has no cost at all, so free
// items need no purchase record. A null item is never owned.
bool UICharacterItemsOwned(ShowroomStore::StoreItem* item)
{
    User* user = User::get_Instance();
    return item && ((user && user->CheckPurchase(item->ItemId)) || !UICharacterItemsFirstCost(item));
}

// Reads the number between the first and second underscore: "Hat_12" and "Hat_12_x" both give 12.
// A category that itself held an underscore would break this, since the cut is made at the first
// one.
int32_t UICharacterItemsThumbnailId(String* thumbnailName)
{
    const std::string name = ScriptRuntime::ToUtf8(thumbnailName);
    const size_t cut = name.find('_');
    if (cut == std::string::npos)
        return -1;
    const size_t end = name.find('_', cut + 1);
    try
    {
        return std::stoi(name.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1));
    }
    catch (const std::exception&)
    {
        // Both a part that is no number and one too large for an int end here, so a badly named
        // thumbnail gives -1 instead of an exception.
        return -1;
    }
}

String* UICharacterItemsText(const std::string& key)
{
    return LocalisationManager::Localised(String::New(key));
}

// Plays one move and queues a second to follow it, so the hero falls back into a resting
// animation. Without a live hero nothing is played.
void UICharacterItemsPlay(const char* move, const char* queued, bool instant)
{
    GrumHero* hero = GrumHero::Live();
    if (hero == nullptr)
        return;
    if (instant)
        hero->PlayAnimationInstant(String::New(move));
    else
        hero->PlayAnimation(String::New(move));
    hero->PlayAnimationQueued(String::New(queued));
}

// The spending sound of the currency the price is in.
void UICharacterItemsSound(UiToolkit::UIButton* button, bool gems)
{
    UI* ui = UI::get_Instance();
    if (!ObjectAlive(button) || !ObjectAlive(ui))
        return;
    // The sound component may sit on the button's object or on a child. Only its clip is swapped
    // here; nothing is played by this method.
    auto* sound = reinterpret_cast<UiToolkit::UIPlaySound*>(
        button->get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UIPlaySound>()));
    if (ObjectAlive(sound))
        sound->audioClip = gems ? ui->m_StoreAudioGemsSpend : ui->m_StoreAudioCoinsSpend;
}

template <class E>
std::string UICharacterItemsEnumName(E value)
{
    // The null pointer only carries the type E to ScriptClassOf. The names returned become parts
    // of localisation keys, sprite names and animation names, so renaming an enum member changes
    // those lookups too.
    return ScriptRuntime::ToUtf8(System::Enum::GetName(ScriptClassOf(static_cast<E*>(nullptr)), int64_t(value)));
}
}

// A scene that lacks the named button is tolerated: the call then does nothing.
void UICharacter::SetButtonShown(const char* name, bool show)
{
    if (UiToolkit::UIButton* button = GetButton(String::New(name)); ObjectAlive(button))
        button->get_gameObject()->SetActive(show);
}

void UICharacter::SetLabelText(const char* name, String* text)
{
    if (UiToolkit::UILabel* label = GetLabel(String::New(name)); ObjectAlive(label))
        label->set_text(text);
}

ShowroomStore::StoreItem* UICharacter::DisplayedItem(String* thumbnailName)
{
    StoreManager* store = StoreManager::get_Instance();
    // The search uses m_CurrentCatagory, not the category written in the thumbnail name, so that
    // field has to match the open mode. A name without a readable id is looked up as -1.
    return store ? store->FindItemID(m_CurrentCatagory, UICharacterItemsThumbnailId(thumbnailName)) : nullptr;
}

// Handles coin and gem prices alone. For another kind of cost it sets priced to false and leaves
// the widgets as they were, so hiding a stale buy button is up to the caller.
void UICharacter::ShowPrice(ShowroomStore::StoreItem* item, const char* buttonName, const char* costLabel, const char* coinSprite,
                            const char* gemSprite, bool& priced)
{
    System::Object* cost = UICharacterItemsFirstCost(item);
    auto* coins = ScriptRuntime::As<Packages::CoinPackage>(cost);
    auto* gems = ScriptRuntime::As<Packages::GemPackage>(cost);
    priced = coins || gems;
    if (!priced)
        return;
    // The amount in the package is passed through StoreManager::PriceOf, so the label shows what
    // the store asks and not the raw package value.
    SetLabelText(costLabel, String::New(std::to_string(StoreManager::PriceOf(item, coins ? coins->Coins : gems->Gems))));
    // The two currency icons share the button, so one is switched off whenever the other is
    // switched on; otherwise the icon of the previous item would remain.
    if (UiToolkit::UISprite* sprite = GetSprite(String::New(gemSprite)); ObjectAlive(sprite))
        sprite->get_gameObject()->SetActive(gems != nullptr);
    if (UiToolkit::UISprite* sprite = GetSprite(String::New(coinSprite)); ObjectAlive(sprite))
        sprite->get_gameObject()->SetActive(coins != nullptr);
    SetButtonShown(buttonName, true);
    UICharacterItemsSound(GetButton(String::New(buttonName)), gems != nullptr);
}

void UICharacter::OutfitItemDisplay(String* thumbnailName, bool)
{
    ShowroomStore::StoreItem* item = DisplayedItem(thumbnailName);
    // Stored before the null check on purpose of order: when the item is not found, the field
    // becomes null and the equip and buy callbacks return early instead of acting on the previous
    // item.
    m_CurrentCItem = item;
    if (!item)
        return;
    // Item names end in their category, which the localisation key leaves out: "Cap_Hat" in
    // category "Hat" becomes "Cap". A name without that ending is used whole.
    std::string key = ScriptRuntime::ToUtf8(item->Name);
    const std::string ending = "_" + ScriptRuntime::ToUtf8(m_CurrentCatagory);
    if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
        key.erase(key.size() - ending.size());
    SetLabelText("ManagedLabel CharacterTitle", UICharacterItemsText(key));
    if (UiToolkit::UILabel* label = GetLabel(Literal<"ManagedLabel CharacterPower">()); ObjectAlive(label))
    {
        OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
        // The power table is searched with the full item name, category ending included, unlike
        // the title key above.
        OutfitPower* power = ObjectAlive(powers) ? powers->GetPower(item->Name) : nullptr;
        // An item with no power, or with power None, disables the label, so the text left from the
        // previous item is not seen.
        const bool shown = power && power->m_PowerType != eOutfitPower::None;
        if (shown)
            label->set_text(String::Format(UICharacterItemsText("OutfitPower_" + UICharacterItemsEnumName(power->m_PowerType)),
                                           reinterpret_cast<System::Object*>(String::New(std::to_string(power->m_Value)))));
        label->set_enabled(shown);
    }
    // All five buttons are hidden first because the branches below only switch buttons on; without
    // this the previous item's button would stay beside the new one.
    for (const char* name : {"ManagedButton CharacterSelect", "ManagedButton CharacterBuy", "ManagedButton Character Selected",
                             "ManagedButton CharacterToken", "ManagedButton CharacterFacebook"})
        SetButtonShown(name, false);
    System::Object* cost = UICharacterItemsFirstCost(item);
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    const bool loggedIn = ObjectAlive(login) && login->IsLoggedIn();
    // An item priced with a Facebook login counts as available while the player is logged in, even
    // with no purchase recorded. This test has to come before the Facebook branch below, which
    // offers the login.
    if (UICharacterItemsOwned(item) || (ScriptRuntime::As<Packages::FacebookPackage>(cost) && loggedIn))
    {
        const bool worn = m_CurrentEquipItem == item->ItemId;
        SetButtonShown(worn ? "ManagedButton Character Selected" : "ManagedButton CharacterSelect", true);
    }
    else if (auto* tokens = ScriptRuntime::As<Packages::TokenPackage>(cost))
    {
        // Shows progress as collected over needed, so 3 tokens towards a price of 10 reads "3/10".
        SetLabelText("ManagedLabel OutfitToken",
                     String::New(std::to_string(m_Tokens) + "/" + std::to_string(tokens->Tokens)));
        const std::string character = UICharacterItemsCharacter();
        // The chip icon follows the current character. For a name other than these two the sprite
        // keeps what it had.
        if (UiToolkit::UISprite* chip = GetSprite(Literal<"ManagedSprite OutfitToken">()); ObjectAlive(chip))
        {
            if (character == "Grum")
                chip->set_spriteName(Literal<"Icon_InGame_Chip">());
            else if (character == "Zandor")
                chip->set_spriteName(Literal<"Icon_InGame_Chip_vx3">());
        }
        SetButtonShown("ManagedButton CharacterToken", true);
    }
    else if (ScriptRuntime::As<Packages::FacebookPackage>(cost))
        SetButtonShown("ManagedButton CharacterFacebook", true);
    else
    {
        bool priced = false;
        ShowPrice(item, "ManagedButton CharacterBuy", "ManagedLabel OutfitCost", "ManagedSprite OutfitCostCoins",
                  "ManagedSprite OutfitCostGems", priced);
    }
    // Runs after the buttons have been settled. The early return for an item that was not found
    // skips it.
    BadgeManager::RefreshBadgeVisibility();
}

// Shows a character's panel and puts that character on stage. Unlike the other two displays it
// leaves m_CurrentCItem alone and works through m_CurrentCharacter.
void UICharacter::CharacterDisplay(String* thumbnailName, bool)
{
    ShowroomStore::StoreItem* item = DisplayedItem(thumbnailName);
    if (!item)
        return;
    const std::string name = ScriptRuntime::ToUtf8(item->Name);
    try
    {
        // The index follows the prefix: "Character1" is cut after nine letters and gives 1, while
        // a plain "1" is read as it stands. A name that gives no number returns with
        // m_CurrentCharacter unchanged.
        m_CurrentCharacter = std::stoi(name.substr(name.rfind("Character", 0) == 0 ? 9 : 0));
    }
    catch (const std::exception&)
    {
        return;
    }
    bool unlocked = false;
    if (User* user = User::get_Instance())
        user->GetSetting(Literal<"UnlockedGrum">(), unlocked);
    // Character 0 is the one that needs the unlock flag; other indices are never locked here.
    // Without a User the flag stays false and character 0 shows as locked.
    const bool locked = m_CurrentCharacter == 0 && !unlocked;
    // The character's own item may have shown a price first; a character is chosen, never bought, here.
    for (const char* name : {"ManagedButton CharacterBuy", "ManagedButton CharacterToken", "ManagedButton CharacterFacebook"})
        SetButtonShown(name, false);
    SetButtonShown("ManagedButton CharacterLocked", locked);
    if (locked)
    {
        // A locked character offers neither choosing nor the chosen mark, even if it is the one
        // held in m_SelectedCharacter.
        SetButtonShown("ManagedButton Character Selected", false);
        SetButtonShown("ManagedButton CharacterSelect", false);
    }
    else
    {
        // m_CurrentCharacter is the one being looked at and m_SelectedCharacter the one last
        // saved; comparing them decides between the select button and the selected mark.
        const bool selected = m_CurrentCharacter == m_SelectedCharacter;
        SetButtonShown("ManagedButton CharacterSelect", !selected);
        SetButtonShown("ManagedButton Character Selected", selected);
    }
    SetLabelText("ManagedLabel CharacterTitle",
                 UICharacterItemsText("CharacterName" + std::to_string(m_CurrentCharacter)));
    // Called once m_CurrentCharacter holds the new index. The character name for the statistics is
    // read after this call.
    ChangeCharacter();
    if (GrumHero* hero = GrumHero::Live())
        hero->PlayAnimationInstant(Literal<"Idle">());
    const std::string character = UICharacterItemsCharacter();
    User* user = User::get_Instance();
    auto stat = [user](const std::string& key) {
        // Starts at 0 so that without a User the labels show zeros. The keys take the form
        // "GameStat_Grum_TotalCoins".
        int32_t value = 0;
        if (user)
            user->GetSetting(String::New(key), value);
        return value;
    };
    SetLabelText("ManagedLabel TotalDistance", String::New(std::to_string(stat("GameStat_" + character + "_TotalDistance"))));
    SetLabelText("ManagedLabel TotalCoins", String::New(std::to_string(stat("GameStat_" + character + "_TotalCoins"))));
    SetLabelText("ManagedLabel TopRun", String::New(std::to_string(stat("GameStat_" + character + "_TopRun"))));
    CharacterManager* characters = CharacterManager::get_Instance();
    SetLabelText("ManagedLabel TotalTokens",
                 String::New(std::to_string(stat("Tokens_" + character)) + "/" +
                             std::to_string(characters ? characters->get_MaxTokens() : 0)));
    BadgeManager::RefreshBadgeVisibility();
}

void UICharacter::SkateboardDisplay(String* thumbnailName, bool)
{
    ShowroomStore::StoreItem* item = DisplayedItem(thumbnailName);
    // Has to be set before SkateboardPowers, which reads the board from this field both for its
    // settings key and to find the upgrades.
    m_CurrentCItem = item;
    if (!item)
        return;
    SetLabelText("ManagedLabel CharacterTitle", LocalisationManager::Localised(item->Name));
    // A board has no power text of its own; the label comes back when ToggleDescription describes
    // one of the upgrades.
    if (UiToolkit::UILabel* label = GetLabel(Literal<"ManagedLabel CharacterPower">()); ObjectAlive(label))
        label->set_enabled(false);
    SkateboardPowers();
    if (UICharacterItemsOwned(item))
    {
        SetButtonShown("ManagedButton CharacterBuy", false);
        const bool worn = m_CurrentEquipItem == item->ItemId;
        SetButtonShown("ManagedButton Character Selected", worn);
        SetButtonShown("ManagedButton CharacterSelect", !worn);
    }
    else
    {
        SetButtonShown("ManagedButton Character Selected", false);
        SetButtonShown("ManagedButton CharacterSelect", false);
        // Shown ahead of ShowPrice, which switches the button on again and fills in the amount,
        // icons and sound when the cost is in coins or gems.
        SetButtonShown("ManagedButton CharacterBuy", true);
        bool priced = false;
        ShowPrice(item, "ManagedButton CharacterBuy", "ManagedLabel OutfitCost", "ManagedSprite OutfitCostCoins",
                  "ManagedSprite OutfitCostGems", priced);
    }
    BadgeManager::RefreshBadgeVisibility();
}

namespace
{
String* UICharacterItemsThumbnail(String* category, ShowroomStore::StoreItem* item)
{
    // The counterpart of UICharacterItemsThumbnailId: category "Hat" and id 12 give "Hat_12". It
    // lets the callbacks redraw through the same display methods that centring uses. The item must
    // not be null.
    return String::New(ScriptRuntime::ToUtf8(category) + "_" + std::to_string(item->ItemId));
}
}

void UICharacter::Outfit_EquipCallback()
{
    if (!m_CurrentCItem)
        return;
    // Stores the worn item's name under a key for character and slot, such as "Outfit_Grum_Hat",
    // so each character keeps an outfit of its own.
    if (User* user = User::get_Instance())
        user->SetSetting(
            String::New("Outfit_" + UICharacterItemsCharacter() + "_" + ScriptRuntime::ToUtf8(m_CurrentCatagory)),
            m_CurrentCItem->Name);
    // Must precede the redraw: OutfitItemDisplay compares this id with the item's to choose
    // between the select button and the selected mark.
    m_CurrentEquipItem = m_CurrentCItem->ItemId;
    OutfitItemDisplay(UICharacterItemsThumbnail(m_CurrentCatagory, m_CurrentCItem), false);
    UICharacterItemsPlay(String::Equals(m_CurrentCatagory, Literal<"Hat">()) ? "EquipUp" : "EquipDown", "Idle",
                         false);
    SetButtonShown("ManagedButton Character Selected", true);
}

void UICharacter::Skateboard_EquipCallback()
{
    if (!m_CurrentCItem)
        return;
    if (User* user = User::get_Instance())
        user->SetSetting(String::New("Outfit_" + UICharacterItemsCharacter() + "_Skateboard"), m_CurrentCItem->Name);
    // Set before the redraw for the same reason as with outfits: SkateboardDisplay decides from it
    // whether the board is shown as worn.
    m_CurrentEquipItem = m_CurrentCItem->ItemId;
    SkateboardDisplay(UICharacterItemsThumbnail(m_CurrentCatagory, m_CurrentCItem), false);
    if (GrumHero* hero = GrumHero::Live())
    {
        // The move is drawn from the switch bag, which has to be set before a board can be
        // equipped with a live hero on stage.
        hero->PlayAnimation(m_SkateboardSwitchAnimations->Next());
        hero->PlayAnimationQueued(Literal<"BoardCycle">());
    }
    SetButtonShown("ManagedButton Character Selected", true);
}

void UICharacter::CharacterSelect_EquipCallback()
{
    SetButtonShown("ManagedButton CharacterSelect", false);
    // Writes the setting and moves m_SelectedCharacter, so centring this character again shows it
    // as selected.
    SaveCharacter();
    if (GameFlow* game = GameFlow::Live(); game && ObjectAlive(game->get_Behaviour()))
        game->set_CurrentCharacter(GameControllerCharacter(m_CurrentCharacter));
    UICharacterItemsPlay("CharSelect", "Idle", true);
    SetButtonShown("ManagedButton Character Selected", true);
}

void UICharacter::SaveCharacter()
{
    // Stores the index, not the name, unlike the outfit settings, which store item names.
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"Outfit_Character">(), m_CurrentCharacter);
    // CharacterDisplay compares against this field, so it has to follow the saved setting.
    m_SelectedCharacter = m_CurrentCharacter;
    // The game controller keeps the character it read once: a character saved here without the select's equip
    // (an item only the other one wears) would leave the run's challenge stats filed under the one not played.
    if (GameFlow* game = GameFlow::Live(); game && ObjectAlive(game->get_Behaviour()))
        game->set_CurrentCharacter(GameControllerCharacter(m_CurrentCharacter));
}

void UICharacter::CharacterSelect_LockedCallback()
{
    Message::DisplaySimpleMessage(UICharacterItemsText("Error_Title"), UICharacterItemsText("Message_GrumLocked"), nullptr);
}

void UICharacter::Outfit_BuyCallback()
{
    StoreManager* store = StoreManager::get_Instance();
    if (!m_CurrentCItem || !store)
        return;
    // On false nothing is recorded or equipped. The store is given this same method as its action,
    // so a later call starts from the top and uses the item displayed at that time.
    if (!store->Purchase(m_CurrentCItem, System::Action<>::FromMember<&UICharacter::Outfit_BuyCallback>(this)))
        return;
    // Recording comes before the redraw, because OutfitItemDisplay asks the User whether the item
    // was bought; the other way round it would offer the item for sale again.
    Purchase(m_CurrentCItem, false);
    SetButtonShown("ManagedButton CharacterBuy", false);
    OutfitItemDisplay(UICharacterItemsThumbnail(m_CurrentCatagory, m_CurrentCItem), false);
    // A bought outfit item is put on at once, which also moves m_CurrentEquipItem and redraws the
    // panel as worn.
    Outfit_EquipCallback();
    UICharacterItemsPlay("Purchase", "Idle", false);
}

void UICharacter::Skateboard_BuyCallback()
{
    StoreManager* store = StoreManager::get_Instance();
    if (!m_CurrentCItem || !store)
        return;
    // Same arrangement as for outfits: false ends the attempt, and the action handed over leads
    // back into this method.
    if (!store->Purchase(m_CurrentCItem, System::Action<>::FromMember<&UICharacter::Skateboard_BuyCallback>(this)))
        return;
    Purchase(m_CurrentCItem, false);
    SetButtonShown("ManagedButton CharacterBuy", false);
    SkateboardDisplay(UICharacterItemsThumbnail(m_CurrentCatagory, m_CurrentCItem), false);
    // The new board becomes the worn one straight away; this is also where its worn setting is
    // written, since Purchase skips that for boards.
    Skateboard_EquipCallback();
    UICharacterItemsPlay("BoardSwitch03", "BoardCycle", false);
}

// Does the bookkeeping and takes no payment, so it may run only after StoreManager::Purchase has
// returned true.
void UICharacter::Purchase(ShowroomStore::StoreItem* item, bool isUpgrade)
{
    if (!item)
        return;
    auto* parameters = ScriptRuntime::New<MetricsManager::Parameters>();
    // The event carries one pair, the category as key and the item id as value. An empty key
    // replaces a null category.
    parameters->set_Item(m_CurrentCatagory ? m_CurrentCatagory : String::GetEmpty(),
                         String::New(std::to_string(item->ItemId)));
    MetricsManager::LogEventWithParameters(Literal<"Purchase">(), parameters, false);
    if (User* user = User::get_Instance())
        user->Purchase(item->ItemId);
    // An upgrade is neither worn nor shown as a thumbnail of its own; marking the thumbnail here
    // would mark the board's.
    if (!isUpgrade)
    {
        if (!String::Equals(m_CurrentCatagory, Literal<"Skateboard">()))
            if (User* user = User::get_Instance())
                user->SetSetting(
                    String::New("Outfit_" + UICharacterItemsCharacter() + "_" +
                                ScriptRuntime::ToUtf8(m_CurrentCatagory)),
                    item->Name);
        // Switches the owned mark on directly in the existing thumbnail, so the strip need not be
        // filled again. A thumbnail without that child is left alone.
        if (ObjectAlive(m_ThumbnailTransform))
            if (Ref<OrrinEngine::Transform> owned = m_ThumbnailTransform->Find(Literal<"Sprite Owned">()); owned.Get())
                owned->get_gameObject()->SetActive(true);
    }
    // Reached for boards and upgrades as well as for outfit items.
    if (AwardManager* awards = AwardManager::get_Instance(); ObjectAlive(awards))
        awards->OnOutfitPurchased();
    ReportOutfitAwards();
}

// Works out how many full outfits the current character has and passes that on to the challenges.
// Purchase calls it after the item has been recorded for the User.
void UICharacter::ReportOutfitAwards()
{
    CharacterManager* characters = CharacterManager::get_Instance();
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    KQAchievementManager* achievements = KQAchievementManager::get_Instance();
    if (!characters || !ObjectAlive(achievements))
        return;
    const int32_t character = characters->get_CharacterIndex();
    // The challenge names below exist for characters 0 and 1; any other index reports nothing.
    if (character != 0 && character != 1)
        return;
    // The outfit items are the ones the power table names, as the award conditions count them.
    const int32_t count = ObjectAlive(powers) && powers->m_OutfitPowers ? powers->m_OutfitPowers->get_Count() : 0;
    // Sized to the whole power table. An entry without a power leaves its place null, and a
    // missing table gives an empty array.
    auto* names = ScriptRuntime::ArrayOf<String*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        if (OutfitPower* power = powers->m_OutfitPowers->get_Item(i))
            (*names)[i] = power->m_Name;
    // The one challenge is completed when the count is exactly 1, while the other is called every
    // time with the count itself: 3 full outfits call just the second, with 3.
    const int32_t complete = CharacterManager::FindFullOwnedOutfits(names, character, 2)->get_Length();
    if (complete == 1)
        achievements->CompleteChallenge(character == 0 ? Literal<"FancyPants">() : Literal<"SuitedAndBooted">());
    achievements->CompleteChallenge(character == 0 ? Literal<"FlashGrum">() : Literal<"DressedToImpress">(), complete);
}

// Upgrades are separate store items found by name: slot 1 of a board named "Deck" is
// "Deck_Upgrade1" in the current category. Null comes back when no board is displayed or there is
// no store.
ShowroomStore::StoreItem* UICharacter::UpgradeItem(int32_t slot)
{
    StoreManager* store = StoreManager::get_Instance();
    if (!store || !m_CurrentCItem)
        return nullptr;
    return store->FindItemName(m_CurrentCatagory, String::New(ScriptRuntime::ToUtf8(m_CurrentCItem->Name) + "_Upgrade" +
                                                              std::to_string(slot)));
}

namespace
{
// Accepts a null upgrade, so the result of UpgradeItem can be passed in unchecked; the callers
// test the power alone.
SkateboardPower* UICharacterItemsBoardPower(ShowroomStore::StoreItem* upgrade)
{
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    return upgrade && ObjectAlive(powers) ? powers->GetSkateboardPower(upgrade->Name) : nullptr;
}

// Puts the slot number in place of the first "{0}". The format must contain one, as a failed find
// would make replace throw.
std::string UICharacterItemsSlot(const char* format, int32_t slot)
{
    std::string text = format;
    text.replace(text.find("{0}"), 3, std::to_string(slot));
    return text;
}
}

// Sets up the three upgrade slots of the displayed board from its powers, the purchases and the
// saved on/off bits.
void UICharacter::SkateboardPowers()
{
    if (!m_CurrentCItem)
        return;
    // One bit per slot, kept per board: a mask of 5 is binary 101, so slots 0 and 2 are on and
    // slot 1 is off.
    int32_t mask = 0;
    User* user = User::get_Instance();
    if (user)
        user->GetSetting(String::New("Skateboard_Setting_" + ScriptRuntime::ToUtf8(m_CurrentCItem->Name)), mask);
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        ShowroomStore::StoreItem* upgrade = UpgradeItem(slot);
        SkateboardPower* power = UICharacterItemsBoardPower(upgrade);
        // A slot whose upgrade or power does not exist is hidden whole, so a board may have fewer
        // than three upgrades.
        if (!power || power->m_PowerType == eSkateboardPower::None)
        {
            UpgradeButtons(slot, 0);
            continue;
        }
        if (UiToolkit::UISprite* icon =
                GetSprite(String::New(UICharacterItemsSlot("ManagedSprite Upgrade{0}Icon", slot)));
            ObjectAlive(icon))
            icon->set_spriteName(String::New("boardpower_" + UICharacterItemsEnumName(power->m_PowerType)));
        // Clears the darker box that ToggleDescription may have left from an earlier choice.
        UpdateButtonSprite(String::New(UICharacterItemsSlot("ManagedButton Upgrade{0} Background", slot)), Literal<"grey_box">());
        System::Object* cost = UICharacterItemsFirstCost(upgrade);
        // Ownership comes from the purchase record alone here. With mask 5, an owned slot 2 tests
        // 5 & 4 and gets state 3, an owned slot 1 tests 5 & 2 and gets state 2.
        if (user && user->CheckPurchase(upgrade->ItemId))
            UpgradeButtons(slot, (mask & (1 << slot)) ? 3 : 2);
        else if (ScriptRuntime::As<Packages::CoinPackage>(cost) || ScriptRuntime::As<Packages::GemPackage>(cost))
        {
            UpgradeButtons(slot, 1);
            bool priced = false;
            ShowPrice(upgrade, UICharacterItemsSlot("ManagedButton Upgrade{0} Buy", slot).c_str(),
                      UICharacterItemsSlot("ManagedLabel Upgrade{0}Cost", slot).c_str(),
                      UICharacterItemsSlot("ManagedSprite Upgrade{0}Coins", slot).c_str(),
                      UICharacterItemsSlot("ManagedSprite Upgrade{0}Gems", slot).c_str(), priced);
        }
        else if (ScriptRuntime::As<Packages::FacebookPackage>(cost))
            UpgradeButtons(slot, 4);
    }
}

// Shows or hides the slot's whole group, then lets one button through according to the state.
void UICharacter::UpgradeButtons(int32_t slot, int32_t state)
{
    UiToolkit::UIPanel* panel = GetPanel(Literal<"Skateboards">());
    if (ObjectAlive(panel))
        if (Ref<OrrinEngine::Transform> child =
                panel->get_transform()->Find(String::New("Upgrade" + std::to_string(slot)));
            child.Get())
            child->get_gameObject()->SetActive(state != 0);
    // With the group hidden its buttons need no update; they are set afresh when the slot next
    // gets a state other than 0.
    if (state == 0)
        return;
    SetButtonShown(UICharacterItemsSlot("ManagedButton Upgrade{0} Buy", slot).c_str(), state == 1);
    // The button names the action and not the present state: an upgrade that is on shows "Off",
    // and one that is off shows "On".
    SetButtonShown(UICharacterItemsSlot("ManagedButton Upgrade{0} Off", slot).c_str(), state == 3);
    SetButtonShown(UICharacterItemsSlot("ManagedButton Upgrade{0} On", slot).c_str(), state == 2);
    SetButtonShown(UICharacterItemsSlot("ManagedButton Upgrade{0} Facebook", slot).c_str(), state == 4);
}

int32_t UICharacter::UpgradeIndex()
{
    // Reads the button the toolkit reports as pressed, so this is meaningful only while a button's
    // callback is running.
    Ref<UiToolkit::UIButton> pressed = UiToolkit::UIButton::current;
    if (!ObjectAlive(pressed.Get()))
        return -1;
    const std::string name = ScriptRuntime::ToUtf8(pressed->get_name());
    const size_t blank = name.find(' ');
    if (blank == std::string::npos)
        return -1;
    // Takes the second word: in "ManagedButton Upgrade2 On" the blanks are at 13 and 22, which
    // gives "Upgrade2", and removing the seven letters leaves "2". Without a second blank the rest
    // of the name is taken.
    std::string word = name.substr(blank + 1, name.find(' ', blank + 1) - blank - 1);
    if (const size_t at = word.find("Upgrade"); at != std::string::npos)
        word.erase(at, 7);
    try
    {
        return std::stoi(word);
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

void UICharacter::Skateboard_UpgradeBuyCallback()
{
    BuyUpgrade(UpgradeIndex());
}

// The slot travels with the retry: after a top-up the popup's button is the one pressed, not the slot's.
void UICharacter::BuyUpgrade(int32_t slot)
{
    if (!m_CurrentCItem)
        return;
    User* user = User::get_Instance();
    // An upgrade can be bought only for a board that is already owned, by a recorded purchase or
    // because it is free. Otherwise a message naming the board appears and the store is not asked.
    if (!(user && user->CheckPurchase(m_CurrentCItem->ItemId)) && UICharacterItemsFirstCost(m_CurrentCItem))
    {
        Message::DisplaySimpleMessage(UICharacterItemsText("Error_Title"),
                                      String::Format(UICharacterItemsText("Error_NoSkateboard"),
                                                     reinterpret_cast<System::Object*>(LocalisationManager::Localised(m_CurrentCItem->Name))),
                                      nullptr);
        return;
    }
    // A slot of -1, from a button that names none, gives no upgrade and ends quietly below.
    ShowroomStore::StoreItem* upgrade = slot >= 0 ? UpgradeItem(slot) : nullptr;
    StoreManager* store = StoreManager::get_Instance();
    if (!upgrade || !store)
        return;
    Ref<UICharacter> self = this;
    auto* retry = System::Action<>::FromLambda([self, slot] { self->BuyUpgrade(slot); });
    if (!store->Purchase(upgrade, retry))
        return;
    // Passed as an upgrade, so neither the worn setting nor the thumbnail's owned mark is touched.
    Purchase(upgrade, true);
    // A bought upgrade is switched on at once, which also moves its button from buying to "Off".
    SwitchUpgradeOn(slot);
}

void UICharacter::Skateboard_UpgradeOnCallback()
{
    SwitchUpgradeOn(UpgradeIndex());
}

// Switches an upgrade on, saves that and demonstrates it on the hero. It serves both the on button
// and a fresh purchase; a negative slot is ignored.
void UICharacter::SwitchUpgradeOn(int32_t slot)
{
    if (slot < 0)
        return;
    UpgradeButtons(slot, 3);
    SkateboardChangeSetting(slot, true);
    SkateboardPower* power = UICharacterItemsBoardPower(UpgradeItem(slot));
    GrumHero* hero = GrumHero::Live();
    if (power && hero != nullptr)
    {
        // The animation name is built from the power, so Magnet plays "BoardMagnet".
        hero->PlayAnimation(String::New("Board" + UICharacterItemsEnumName(power->m_PowerType)));
        hero->PlayAnimationQueued(Literal<"BoardCycle">());
    }
    PickupManager* pickups = PickupManager::get_Instance();
    if (power && power->m_PowerType == eSkateboardPower::TrailEffect)
    {
        // The trail is attached before the hero's emitter is fetched and started.
        if (CharacterManager* characters = CharacterManager::get_Instance())
            characters->AttachSkateboardTrail(power->m_Particles);
        if (hero != nullptr && ObjectAlive(hero->get_TrailEmitter()))
            hero->get_TrailEmitter()->Play();
    }
    else if (power &&
             (power->m_PowerType == eSkateboardPower::Magnet ||
              power->m_PowerType == eSkateboardPower::Invincibility) &&
             ObjectAlive(pickups))
        SetParticleSystem(pickups->GetPickupLoopingEffect(power->m_PowerType == eSkateboardPower::Magnet
                                                              ? Literal<"Pickup_Magnet">()
                                                              : Literal<"Pickup_Invincibility">()));
    // Starts the effect chosen above; without a live one it does nothing.
    ActivateParticleSystem();
    ToggleDescription(slot);
}

void UICharacter::Skateboard_UpgradeOffCallback()
{
    const int32_t slot = UpgradeIndex();
    if (slot < 0)
        return;
    // State 2 keeps the upgrade as owned, so the button now offers to switch it on again.
    UpgradeButtons(slot, 2);
    SkateboardChangeSetting(slot, false);
    SkateboardPower* power = UICharacterItemsBoardPower(UpgradeItem(slot));
    GrumHero* hero = GrumHero::Live();
    // The trail is stopped here because it has no timer; the looping pickup effects are ended by
    // DisableParticleSystem.
    if (power && power->m_PowerType == eSkateboardPower::TrailEffect && hero != nullptr &&
        ObjectAlive(hero->get_TrailEmitter()))
        hero->get_TrailEmitter()->Stop();
}

void UICharacter::SkateboardChangeSetting(int32_t slot, bool on)
{
    User* user = User::get_Instance();
    if (!user || !m_CurrentCItem)
        return;
    String* key = String::New("Skateboard_Setting_" + ScriptRuntime::ToUtf8(m_CurrentCItem->Name));
    int32_t value = 0;
    user->GetSetting(key, value);
    // The bit for the slot, so slot 1 gives 2, and switching it on turns a mask of 1 into 3.
    // Shifting an unsigned value by at most 31 keeps the shift defined.
    const int32_t bit = int32_t(1u << (uint32_t(slot) % 32u));
    value = on ? (value | bit) : (value ^ bit);
    user->SetSetting(key, value);
}

// Describes one upgrade at a time: its box turns dark and the others light. A slot outside 0 to 2
// leaves all three light.
void UICharacter::ToggleDescription(int32_t slot)
{
    for (int32_t i = 0; i < 3; ++i)
        UpdateButtonSprite(String::New(UICharacterItemsSlot("ManagedButton Upgrade{0} Background", i)),
                           i == slot ? Literal<"grey_dark_box">() : Literal<"grey_box">());
    UiToolkit::UILabel* label = GetLabel(Literal<"ManagedLabel CharacterPower">());
    if (!ObjectAlive(label))
        return;
    SkateboardPower* power = UICharacterItemsBoardPower(UpgradeItem(slot));
    // Without a power to describe the label is disabled, so its old text does not show.
    const bool shown = power && power->m_PowerType != eSkateboardPower::None;
    if (shown)
        label->set_text(String::Format(UICharacterItemsText("SkateboardPower_" + UICharacterItemsEnumName(power->m_PowerType)),
                                       reinterpret_cast<System::Object*>(String::New(std::to_string(power->m_Value)))));
    label->set_enabled(shown);
}

void UICharacter::ShowDescription()
{
    ToggleDescription(UpgradeIndex());
}

void UICharacter::SetParticleSystem(OrrinEngine::ParticleSystem* effect)
{
    if (ObjectAlive(m_activeParticleSystem))
    {
        // The pending stop belongs to the old effect. Left in place, it would cut the new one
        // short: with a change after 2 seconds, the new effect would end 1 second later.
        CancelInvoke(Literal<"DisableParticleSystem">());
        m_activeParticleSystem->Stop();
    }
    m_activeParticleSystem = effect;
}

void UICharacter::ActivateParticleSystem()
{
    if (!ObjectAlive(m_activeParticleSystem))
        return;
    m_activeParticleSystem->Play();
    // Ends the looping effect after 3 seconds. The method is called by its name, so renaming it
    // means changing this text and the one in SetParticleSystem.
    Invoke(Literal<"DisableParticleSystem">(), 3.0f);
}

void UICharacter::DisableParticleSystem()
{
    if (!ObjectAlive(m_activeParticleSystem))
        return;
    m_activeParticleSystem->Stop();
    // Forgetting the effect keeps a later ActivateParticleSystem from starting it again.
    m_activeParticleSystem = nullptr;
}

}
