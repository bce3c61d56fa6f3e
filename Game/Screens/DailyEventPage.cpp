/*
 * Shows the current daily event: a title with the weekday, a body, pictures and a countdown, plus
 * an overlay widget that opens the page. Enabling the page passes the manager's current event to
 * SetData, which empties every layout, fills the one that suits the event type and remembers an
 * item for OnShowMore to open. Update then refreshes only the countdown. Textures loaded on the
 * way are collected in loadedTextures and released on disable if OpenMenu asked for it. Event and
 * item outlive the hiding of the page, because OnShowMore hides it before using them.
 */
#include "Game/Screens/DailyEventPage.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/Shared/Localisation.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/Screens/ShopPage.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UICharacter.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;
namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;

namespace
{

// Text is written through this check so that a label which is not alive is skipped and the rest of
// the page still fills.
void DailyEventPageText(UiToolkit::UILabel* label, String* text)
{
    if (ObjectAlive(label))
        label->set_text(text);
}

void DailyEventPageActive(OrrinEngine::GameObject* object, bool active)
{
    if (ObjectAlive(object))
        object->SetActive(active);
}

// Takes the layout component and switches on the object that carries it, undoing what Reset did.
// Callers fill the layout first.
void DailyEventPageShowLayout(OrrinEngine::ScriptBehaviour* layout)
{
    if (ObjectAlive(layout))
        layout->get_gameObject()->SetActive(true);
}

String* DailyEventPageFormat(String* format, String* argument)
{
    return String::Format(format, reinterpret_cast<System::Object*>(argument));
}

String* DailyEventPageNumber(int64_t value)
{
    return String::New(std::to_string(value));
}

// At least two digits, a minus sign before them below zero: seven is "07", minus seven "-07".
std::string DailyEventPageTwoDigits(int64_t value)
{
    // The sign is taken off so that padding counts digits alone: -7 gives "7", padded to "07", and
    // the minus goes back in front.
    const std::string digits = std::to_string(std::llabs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// The text's lines at line feeds, each trimmed of white space at both ends.
std::vector<std::string> DailyEventPageLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Carriage return is in the set, so text with CR LF endings splits cleanly: "Save\r\n40%"
        // gives "Save" and "40%".
        const size_t first = line.find_first_not_of(" \t\r\f\v");
        const size_t last = line.find_last_not_of(" \t\r\f\v");
        // A line of nothing but white space is kept as an empty entry, so the number of entries is
        // always the number of line feeds plus one.
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
        // The test comes after the push, so the last piece is included and even empty text gives
        // one entry. FillItemDiscounts relies on this when it reads lines[0].
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Gives null when the manager or its name list is missing or the index is out of range, so callers
// must accept a null name.
String* DailyEventPageCharacterName(int32_t index)
{
    CharacterManager* characters = CharacterManager::get_Instance();
    ScriptRuntime::ArrayOf<String*>* names = characters ? characters->get_CharacterNames() : nullptr;
    return names && index >= 0 && index < names->get_Length() ? (*names)[index] : nullptr;
}

} // namespace

namespace DailyEventLayouts
{

// Drops the text and picture of the previous event before hiding the layout, so an event that sets
// no picture does not show the old one.
void DefaultLayout::Reset()
{
    DailyEventPageText(bodyText, nullptr);
    if (ObjectAlive(bodyTexture))
        bodyTexture->TextureSetMainTexture(nullptr);
    if (ObjectAlive(bodySprite))
        bodySprite->set_spriteName(nullptr);
    get_gameObject()->SetActive(false);
}

void ItemDiscountsLayout::Reset()
{
    DailyEventPageText(bodyText, nullptr);
    DailyEventPageText(discountLine0, nullptr);
    DailyEventPageText(discountLine1, nullptr);
    // Both the array and its single slots may be empty, so each is checked before use.
    for (int32_t i = 0; clothingTextures && i < clothingTextures->get_Length(); ++i)
        if (ObjectAlive((*clothingTextures)[i]))
            (*clothingTextures)[i]->TextureSetMainTexture(nullptr);
    get_gameObject()->SetActive(false);
}

}

DailyEventPage::DailyEventPage()
{
    loadedTextures = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Texture2D*>>();
    // The order must match get_dayOfWeek, whose value indexes this table: 0 is Sunday and 6 is
    // Saturday.
    static const char* const kDays[] = {"DayOfWeek_Sunday",   "DayOfWeek_Monday", "DayOfWeek_Tuesday",
                                        "DayOfWeek_Wednesday", "DayOfWeek_Thursday", "DayOfWeek_Friday",
                                        "DayOfWeek_Saturday"};
    kDayOfWeekLocaliseId = ScriptRuntime::ArrayOf<String*>::New(7);
    for (int32_t i = 0; i < 7; ++i)
        (*kDayOfWeekLocaliseId)[i] = String::New(kDays[i]);
}

// Opens the panel and then records whether closing it should release textures. Without a UI
// nothing happens and the flag keeps its value.
void DailyEventPage::OpenMenu()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    ui->DisplayPanel(Literal<"DailyEvent">(), true);
    UiToolkit::UIPanel* menu = ui->GetPanel(Literal<"MainMenu">());
    // Textures are released on disable only if the main menu is active in the hierarchy at this
    // moment. Otherwise they stay loaded, and stay in loadedTextures for a later release.
    unloadTextures = ObjectAlive(menu) && menu->get_gameObject()->get_activeInHierarchy();
}

void DailyEventPage::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"DailyEvent">(), false);
}

