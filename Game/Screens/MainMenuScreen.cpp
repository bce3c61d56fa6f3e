/*
 * Runs the front menu: which offer buttons stand in the right-hand column, the idle animations of
 * the hero, the popups for updates and new content, and the badges that lead to unclaimed gifts.
 * OnEnable does the checks and sets the first state, and Update then polls the video advert, the
 * flash sale and the idle timer. The polling code repositions the table whenever it shows or hides
 * a button, so the column closes up. The update check and the badge pass are guarded by static
 * flags, so once done they are not repeated by another instance of the screen.
 */
#include "Game/Screens/MainMenuScreen.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/GrumAdverts.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Game/Screens/BadgeManager.h"
#include "Game/Screens/FlashSalePopup.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/StoreManager.h"
#include "Game/Screens/UI.h"
#include "Game/Screens/UICharacter.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <charconv>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{

void MainMenuScreenShow(UiToolkit::UIButton* button, bool show)
{
    if (ObjectAlive(button))
        button->get_gameObject()->SetActive(show);
}

// The first T on the button's descendant of that name, or null.
template <class T>
T* MainMenuScreenChild(UiToolkit::UIButton* button, const char* name)
{
    if (!ObjectAlive(button))
        return nullptr;
    OrrinEngine::Transform* found = Transform_FindInChildren::FindInChildren(button->get_transform().Get(), String::New(name));
    return found ? found->get_gameObject()->GetComponent<T>().Get() : nullptr;
}