void DailyEventPage::OnEnable()
{
    UIScreen::OnEnable();
    DailyEventManager* events = DailyEventManager::get_Instance();
    // The event is read again on each enable, so the page picks up a change made while it was
    // closed. Without a manager or an event, SetData gets null and leaves the page cleared.
    SetData(events ? events->get_currentEvent() : nullptr);
}

// eventData and showMeItem are left alone on purpose of order: OnShowMore hides the page first and
// reads both afterwards.
void DailyEventPage::OnDisable()
{
    if (unloadTextures)
        UnloadTextures();
}

void DailyEventPage::Update()
{
    if (eventData)
        UpdateTime();
}

String* DailyEventPage::Localise(String* key)
{
    return LocalisationManager::Localised(key);
}

// Reads eventData without a check, so a title may be built only after SetData has stored a
// non-null event. The range test keeps an unexpected day from indexing outside the table.
String* DailyEventPage::DaySuffix()
{
    const int32_t day = eventData->get_dayOfWeek();
    String* name = day >= 0 && day < kDayOfWeekLocaliseId->get_Length() ? Localise((*kDayOfWeekLocaliseId)[day])
                                                                        : Literal<"">();
    return String::Concat(Literal<" ">(), name);
}

void DailyEventPage::SetTitle(String* title)
{
    DailyEventPageText(titleText, String::Concat(title, DaySuffix()));
}

// Shared by the events that need one body text and at most one picture. The layout is filled
// before it is shown. Title and buttons are set even if the layout is not alive, so the page can
// still be closed.
void DailyEventPage::ShowDefault(DailyEventLayouts::DefaultLayout* layout, String* title, String* body,
                                 String* picture, bool showMe)
{
    SetTitle(title);
    if (ObjectAlive(layout))
    {
        DailyEventPageText(layout->bodyText, body);
        // A null picture leaves the texture as Reset left it, which is how the mystery box and
        // football events use this.
        if (picture && ObjectAlive(layout->bodyTexture))
            layout->bodyTexture->TextureSetMainTexture(LoadTexture(picture));
        DailyEventPageShowLayout(layout);
    }
    DailyEventPageActive(buttonShowMeRoot, showMe);
    DailyEventPageActive(buttonCloseRoot, true);
}

// Rebuilds the page for an event, or clears it for null. The event is stored first because
// DaySuffix and UpdateTime read it from the member, and all layouts are reset before one is filled
// so that two never show together.
void DailyEventPage::SetData(DailyEvent* event)
{
    eventData = event;
    // Forgets the previous event's item, so OnShowMore cannot preview it for an event that picks
    // none.
    showMeItem = nullptr;
    for (DailyEventLayouts::DefaultLayout* layout : {layoutRootDefault, layoutRootJackpot, layoutRootFootball})
        if (ObjectAlive(layout))
            layout->Reset();
    if (ObjectAlive(layoutRootItemDiscounts))
        layoutRootItemDiscounts->Reset();
    DailyEventPageActive(buttonCloseRoot, false);
    DailyEventPageActive(buttonShowMeRoot, false);
    if (!event)
        return;
    auto* bulletin = reinterpret_cast<System::Object*>(event->bulletin);
    switch (event->type)
    {
    case eDailyEventType::CharacterBonus:
        if (auto* bonus = ScriptRuntime::As<DailyEvents::DailyEventCharacterBonus>(bulletin))
        {
            // The title key takes the plain number and the picture path two digits: character 7
            // gives a key ending in "_7" and the path "Thumbnails/Character07".
            const int32_t c = bonus->character;
            ShowDefault(layoutRootDefault,
                        Localise(String::New("DailyEvent_CharacterBonus_Title_" + std::to_string(c))),
                        DailyEventPageFormat(Localise(Literal<"DailyEvent_CharacterBonus_Body">()),
                                             DailyEventPageCharacterName(c)),
                        String::New("Thumbnails/Character" + DailyEventPageTwoDigits(c)), true);
        }
        break;
    case eDailyEventType::TemporaryItem:
    case eDailyEventType::ItemTrial:
    {
        const bool temporary = event->type == eDailyEventType::TemporaryItem;
        // Both casts are tried, but only the one for the event's type is read. A bulletin of
        // another class therefore gives a null id list, and with it no item.
        auto* items = ScriptRuntime::As<DailyEvents::DailyEventTemporaryItem>(bulletin);
        auto* trial = ScriptRuntime::As<DailyEvents::DailyEventItemTrial>(bulletin);
        showMeItem = PickStoreItemForCurrentCharacter(temporary ? (items ? items->itemIds : nullptr)
                                                                : (trial ? trial->itemIdHints : nullptr));
        // An event whose items none fits is left out but for its close button, rather than half filled.
        if (!showMeItem)
        {
            DailyEventPageActive(buttonCloseRoot, true);
            break;
        }
        // For a temporary item this name is the title as well as the body's argument. A trial has
        // a fixed title and uses the name in the body only.
        String* name = Localise(StoreItemExtensions::GetLocaleId(showMeItem));
        ShowDefault(layoutRootDefault, temporary ? name : Localise(Literal<"DailyEvent_ItemTrial_Title">()),
                    DailyEventPageFormat(Localise(temporary ? Literal<"DailyEvent_TemporaryItem_Body">()
                                                            : Literal<"DailyEvent_ItemTrial_Body">()),
                                         name),
                    GetTexturePathForItem(showMeItem, -1), true);
        break;
    }
    case eDailyEventType::MysteryBoxBonus:
        ShowDefault(layoutRootJackpot, Localise(Literal<"DailyEvent_Jackpot_Title">()),
                    Localise(Literal<"DailyEvent_Jackpot_Body">()), nullptr, true);
        break;
    case eDailyEventType::FootballCoinBonus:
        // The last argument hides the Show me button, in line with OnShowMore, which has no action
        // for this event.
        ShowDefault(layoutRootFootball, Localise(Literal<"DailyEvent_FootballCoins_Title">()),
                    Localise(Literal<"DailyEvent_FootballCoins_Body">()), nullptr, false);
        break;
    case eDailyEventType::ItemDiscount:
        FillItemDiscounts();
        break;
    default:
        OrrinEngine::Debug::LogError(
            String::Concat(Literal<"[DailyEvent] Unsupported event type:">(), DailyEventTypeName(event->type)));
        break;
    }
    // Fills the countdown now rather than leaving old figures until the next Update.
    UpdateTime();
}