ScriptRuntime::ArrayOf<String*>* MainMenuScreenNames(std::initializer_list<const char*> names)
{
    auto* array = ScriptRuntime::ArrayOf<String*>::New(int32_t(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        array->Data()[i++] = String::New(name);
    return array;
}

// The result has one part more than the text has dots: an empty text gives one empty part, and a
// dot at the end gives an empty last part, which MainMenuScreenParseNumber then refuses.
std::vector<std::string> MainMenuScreenSplitVersion(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// True only when the whole text is one number that fits: +7 gives 7, while an empty text, a lone +
// and 12b fail. The plus is skipped by hand because from_chars does not accept one, and an
// overflow comes back as an error.
bool MainMenuScreenParseNumber(const std::string& text, int64_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

// The character a store item belongs to: its name up to the first "_" without the word "Character" at its end,
// or null (any character) when that prefix does not hold the word.
String* MainMenuScreenItemCharacter(MainMenuScreen::StoreItem* item)
{
    const std::string name = item && item->Name ? ScriptRuntime::ToUtf8(item->Name) : std::string();
    // For a name like FooCharacter_Hat the prefix is FooCharacter and the result Foo. With no
    // underscore the whole name is the prefix, and a null item or name ends as null, which means
    // any character.
    std::string prefix = name.substr(0, name.find('_'));
    if (prefix.find("Character") == std::string::npos)
        return nullptr;
    // Nine is the length of the word Character. The prefix is known to hold it, so it cannot be
    // shorter, but the cut assumes that the word stands last.
    prefix.resize(prefix.size() - 9);
    return String::New(prefix);
}

// Whether the named character is the one on show; null stands for any.
IsBadgeVisible* MainMenuScreenCharacterIs(String* character)
{
    // The test runs each time the badge asks, so it follows a change of character; only the wanted
    // name is fixed when the badge is built.
    return IsBadgeVisible::FromLambda<IsBadgeVisible>(
        [character]()
        {
            if (!character)
                return true;
            String* current = CharacterManager::CurrentCharacterName();
            return current && ScriptRuntime::ToUtf8(current) == ScriptRuntime::ToUtf8(character);
        });
}

// The last step shows while the showroom has this item on show; without a showroom no item is.
IsBadgeVisible* MainMenuScreenShowroomShows(UI* ui, MainMenuScreen::StoreItem* item)
{
    UICharacter* page = UICharacter::OfFlowController(ui);
    return IsBadgeVisible::FromLambda<IsBadgeVisible>(
        [page, item]() { return ObjectAlive(page) && page->BadgeActiveHandler_CurrentStoreItem(item); });
}

// Seeded from the clock as the track's generator is: a headless run's virtual clock replays the same choices.
System::Random* MainMenuScreenClockRandom()
{
    // The upper and lower halves of the tick count are xored, so both affect the seed, and the
    // mask clears the sign bit to keep it non-negative. Halves of 2 and 5 give the seed 7.
    const int64_t ticks = System::DateTime::get_UtcNow().get_Ticks();
    return ScriptRuntime::New<System::Random>(int32_t(uint32_t(ticks) ^ uint32_t(uint64_t(ticks) >> 32)) & 0x7FFFFFFF);
}

} // namespace

MainMenuScreen::MainMenuScreen()
    : m_AppleAppStoreURL(Literal<"">()), m_GooglePlayURL(Literal<"">()), m_AmazonAppStoreURL(Literal<"">()),
      m_WindowsPhoneAppStoreURL(Literal<"">()), m_WindowsAppStoreURL(Literal<"">())
{
    m_AnimationVarients = ScriptRuntime::New<ShuffleBag<String*>>(
        MainMenuScreenNames({"FrontEndVariation01", "FrontEndVariation02", "FrontEndVariation03"}));
    m_AnimationIdleVarients = ScriptRuntime::New<ShuffleBag<String*>>(
        MainMenuScreenNames({"FrontEnd", "FrontEndAlt", "FrontEnd", "FrontEndAlt"}));
    // The menu's own generators, so its idle choices leave the shared random sequence (and every recorded run's
    // later draws) alone.
    m_AnimationVarients->m_random = MainMenuScreenClockRandom();
    m_AnimationIdleVarients->m_random = MainMenuScreenClockRandom();
    m_VariationRandom = MainMenuScreenClockRandom();
    // Each entry pairs a store front with the method that builds the badges for its items.
    // CheckForCharacterGifts walks the array and relies on every slot being filled, so a third
    // front needs the size raised too.
    StoreNames = ScriptRuntime::ArrayOf<FreeGiftBadge*>::New(2);
    auto* skateboards = ScriptRuntime::New<FreeGiftBadge>();
    skateboards->StoreFront = Literal<"Skateboard">();
    // AddBadgeFn is held as a plain object and cast back to this exact action type before it is
    // called, so nothing else may be stored there.
    skateboards->AddBadgeFn = reinterpret_cast<System::Object*>(
        System::Action<StoreItem*>::FromMember<&MainMenuScreen::AddSkateboardBadge>(
            reinterpret_cast<System::Object*>(this)));
    auto* accessories = ScriptRuntime::New<FreeGiftBadge>();
    accessories->StoreFront = Literal<"Accessory">();
    accessories->AddBadgeFn = reinterpret_cast<System::Object*>(
        System::Action<StoreItem*>::FromMember<&MainMenuScreen::AddAccessoryBadge>(
            reinterpret_cast<System::Object*>(this)));
    StoreNames->Data()[0] = skateboards;
    StoreNames->Data()[1] = accessories;
}

// The search starts at the parent, so it also reaches tables beside this object, and takes the
// first one found, hidden ones included. With none, RepositionRightTable does nothing.
void MainMenuScreen::Awake()
{
    OrrinEngine::Transform* parent = get_transform()->get_parent();
    if (!parent)
        return;
    auto* tables = parent->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UITable>(), true);
    if (tables && tables->get_Length() > 0)
        m_RightTable = reinterpret_cast<UiToolkit::UITable*>(tables->GetValue(0));
}

void MainMenuScreen::Start()
{
    UIScreen::Start();
    DailyEventManager* events = DailyEventManager::get_Instance();
    // The event may have begun before this screen existed, so the button is set once by hand; the
    // handler below takes care of later changes.
    MainMenuScreenShow(m_DailyEvent, events && events->get_currentEvent());
    if (!events)
        return;
    MainMenuScreen* self = this;
    events->add_OnEventChanged(DailyEventManager::EventChanged::FromLambda<DailyEventManager::EventChanged>(
        [self](DailyEvent* event)
        {
            MainMenuScreenShow(self->m_DailyEvent, event != nullptr);
            self->RepositionRightTable();
        }));
}

void MainMenuScreen::OnEnable()
{
    UIScreen::OnEnable();
    SetVideoReward();
    adAvailable = GrumAdverts::IsAdSectorAvailable(AdSector::SAVE_ME);
    MainMenuScreenShow(m_watchVideo, adAvailable);
    Vorrel::AddFunction(kFuncIdShowRateMe, Literal<"Show Rate Me">(),
                        CustomFunctionCallback::FromMember<&MainMenuScreen::DebugOpenRateMe, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
    CheckForCharacterGifts();
    CheckForUpdates();
    RepositionRightTable();
    m_AnimationVarientTimer = VariationWait();
    CameraController* cameras = CameraController::get_Instance();
    // The menu's scene layer is added to the camera mask and no other bit changes; OnDisable takes
    // the same bit away.
    if (cameras && ObjectAlive(cameras->mainCamera))
        cameras->mainCamera->set_cullingMask(cameras->mainCamera->get_cullingMask() | kMenuSceneLayerBit);
    if (UI* ui = get_UiInstance())
        ui->ShowInterstitial();
}

void MainMenuScreen::OnDisable()
{
    // Cleared, not toggled: a disable without the matching enable must not turn the layer on.
    CameraController* cameras = CameraController::get_Instance();
    if (cameras && ObjectAlive(cameras->mainCamera))
        cameras->mainCamera->set_cullingMask(cameras->mainCamera->get_cullingMask() & ~kMenuSceneLayerBit);
    // The entry's callback points at this object, so it is taken out when the menu goes; OnEnable
    // adds it again under the same id.
    Vorrel::RemoveFunction(kFuncIdShowRateMe);
}

void MainMenuScreen::Update()
{
    UpdateVideoButton();
    UpdateFlashSaleButton();
    UpdateIdleVariations();
}

void MainMenuScreen::UpdateVideoButton()
{
    // Compared with the last known state, so the button and the column are touched only when
    // availability flips, not on each update.
    const bool available = GrumAdverts::IsAdSectorAvailable(AdSector::MENU_OFFERS);
    if (adAvailable != available)
    {
        MainMenuScreenShow(m_watchVideo, available);
        adAvailable = available;
        // The column closes up or makes room, as it does for the flash sale's button.
        RepositionRightTable();
    }
}

// Has two modes. While a sale is on show only the clock against _targetTime is watched; otherwise
// each update looks for a sale that is active, ready and not yet expired, and switches to the
// first mode when it finds one.
void MainMenuScreen::UpdateFlashSaleButton()
{
    if (showingFlashSale)
    {
        if (!ObjectAlive(flashSaleTimer))
            return;
        System::TimeSpan remaining = _targetTime.Subtract(KelnetClient::KelnetTime::get_UtcNow());
        if (remaining.get_TotalSeconds() <= 0.0)
        {
            // Clamped so that the label's last text reads as no time left and not as a negative
            // span.
            remaining = System::TimeSpan(0);
            MainMenuScreenShow(m_flashSale, false);
            RepositionRightTable();
            showingFlashSale = false;
        }
        flashSaleTimer->set_text(TimespanExtension::ToReadableString(remaining));
        return;
    }
    FlashSalePopup* popup = FlashSalePopup::get_Instance();
    if (popup && popup->HasActiveSale() && popup->IsReadyToDisplay())
    {
        int64_t expiry = 0;
        User* user = User::get_Instance();
        if (!user || !user->GetSetting(Literal<"ActiveFlashSaleExpiry">(), expiry))
            return;
        if (expiry > KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false))
        {
            showingFlashSale = true;
            MainMenuScreenShow(m_flashSale, true);
            RepositionRightTable();
            flashSaleTimer = MainMenuScreenChild<UiToolkit::UILabel>(m_flashSale, "Timer");
            _targetTime = KelnetClient::KelnetTime::EpochToDateTime(expiry, true);
            return;
        }
    }
    showingFlashSale = false;
    MainMenuScreenShow(m_flashSale, false);
    RepositionRightTable();
}

// Plays one variation each time the timer runs out, with a cutscene named for the same character
// and variation. Without a hero the cutscene is still played and the bag still moves on.
void MainMenuScreen::UpdateIdleVariations()
{
    m_AnimationVarientTimer -= OrrinEngine::Time::get_deltaTime();
    if (m_AnimationVarientTimer > 0.0f)
        return;
    String* variant = m_AnimationVarients->Next();
    GrumHero* hero = GrumHero::Live();
    // The clip's own length is added, so the wait counts from the end of the variation: a 4 second
    // clip and a wait of 3.5 give 7.5. A missing hero counts as length 0.
    m_AnimationVarientTimer = (hero ? hero->AnimationTime(variant) : 0.0f) + VariationWait();
    if (hero)
    {
        hero->PlayAnimation(variant);
        hero->PlayAnimationQueued(m_AnimationIdleVarients->Next());
        hero->PlayAnimationQueued(Literal<"Frontend">());
    }
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    CharacterManager* characters = CharacterManager::get_Instance();
    // The name is the character, an underscore and the variation, for example
    // Foo_FrontEndVariation02, so a new character needs cutscenes named that way.
    if (cutscenes && characters)
        cutscenes->PlayCutscene(String::Format(Literal<"{0}_{1}">(),
                                               reinterpret_cast<System::Object*>(characters->get_CharacterName()),
                                               reinterpret_cast<System::Object*>(variant)));
}

float MainMenuScreen::VariationWait()
{
    return 3.0f + 2.0f * float(m_VariationRandom->NextDouble());
}

void MainMenuScreen::RepositionRightTable()
{
    if (ObjectAlive(m_RightTable))
        m_RightTable->Reposition();
}

// The methods that open and close panels go through here, so they do nothing while there is no UI.
void MainMenuScreen::ShowPanel(String* name, bool show)
{
    if (get_UiInstance())
        DisplayPanel(name, show);
}

void MainMenuScreen::OpenMenu()
{
    ShowPanel(Literal<"MainMenu">(), true);
}

void MainMenuScreen::HideMenu()
{
    ShowPanel(Literal<"MainMenu">(), false);
}

// Availability is asked again here, since the offer can have gone since the button was shown. No
// reward is given yet; that waits for AdDisplayCallback.
void MainMenuScreen::ShowVideoAd()
{
    if (!GrumAdverts::IsAdSectorAvailable(AdSector::MENU_OFFERS))
        return;
    if (UI* ui = get_UiInstance())
        ui->m_InterstitialPending = false;
    GrumAdverts::DisplayAdvert(AdSector::MENU_OFFERS, AdCallback::FromMember<&MainMenuScreen::AdDisplayCallback>(
                                                          reinterpret_cast<System::Object*>(this)));
}

void MainMenuScreen::AdDisplayCallback(AdDisplayResult result)
{
    // Any result but Complete ends with the message and no reward or log entry.
    if (result != AdDisplayResult::Complete)
    {
        Message::DisplaySimpleMessage(LocalisationManager::Localised(Literal<"Error_Title">()),
                                      LocalisationManager::Localised(Literal<"NoAd">()), nullptr);
        return;
    }
    MysteryBoxManager::RewardDailyVideoAd();
    // Read after the reward, so it reports the value as the reward left it; without a user or the
    // setting it is sent as 0.
    int32_t count = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(Literal<"LastGemVideoCount">(), count);
    auto* parameters = ScriptRuntime::New<MetricsManager::Parameters>();
    parameters->Add(Literal<"Count">(), String::New(std::to_string(count)));
    MetricsManager::LogEventWithParameters(Literal<"DailyVideoAd">(), parameters, false);
    SetVideoReward();
}

void MainMenuScreen::SetVideoReward()
{
    auto* sprite = MainMenuScreenChild<UiToolkit::UISprite>(m_watchVideo, "Sprite");
    int64_t last = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(Literal<"LastGemVideoTime">(), last);
    const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
    if (!ObjectAlive(sprite))
        return;
    // The gem shows only when the last one lies more than 86400000 before now, in the clock's
    // epoch numbers. With now at 100000000 the limit is 13600000: a last time of 10000000 shows
    // the gem, 20000000 the mystery box. No stored time counts as 0.
    sprite->set_spriteName(last < now - 86400000LL ? Literal<"Icon_Graphic_Gem">() : Literal<"Icon_Graphic_MysteryBox">());
}

void MainMenuScreen::OpenFlashSale()
{
    ShowPanel(Literal<"FlashSale">(), true);
}

void MainMenuScreen::OpenDailyEvent()
{
    ShowPanel(Literal<"DailyEvent">(), true);
}

void MainMenuScreen::OpenAwards()
{
    ShowPanel(Literal<"Awards">(), true);
}

void MainMenuScreen::DownloadUpdate()
{
    OrrinEngine::Application::OpenURL(m_AppleAppStoreURL);
    HideUpdateAvailable();
}

void MainMenuScreen::HideUpdateAvailable()
{
    ShowPanel(Literal<"UpdateAvailable">(), false);
}

void MainMenuScreen::HideNewContentPopup()
{
    ShowPanel(Literal<"NewContent">(), false);
}

void MainMenuScreen::DebugOpenRateMe()
{
    ShowPanel(Literal<"RateThisApp">(), true);
}

// Runs once for all instances, but the flag is set only when a UI exists, so an earlier enable
// without one does not use up the check.
void MainMenuScreen::CheckForUpdates()
{
    UI* ui = get_UiInstance();
    if (_checkedUpdates || !ui)
        return;
    _checkedUpdates = true;
    // A client that fails the version check gets the update popup and nothing else; LastAppVersion
    // stays as it is, so the news can still be shown on a later start.
    if (!ui->CheckVersion())
    {
        ShowPanel(Literal<"UpdateAvailable">(), true);
        return;
    }
    if (!CheckNewUpdate())
        return;
    ShowPanel(Literal<"NewContent">(), true);
    // The check leaves the stored version as it is; once its news are shown this build is the last one run.
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"LastAppVersion">(), String::New(kBuildVersion));
}

// Builds a badge for each item that carries the Gift tag and has not been bought. The flag is set
// only at the end, so a return for a missing manager or store front leaves the whole pass to the
// next enable.
void MainMenuScreen::CheckForCharacterGifts()
{
    if (_createdBadges)
        return;
    StoreManager* store = StoreManager::get_Instance();
    User* user = User::get_Instance();
    if (!store || !user || !BadgeManager::get_Instance())
        return;
    // A front the catalogue lacks leaves the pass for a later enable.
    for (int32_t i = 0; i < StoreNames->get_Length(); ++i)
        if (!store->FindStoreFront(StoreNames->Data()[i]->StoreFront))
            return;
    for (int32_t i = 0; i < StoreNames->get_Length(); ++i)
    {
        FreeGiftBadge* entry = StoreNames->Data()[i];
        auto* build = reinterpret_cast<System::Action<StoreItem*>*>(entry->AddBadgeFn);
        KelnetClient::Store::Core::StoreFront* front = store->FindStoreFront(entry->StoreFront);
        for (int32_t j = 0; front->Items && j < front->Items->get_Length(); ++j)
        {
            StoreItem* item = front->Items->Data()[j];
            for (int32_t k = 0; item && item->Rewards && k < item->Rewards->get_Length(); ++k)
            {
                // Rewards of other types come back as null from the cast and are skipped.
                auto* tag = ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::ObjectTagRewardPackage>(
                    reinterpret_cast<System::Object*>(item->Rewards->Data()[k]));
                if (tag && tag->Tag && ScriptRuntime::ToUtf8(tag->Tag) == "Gift" && !user->CheckPurchase(item->ItemId) &&
                    build)
                    build->Invoke(item);
            }
        }
    }
    // Refreshed once, after all paths are in, instead of after each one.
    BadgeManager::RefreshBadgesForScreen(get_UiInstance() ? GetPanel(Literal<"MainMenu">()) : nullptr);
    _createdBadges = true;
}

// Lays the trail of badges from the main menu's Celebrity button down to the buy button; for item
// id 42 the third step after it is Accessory_42. The first of these steps shows only for the
// item's character, the last only while the showroom has the item out. The item must not be null,
// which the caller has checked.
void MainMenuScreen::AddAccessoryBadge(StoreItem* item)
{
    String* character = MainMenuScreenItemCharacter(item);
    BadgePath* path = BadgeManager::AddPath(Literal<"MainMenu">(), Literal<"Celebrity">(), EBadgeType::BasicBadge);
    if (!path)
        return;
    path->AddPath(Literal<"CharacterRoot">(), Literal<"ManagedButton Character_Outfits">(),
                  MainMenuScreenCharacterIs(character))
        ->AddPath(Literal<"Outfits">(), Literal<"ManagedButton Accessory">(), nullptr)
        ->AddPath(Literal<"CharacterRoot">(), String::New("Accessory_" + std::to_string(item->ItemId)), nullptr)
        ->AddPath(Literal<"CharacterRoot">(), Literal<"ManagedButton CharacterBuy">(),
                  MainMenuScreenShowroomShows(get_UiInstance(), item));
}

// The gift is an upgrade, but the trail leads to the board it belongs to.
// FooCharacter_Star_Upgrade2 gives level 2 and the board FooCharacter_Star, and the last step is
// the button ManagedButton Upgrade2 Buy.
void MainMenuScreen::AddSkateboardBadge(StoreItem* item)
{
    const std::string name = item && item->Name ? ScriptRuntime::ToUtf8(item->Name) : std::string();
    if (name.find("_Upgrade") == std::string::npos)
        return;
    // The level is the last character alone, so upgrade names must end in a single digit. The test
    // above guarantees that there is a last character.
    const int32_t level = int32_t(name.back()) - int32_t('0');
    StoreManager* store = StoreManager::get_Instance();
    StoreItem* board =
        store ? store->FindItemName(Literal<"Skateboard">(), String::New(name.substr(0, name.rfind('_')))) : nullptr;
    if (!board)
    {
        OrrinEngine::Debug::LogWarning(String::New("[MainMenu] No skateboard for the gift " + name));
        return;
    }
    BadgePath* path = BadgeManager::AddPath(Literal<"MainMenu">(), Literal<"Celebrity">(), EBadgeType::BasicBadge);
    if (!path)
        return;
    path->AddPath(Literal<"CharacterRoot">(), Literal<"ManagedButton Character_Skateboards">(),
                  MainMenuScreenCharacterIs(MainMenuScreenItemCharacter(item)))
        ->AddPath(Literal<"CharacterRoot">(), String::New("Skateboard_" + std::to_string(board->ItemId)), nullptr)
        ->AddPath(Literal<"Skateboards">(), String::New("ManagedButton Upgrade" + std::to_string(level) + " Buy"),
                  MainMenuScreenShowroomShows(get_UiInstance(), board));
}

// Compares the version last run with this build's, part by part from the left; the first part that
// differs decides. A first run stores the version and reports no news, so new players are not
// shown the popup.
bool MainMenuScreen::CheckNewUpdate()
{
    User* user = User::get_Instance();
    if (!user)
        return false;
    String* stored = nullptr;
    if (!user->GetSetting(Literal<"LastAppVersion">(), stored) || !stored)
    {
        user->SetSetting(Literal<"LastAppVersion">(), String::New(kBuildVersion));
        return false;
    }
    const std::vector<std::string> last = MainMenuScreenSplitVersion(ScriptRuntime::ToUtf8(stored));
    const std::vector<std::string> current = MainMenuScreenSplitVersion(kBuildVersion);
    KelnetClient::AuthenticatedKelnetter* client = GetGameClient();
    // Used for the log line only; the comparison below never looks at it.
    String* required = client ? client->get_RequiredClientVersion() : nullptr;
    OrrinEngine::Debug::Log(String::New("Versions " + (required ? Game::PeerTextForLog(required) : std::string()) +
                                        " - " + kBuildVersion));
    for (size_t i = 0; i < last.size(); ++i)
    {
        // Compared as numbers, so a step from 9 to 10 counts as newer, where text order would say
        // older. A part that is not a number ends the check without news.
        int64_t was = 0;
        int64_t now = 0;
        // A stored version with more parts than this build's is not newer.
        if (i >= current.size() || !MainMenuScreenParseNumber(last[i], was) || !MainMenuScreenParseNumber(current[i], now))
            return false;
        if (now < was)
        {
            OrrinEngine::Debug::Log(Literal<"Version OLD">());
            return false;
        }
        if (now > was)
        {
            OrrinEngine::Debug::Log(Literal<"Version NEW">());
            return true;
        }
    }
    return false;
}

}