// Fills the discount layout from the first item set of the bulletin. It needs at least one set
// with at least one id; without that it logs and returns before setting a title or showing a
// layout.
void DailyEventPage::FillItemDiscounts()
{
    auto* discount = ScriptRuntime::As<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(eventData->bulletin));
    const int32_t sets = discount && discount->itemSets ? discount->itemSets->get_Length() : 0;
    if (sets == 0)
    {
        OrrinEngine::Debug::LogError(Literal<"[DailyEvent] Expected bulletin to be ignored if there are no valid item "
                                             "sets to be discounted">());
        return;
    }
    // More than one set is logged but not refused, and the first one is used.
    if (sets > 1)
        OrrinEngine::Debug::LogError(String::Concat(
            Literal<"[DailyEvent] Expected bulletin to have been processed before this and only one item set been "
                    "selected. Instead found ">(),
            DailyEventPageNumber(sets)));
    DailyEvents::ItemSet* set = (*discount->itemSets)[0];
    ScriptRuntime::ArrayOf<int32_t>* ids = set ? set->itemIds : nullptr;
    if (!ids || ids->get_Length() == 0)
    {
        OrrinEngine::Debug::LogError(Literal<"[DailyEvent] Expected bulletin to have been processed before this and an "
                                             "item set been selected with at least one valid item">());
        return;
    }
    StoreManager* store = StoreManager::get_Instance();
    // The first id is the item that Show me previews. If the store does not know it, this is null
    // and the button stays hidden, while the other items can still get their pictures.
    showMeItem = store ? store->FindItemID((*ids)[0]) : nullptr;
    SetTitle(Localise(Literal<"DailyEvent_ItemDiscounts_Title">()));
    DailyEventLayouts::ItemDiscountsLayout* layout = layoutRootItemDiscounts;
    if (ObjectAlive(layout))
    {
        // The count covers the whole set, not the pictures that fit: five ids with three slots
        // give a body that says 5 above three pictures.
        const int32_t count = ids->get_Length();
        DailyEventPageText(layout->bodyText,
                           count == 1 ? Localise(Literal<"DailyEvent_ItemDiscounts_Body_Singular">())
                                      : DailyEventPageFormat(Localise(Literal<"DailyEvent_ItemDiscounts_Body_Plural">()),
                                                             DailyEventPageNumber(count)));
        const int32_t slots = layout->clothingTextures ? layout->clothingTextures->get_Length() : 0;
        // Stops at the shorter of slots and ids, so spare slots remain empty and spare ids get no
        // picture.
        for (int32_t i = 0; i < slots && i < count; ++i)
        {
            StoreItem* item = store ? store->FindItemID((*ids)[i]) : nullptr;
            if (!item)
            {
                // The slot stays empty.
                OrrinEngine::Debug::LogError(
                    Literal<"[DailyEvent] Expected unknown items to have been caught during event processing">());
                continue;
            }
            String* path = GetTexturePathForItem(item, -1);
            if (path && ObjectAlive((*layout->clothingTextures)[i]))
                (*layout->clothingTextures)[i]->TextureSetMainTexture(LoadTexture(path));
        }
        // The discounts are fractions, and the larger of the two is advertised: 0.25 for coins and
        // 0.4 for gems gives 40.
        const float larger = std::max(float(discount->coinDiscount), float(discount->gemDiscount));
        // Rounding comes before the cast because the cast alone would cut a product just under a
        // whole number down by one.
        const int64_t percent = int64_t(std::nearbyint(double(larger * 100.0f)));
        String* offer = Localise(Literal<"DailyEvent_ItemDiscounts_OfferText">());
        const std::vector<std::string> lines =
            DailyEventPageLines(ScriptRuntime::ToUtf8(DailyEventPageFormat(offer, DailyEventPageNumber(percent))));
        // A wrong number of lines is only logged. A missing second line is handled below, and
        // lines after the second are not shown. The message quotes the text before the number was
        // put in.
        if (lines.size() != 2)
            OrrinEngine::Debug::LogError(String::New("Expected two lines in DailyEvent_ItemDiscounts_OfferText but found" +
                                                     std::to_string(lines.size()) + " Text:" +
                                                     ScriptRuntime::ToUtf8(offer)));
        DailyEventPageText(layout->discountLine0, String::New(lines[0]));
        DailyEventPageText(layout->discountLine1, lines.size() > 1 ? String::New(lines[1]) : Literal<"">());
        DailyEventPageShowLayout(layout);
    }
    DailyEventPageActive(buttonShowMeRoot, showMeItem != nullptr);
    DailyEventPageActive(buttonCloseRoot, true);
}

// Splits the seconds left into three labels of two digits. For 3725 seconds it shows 05 seconds,
// 02 minutes and 01 hours, from 3725 % 60, 62 % 60 and 1 % 24.
void DailyEventPage::UpdateTime()
{
    if (!eventData)
        return;
    // The cast drops any fraction, so a second is shown until it has fully run out.
    const int64_t total = int64_t(eventData->get_secondsLeft());
    DailyEventPageText(timeLeftSeconds, String::New(DailyEventPageTwoDigits(total % 60)));
    DailyEventPageText(timeLeftMinutes, String::New(DailyEventPageTwoDigits(total / 60 % 60)));
    DailyEventPageText(timeLeftHours, String::New(DailyEventPageTwoDigits(total / 3600 % 24)));
}

// Returns null after logging when nothing is found at the path. Callers pass the result straight
// to the texture widget, so a failed load leaves the picture empty.
OrrinEngine::Texture2D* DailyEventPage::LoadTexture(String* path)
{
    auto* texture = OrrinEngine::Resources::Load<OrrinEngine::Texture2D>(path);
    if (!ObjectAlive(texture))
    {
        OrrinEngine::Debug::LogError(String::Concat(Literal<"[DailyEvent] Could not load texture at: ">(), path));
        return nullptr;
    }
    // Only successful loads are listed, so UnloadTextures meets no null from here.
    loadedTextures->Add(texture);
    return texture;
}

// Releases each texture this page loaded, then asks for assets no longer in use to be dropped too.
void DailyEventPage::UnloadTextures()
{
    for (int32_t i = 0; i < loadedTextures->get_Count(); ++i)
        OrrinEngine::Resources::UnloadAsset(loadedTextures->get_Item(i));
    // The list must be emptied, or the next unload would go over textures that were already
    // released.
    loadedTextures->Clear();
    OrrinEngine::Resources::UnloadUnusedAssets();
}

// Closes the page and goes to the place the event is about: the shop, the character screen or an
// item preview. An event without a case just closes the page.
void DailyEventPage::OnShowMore()
{
    HideMenu();
    if (!eventData)
        return;
    switch (eventData->type)
    {
    case eDailyEventType::MysteryBoxBonus:
        // GetPanel is called only when there is a UI instance, and a shop panel that is not alive
        // ends the action here.
        if (UiToolkit::UIPanel* shop = get_UiInstance() ? GetPanel(Literal<"Shop">()) : nullptr; ObjectAlive(shop))
        {
            auto* pages = shop->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<ShopPage>(), true);
            if (pages && pages->get_Length() > 0)
            {
                // Only the first shop page found is used. It is opened before it is told to move
                // to the mystery box.
                auto* page = reinterpret_cast<ShopPage*>(pages->GetValue(0));
                page->PageOpenMenu();
                page->SpringToMysteryBox();
            }
        }
        break;
    case eDailyEventType::CharacterBonus:
        if (UICharacter* showroom = UICharacter::OfFlowController(get_UiInstance()))
            showroom->Screen_Characters();
        break;
    case eDailyEventType::TemporaryItem:
    case eDailyEventType::ItemTrial:
    case eDailyEventType::OutfitDiscount:
    case eDailyEventType::ItemDiscount:
        // The preview needs the item SetData chose, so with none remembered nothing opens.
        if (UICharacter* showroom = UICharacter::OfFlowController(get_UiInstance()); showroom && showMeItem)
            showroom->Screen_PreviewItem(showMeItem->ItemId);
        break;
    default:
        break;
    }
}

// Returns the first id, in list order, that the store knows and the current character can use, so
// the order of the ids sets the priority. A missing store or list skips the loop and ends in the
// same log and null as a list without a match.
DailyEventPage::StoreItem* DailyEventPage::PickStoreItemForCurrentCharacter(ScriptRuntime::ArrayOf<int32_t>* ids)
{
    StoreManager* store = StoreManager::get_Instance();
    String* character = CharacterManager::CurrentCharacterName();
    for (int32_t i = 0; store && ids && i < ids->get_Length(); ++i)
        if (StoreItem* item = store->FindItemID((*ids)[i]); item && StoreItemExtensions::CheckCharacter(item, character))
            return item;
    OrrinEngine::Debug::LogError(Literal<"[DailyEvent] Expected Item Trial with no items compatible for client's "
                                         "available characters to be caught before here">());
    return nullptr;
}

// With -1 a character is drawn at random from those the item lists, so the same item may get a
// different picture each time the page is filled. Any other index is used as given. An item that
// lists no characters has no path, and the result is null.
String* DailyEventPage::GetTexturePathForItem(StoreItem* item, int32_t characterIndex)
{
    if (!item)
        return nullptr;
    if (characterIndex == -1)
    {
        ScriptRuntime::ArrayOf<int32_t>* characters = StoreItemExtensions::GetCharacters(item);
        if (!characters || characters->get_Length() == 0)
            return nullptr;
        characterIndex = (*characters)[OrrinEngine::Random::Range(0, characters->get_Length())];
    }
    // The path is built from the character's name rather than the index, and that name is null for
    // an index outside the name list.
    return StoreItemExtensions::GetThumbnailPath(item, DailyEventPageCharacterName(characterIndex));
}