SCRIPT_DEFINE_CLASS(Game::MainMenuScreen, Game::UIScreen, "", "MainMenuScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::MainMenuScreen;
    SCRIPT_FIELD(m_watchVideo);
    SCRIPT_FIELD(m_flashSale);
    SCRIPT_FIELD(m_DailyEvent);
    SCRIPT_FIELD(m_AppleAppStoreURL);
    SCRIPT_FIELD(m_GooglePlayURL);
    SCRIPT_FIELD(m_AmazonAppStoreURL);
    SCRIPT_FIELD(m_WindowsPhoneAppStoreURL);
    SCRIPT_FIELD(m_WindowsAppStoreURL);
    SCRIPT_FIELD(adAvailable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(showingFlashSale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(flashSaleTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_targetTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RightTable, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AnimationVarientTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AnimationVarients, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AnimationIdleVarients, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(StoreNames, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_VariationRandom, kFieldPrivate | kFieldNotSerialized);
    // Static, so these flags belong to the class: a menu built again later in the same session
    // does not repeat the checks.
    builder.StaticField<&Self::_createdBadges>("_createdBadges", kFieldPrivate);
    builder.StaticField<&Self::_checkedUpdates>("_checkedUpdates", kFieldPrivate);
    SCRIPT_METHOD(Awake);
    builder.Override<&Self::Start>("Start");
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    SCRIPT_METHOD(ShowVideoAd);
    SCRIPT_METHOD(OpenFlashSale);
    SCRIPT_METHOD(OpenDailyEvent);
    SCRIPT_METHOD(OpenAwards);
    SCRIPT_METHOD(DownloadUpdate);
    SCRIPT_METHOD(HideUpdateAvailable);
    SCRIPT_METHOD(HideNewContentPopup);
    SCRIPT_METHOD(DebugOpenRateMe);
    SCRIPT_METHOD(SetVideoReward);
    SCRIPT_METHOD(AdDisplayCallback);
    SCRIPT_METHOD(CheckForCharacterGifts);
    SCRIPT_METHOD(AddSkateboardBadge);
    SCRIPT_METHOD(AddAccessoryBadge);
    SCRIPT_METHOD(CheckNewUpdate);
    SCRIPT_METHOD(CheckForUpdates);
}