void UIDailyEventItemOverlay::OnEnable()
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    // Without a manager there is nothing to subscribe to, and m_Handler is left as it was.
    if (!events)
        return;
    auto* handler = DailyEventManager::EventChanged::FromMember<&UIDailyEventItemOverlay::OnEventChanged,
                                                                DailyEventManager::EventChanged>(
        reinterpret_cast<System::Object*>(this));
    // The delegate is kept so that OnDisable can remove the very one that was added.
    m_Handler = reinterpret_cast<System::Object*>(handler);
    events->add_OnEventChanged(handler);
}

void UIDailyEventItemOverlay::OnDisable()
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    // Needs both the manager and a stored handler, so a disable without an earlier subscription
    // does nothing.
    if (events && m_Handler)
        events->remove_OnEventChanged(reinterpret_cast<DailyEventManager::EventChanged*>(m_Handler));
    // Cleared even when the manager is gone, so a later disable does not try to remove an old
    // handler.
    m_Handler = nullptr;
}

// Opens the panel directly. The page then fills itself in its own OnEnable, so no event has to be
// passed along.
void UIDailyEventItemOverlay::OnDailyEventPressed()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"DailyEvent">(), true);
}

// Any change of event hides the overlay. The new event is not looked at, and nothing in this class
// shows the overlay again.
void UIDailyEventItemOverlay::OnEventChanged(DailyEvent*)
{
    get_gameObject()->SetActive(false);
}

}

SCRIPT_DEFINE_CLASS(Game::DailyEventLayouts::DefaultLayout, OrrinEngine::ScriptBehaviour, "DailyEventLayouts",
                    "DefaultLayout", Game::GetScriptImage)
{
    SCRIPT_FIELD(bodyText);
    SCRIPT_FIELD(bodyTexture);
    SCRIPT_FIELD(bodySprite);
    SCRIPT_METHOD(Reset);
}

SCRIPT_DEFINE_CLASS(Game::DailyEventLayouts::ItemDiscountsLayout, OrrinEngine::ScriptBehaviour, "DailyEventLayouts",
                    "ItemDiscountsLayout", Game::GetScriptImage)
{
    SCRIPT_FIELD(discountLine0);
    SCRIPT_FIELD(discountLine1);
    SCRIPT_FIELD(clothingTextures);
    SCRIPT_FIELD(bodyText);
    SCRIPT_METHOD(Reset);
}

SCRIPT_DEFINE_CLASS(Game::DailyEventPage, Game::UIScreen, "", "DailyEventPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::DailyEventPage;
    SCRIPT_FIELD(buttonCloseRoot);
    SCRIPT_FIELD(buttonShowMeRoot);
    SCRIPT_FIELD(titleText);
    SCRIPT_FIELD(timeLeftSeconds);
    SCRIPT_FIELD(timeLeftMinutes);
    SCRIPT_FIELD(timeLeftHours);
    SCRIPT_FIELD(layoutRootDefault);
    SCRIPT_FIELD(layoutRootJackpot);
    SCRIPT_FIELD(layoutRootFootball);
    SCRIPT_FIELD(layoutRootItemDiscounts);
    // The five fields from here on are working state, set by the constructor, OpenMenu or SetData,
    // and so are flagged as not serialized, unlike the widget references above.
    SCRIPT_FIELD(loadedTextures, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(eventData, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(showMeItem, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(unloadTextures, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(kDayOfWeekLocaliseId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(CloseMenu);
    SCRIPT_METHOD(Awake);
    // Registered as an override because UIScreen has its own OnEnable, which this one calls first.
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetData);
    SCRIPT_METHOD(UpdateTime);
    SCRIPT_METHOD(UnloadTextures);
    SCRIPT_METHOD(OnShowMore);
    SCRIPT_METHOD(Localise);
    SCRIPT_METHOD(LoadTexture);
    SCRIPT_METHOD(PickStoreItemForCurrentCharacter);
    SCRIPT_METHOD(GetTexturePathForItem);
}

SCRIPT_DEFINE_CLASS(Game::UIDailyEventItemOverlay, OrrinEngine::ScriptBehaviour, "", "UIDailyEventItemOverlay",
                    Game::GetScriptImage)
{
    // Holds the live subscription between OnEnable and OnDisable, so it is private and not
    // serialized.
    SCRIPT_FIELD(m_Handler, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDailyEventPressed);
    SCRIPT_METHOD(OnEventChanged);
}
