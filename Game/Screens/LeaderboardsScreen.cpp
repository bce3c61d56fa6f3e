/*
 * Runs the leaderboards panel: switches between three tabs, fetches the friends' run counts, and
 * handles collecting from a friend or poking one. OnEnable reads the titles, calls SetupUI and
 * opens the top run tab; SetupUI starts the loading when the player is logged in. The counts
 * arrive in a callback that passes them to GenerateCollectContent, which sorts them and builds
 * rows whose buttons lead back to OnCollect and OnPoke. Answers can arrive after the panel has
 * closed, so callbacks that touch the screen test it first. _tabs and _pageTitles share one index
 * order.
 */
#include "Game/Screens/LeaderboardsScreen.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MetricsManager.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/ColourData.h"
#include "Game/Screens/CurrencyContainerBase.h"
#include "Game/Screens/RazzleDazzle.h"
#include "Game/Screens/RunCountLeaderboardTile.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIScrollView.h"

namespace Game
{

namespace
{
using KelnetClient::KelnetRequest;
using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace LeaderboardsWire = KelnetClient::GrumRally2::LeaderboardOverride;

String* LeaderboardsText(const char* key)
{
    return LocalisationManager::Localised(String::New(key));
}

// A missing login manager counts as logged out, so callers need no null test of their own.
bool LeaderboardsLoggedIn()
{
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    return login != nullptr && login->IsLoggedIn();
}

// Raises a script null reference exception when the holder has no client, so callers can use the
// returned reference without a test.
KelnetClient::AuthenticatedKelnetter& LeaderboardsKelnetter()
{
    Ref<IGameClientHolder> holder = GetGameClientHolder();
    if (holder->Client() == nullptr)
        ScriptRuntime::RaiseNullReferenceException("The game controller has no backend client.");
    return *holder->Client();
}

// Shared by the three requests this screen sends. Their callbacks look for failure in kelnetError
// alone, so they rely on this flag to find network failures there too.
KelnetClient::BasicKelnetter::Options LeaderboardsOptions()
{
    KelnetClient::BasicKelnetter::Options options;
    options.networkErrorAsKelnetError = true;
    return options;
}

// Puts the tab name into the path: "MainPanel/Inner/{0}/SignedOut" with "FriendsTab" becomes
// "MainPanel/Inner/FriendsTab/SignedOut". The callers test the result for null, so a layout
// without that child is accepted.
Transform* LeaderboardsChild(Transform* root, const char* format, String* tab)
{
    return root->Find(String::Format(String::New(format), reinterpret_cast<System::Object*>(tab)));
}

// Builds a button action that calls the named method on the screen with the row's counter as its
// first argument. The method is found by name, so the text must match a name registered in the
// class block below. If the delegate reports no parameters, the counter is not set.
UiToolkit::EventDelegate* LeaderboardsRowAction(LeaderboardsScreen* screen, const char* method,
                                                LeaderboardsScreen::Counter* counter)
{
    Ref<UiToolkit::EventDelegate> action = ScriptRuntime::New<UiToolkit::EventDelegate>(screen, String::New(method));
    if (auto* parameters = action->get_parameters(); parameters && parameters->get_Length() >= 1)
        (*parameters)[0]->set_value(reinterpret_cast<System::Object*>(counter));
    return action.Get();
}
}

LeaderboardsScreen::LeaderboardsScreen()
    : CollectRowColour1(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.77f, 0.77f, 0.77f, 1))),
      CollectRowColour2(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.66f, 0.66f, 0.66f, 1))),
      CollectItems(ScriptRuntime::New<TweenList>())
{
    // The order here is the order of the titles filled in OnEnable. Places 0, 1 and 2 are friends,
    // high scores and top run.
    _tabs = NameArray::New(3);
    _tabs->Data()[0] = String::New(kFriendsTab);
    _tabs->Data()[1] = String::New(kHighScoreTab);
    _tabs->Data()[2] = String::New(kTopRunTab);
    // Only sized here; the texts are looked up in OnEnable, which must run before SwitchToTab can
    // set a real title.
    _pageTitles = NameArray::New(3);
}

// Static, so it can be called without a screen at hand. SettingsBackCallback makes the opposite
// change.
void LeaderboardsScreen::OpenMenu()
{
    Ref<UI> ui = UI::get_Instance();
    ui->DisplayPanel(Literal<"Leaderboards">(), true);
    ui->DisplayPanel(Literal<"MainMenu">(), false);
}

void LeaderboardsScreen::OnEnable()
{
    LeaderboardBaseCore::OnEnable();
    static const char* const kTitleKeys[] = {"Friends", "HighScores", "TopRun"};
    // Looked up again each time the panel is enabled, so the titles follow the localisation in
    // force at that moment. The keys must keep the order of _tabs.
    for (int32_t i = 0; i < 3; ++i)
        _pageTitles->Data()[i] = LeaderboardsText(kTitleKeys[i]);
    if (OrrinEngine::Object::op_Implicit(CollectScrollView.Get()))
        CollectScrollView->get_gameObject()->SetActive(true);
    SetupUI();
    // Opened from code, so no pressed button is there to light up. The top run button, at index 2
    // as in _tabs, is switched on by hand below.
    SwitchToTab(String::New(kTopRunTab), true);
    if (tabButtons && tabButtons->get_Length() >= 3 && (*tabButtons)[2])
        (*tabButtons)[2]->SetActive(true);
}

void LeaderboardsScreen::SetupUI()
{
    const bool loggedIn = LeaderboardsLoggedIn();
    Network::KelnetterLink* primary = Network::ConnectivityMonitor::Primary;
    // The signed-in parts need both a login and a primary link that is online. A player who is
    // logged in but offline sees the signed-out parts, yet SetupLeaderboardData is still called
    // below, because it depends on the login alone.
    const bool signedIn = loggedIn && primary != nullptr && primary->get_CurrentlyOnline();
    Transform* root = get_transform().Get();
    for (int32_t i = 0; i < _tabs->get_Length(); ++i)
    {
        if (Transform* out = LeaderboardsChild(root, "MainPanel/Inner/{0}/SignedOut", _tabs->Data()[i]))
            out->get_gameObject()->SetActive(!signedIn);
        if (Transform* in = LeaderboardsChild(root, "MainPanel/Inner/{0}/SignedIn", _tabs->Data()[i]))
            in->get_gameObject()->SetActive(signedIn);
    }
    if (loggedIn)
        SetupLeaderboardData();
}

// Shows the panel whose name equals tab and hides the others; a name that is not in _tabs hides
// all three and leaves the title alone. Pass false for fromCode when a button press led here, so
// that the button's effect is moved as well.
void LeaderboardsScreen::SwitchToTab(String* tab, bool fromCode)
{
    Transform* root = get_transform().Get();
    for (int32_t i = 0; i < _tabs->get_Length(); ++i)
    {
        const bool match = String::Equals(_tabs->Data()[i], tab);
        if (Transform* panel = LeaderboardsChild(root, "MainPanel/Inner/{0}", _tabs->Data()[i]))
            panel->get_gameObject()->SetActive(match);
        if (match && OrrinEngine::Object::op_Implicit(PageTitle.Get()))
            PageTitle->set_text(_pageTitles->Data()[i]);
    }
    // All three lists are tweened, whichever tab was chosen.
    ApplyLeaderboardTween(FriendsItems);
    ApplyLeaderboardTween(TopRunItems);
    ApplyLeaderboardTween(CollectItems);
    // The current button is the one being pressed. The effects of all tab buttons go off first,
    // then the one found under the pressed button goes on, so the previous tab does not stay lit.
    if (!fromCode && UiToolkit::UIButton::current != nullptr)
    {
        SetTabButtonsActive(false);
        if (auto* sparkle = reinterpret_cast<RazzleDazzle*>(UiToolkit::UIButton::current->GetComponentInChildren(
                ScriptRuntime::TypeObjectOf<RazzleDazzle>())))
            sparkle->SetActive(true);
    }
}

// Tolerates a missing array and empty slots, since both are filled from outside this class's code.
void LeaderboardsScreen::SetTabButtonsActive(bool active)
{
    for (int32_t i = 0; tabButtons && i < tabButtons->get_Length(); ++i)
        if (RazzleDazzle* button = (*tabButtons)[i])
            button->SetActive(active);
}

// The shared part runs first and whatever the login state; only the request for friends' run
// counts is held back when the player is logged out.
void LeaderboardsScreen::OverrideSetupLeaderboardData()
{
    BaseSetupLeaderboardData();
    if (!LeaderboardsLoggedIn())
        return;
    auto* request = ScriptRuntime::New<LeaderboardsWire::GetFriendRaceCounts>();
    LeaderboardsScreen* self = this;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda([self](KelnetRequest* done) {
        // An answer for a screen that has closed is dropped.
        if (!OrrinEngine::Object::op_Implicit(self) || !self->get_gameObject()->get_activeInHierarchy())
            return;
        Ref<KelnetRequest> finished = done;
        // An error is logged without leaving the callback. The cast below decides whether there is
        // anything to show: with no response of the expected type, the rows stay as they are.
        if (KelnetClient::KelnetError* error = finished->kelnetError.Get())
            Vorrel::LogWarning(String::Concat(Literal<"[Leaderboards]Error getting friend leaderboards: ">(), error->message));
        if (auto* response = ScriptRuntime::As<LeaderboardsWire::GetFriendRaceCountsResponse>(finished->kelnetResponse.Get()))
            self->GenerateCollectContent(response->FriendCounters);
    }));
    const auto options = LeaderboardsOptions();
    LeaderboardsKelnetter().Send(request, &options);
}

// Sorts in place and returns the same array, so the caller's order changes too. Passes repeat
// until one makes no swap: 10, 50, 30 becomes 50, 30, 10 in the first pass, and the second finds
// nothing to do. An array of none or one ends after a single pass.
LeaderboardsScreen::CounterArray* LeaderboardsScreen::DescendingBubbleSortByRunCount(CounterArray* counters)
{
    Ref<CounterArray> data = counters;
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        // Testing i + 1 against the length keeps the right-hand neighbour inside the array.
        for (int32_t i = 0; i + 1 < data->get_Length(); ++i)
            if (Ref<Counter>(data->Data()[i])->Count < Ref<Counter>(data->Data()[i + 1])->Count)
            {
                std::swap(data->Data()[i], data->Data()[i + 1]);
                swapped = true;
            }
    }
    return counters;
}

// Rebuilds the rows of run counts, highest first. Each row gets its own pair of actions bound to
// its counter, and its tween joins CollectItems so that ApplyLeaderboardTween can move it.
void LeaderboardsScreen::GenerateCollectContent(CounterArray* counters)
{
    Ref<CounterArray> sorted = DescendingBubbleSortByRunCount(counters);
    // The old rows go first, or a second answer would add its rows below them.
    Generic::DestroyChildren(CollectGrid->get_gameObject().Get());
    Ref<Transform> grid = CollectGrid->get_transform();
    for (int32_t b = 0; b < sorted->get_Length(); ++b)
    {
        Ref<Counter> counter = sorted->Data()[b];
        Ref<GameObject> row = reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(m_CollectRowTemplate.Get()));
        // Names count from zero while the shown position counts from one: the first row is
        // LBEntry_0 with position "1".
        row->set_name(String::Format(Literal<"LBEntry_{0}">(), ScriptRuntime::Box<int32_t>(b)));
        Generic::ObjectAttach(row->get_transform().Get(), grid.Get());
        // Rows alternate between the two colour sets, starting with CollectRowColour1 for row 0.
        Ref<ColourData> colours = b % 2 == 0 ? CollectRowColour1 : CollectRowColour2;
        row->GetComponent<RunCountLeaderboardTile>()->InitRunCount(
            counter->User.Get(), counter->Count, System::Convert::ToString(int64_t(b) + 1, 10), colours->BgColor,
            colours->FgColor, LeaderboardsRowAction(this, "OnCollect", counter.Get()),
            LeaderboardsRowAction(this, "OnPoke", counter.Get()), this);
        Ref<TweenList>(CollectItems)->Add(row->GetComponent<UiToolkit::TweenPosition>().Get());
    }
    // Laid out once after all rows are attached; the scroll view is reset after that, when the
    // rows have their places, and the tween comes last.
    CollectGrid->Reposition();
    if (OrrinEngine::Object::op_Implicit(CollectScrollView.Get()))
        CollectScrollView->ResetPosition();
    ApplyLeaderboardTween(CollectItems);
}

// Asks the backend to collect one friend's runs and leaves counter, coins and button untouched
// until the answer comes.
void LeaderboardsScreen::OnCollect(Counter* counter)
{
    Ref<Counter> collected = counter;
    // The callback is a script closure: what it captures stays visible to the collector.
    Counter* heldCounter = counter;
    // Taken now because the current button belongs to this press; by the time the answer arrives
    // it may be another one or none.
    UiToolkit::UIButton* heldButton = UiToolkit::UIButton::current;
    LeaderboardsScreen* self = this;
    auto* request = ScriptRuntime::New<LeaderboardsWire::CollectFriendRaceCount>();
    // The request takes a list of identifiers; this press sends a list of one.
    request->Identifiers = NameArray::New(1);
    request->Identifiers->Data()[0] = collected->User->Identifier;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda(
        [heldCounter, heldButton, self](KelnetRequest* done) {
            if (KelnetClient::KelnetError* error = Ref<KelnetRequest>(done)->kelnetError.Get())
            {
                // A collection the backend did not take pays nothing and keeps the friend's count.
                Vorrel::LogWarning(String::Concat(Literal<"[Leaderboards]Error collecting from friend: ">(), error->message));
                return;
            }
            // The counter is the same object the row's actions hold, so they see zero from here
            // on. The coins and the award below do not depend on the screen, so the player
            // receives them even if it has closed.
            Ref<Counter>(heldCounter)->Count = 0;
            if (User* user = User::get_Instance())
                user->IncrementSetting(Literal<"Currency_Coins">(), kCollectCoins);
            // Updates the display only; the coins themselves were added to the user's setting
            // above.
            if (OrrinEngine::Object::op_Implicit(self) && OrrinEngine::Object::op_Implicit(self->CoinsPanel.Get()))
                self->CoinsPanel->IncrementCoinCount(kCollectCoins);
            if (AwardManager* awards = AwardManager::get_Instance())
                awards->OnCollectPickup(ePickups::Coin, eAwardCollectType::FromFriends, kCollectCoins);
            UiToolkit::UIButton* button = heldButton;
            // With the button gone there is no row left to update, and the rewards are already
            // given by this point.
            if (!OrrinEngine::Object::op_Implicit(button))
                return;
            // Found while the button is still shown: the search passes over hidden objects.
            auto* tile = reinterpret_cast<RunCountLeaderboardTile*>(
                button->GetComponentInParent(ScriptRuntime::TypeObjectOf<RunCountLeaderboardTile>()));
            button->get_gameObject()->SetActive(false);
            // The RunCount object is looked up under the button's own parent, so it takes the
            // button's place in the same row.
            Ref<Transform> parent = button->get_transform()->get_parent();
            if (Transform* runCount = parent->Find(Literal<"RunCount">()))
                runCount->get_gameObject()->SetActive(true);
            // Redraws the row with the count of zero that was just stored in the counter.
            if (tile)
                tile->RefreshUI(0);
        }));
    const auto options = LeaderboardsOptions();
    LeaderboardsKelnetter().Send(request, &options);
}

// Sends a poke, then records its time and disables the button at once, without waiting for the
// answer. Only the award and the metric wait for the callback.
void LeaderboardsScreen::OnPoke(Counter* counter)
{
    Ref<Counter> poked = counter;
    String* identifier = poked->User->Identifier;
    auto* request = ScriptRuntime::New<KelnetClient::GrumRally2::FriendInteraction::PokeFriend>(identifier);
    // Captures nothing, so it can run whether or not the screen still exists.
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda([](KelnetRequest*) {
        if (AwardManager* awards = AwardManager::get_Instance())
            awards->OnPokedFriend();
        MetricsManager::LogEvent(Literal<"PokeFriend">(), false);
    }));
    const auto options = LeaderboardsOptions();
    LeaderboardsKelnetter().Send(request, &options);
    // Saved per friend: identifier "abc" gives the setting "LastPoke-abc", holding the current UTC
    // time as an epoch value.
    const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
    if (User* user = User::get_Instance())
        user->SetSetting(String::Format(Literal<"LastPoke-{0}">(), reinterpret_cast<System::Object*>(identifier)), now);
    if (UiToolkit::UIButton* button = UiToolkit::UIButton::current)
    {
        // With its actions cleared, the button does nothing on a second press, so this row sends
        // no second poke.
        if (button->onClick)
            button->onClick->Clear();
        // The count is tested first because GetChild(0) needs at least one child.
        if (button->get_transform()->get_childCount() > 0)
            button->get_transform()->GetChild(0)->get_gameObject()->SetActive(false);
    }
}

// Empties the run count list after the shared lists. Without a grid it stops early, and
// CollectItems is left as it is.
void LeaderboardsScreen::OverrideClearAndReset()
{
    BaseClearAndReset();
    if (!OrrinEngine::Object::op_Implicit(CollectGrid.Get()))
        return;
    Generic::DestroyChildren(CollectGrid->get_gameObject().Get());
    CollectGrid->set_repositionNow(true);
    CollectGrid->Reposition();
    if (OrrinEngine::Object::op_Implicit(CollectScrollView.Get()))
        CollectScrollView->ResetPosition();
    // The tweens belonged to the rows just destroyed; clearing the list keeps
    // ApplyLeaderboardTween from reaching them later.
    Ref<TweenList>(CollectItems)->Clear();
}

// This callback and the two after it answer the tab buttons. They pass false so that SwitchToTab
// moves the effect to the pressed button.
void LeaderboardsScreen::SettingsFriendsCallback()
{
    SwitchToTab(String::New(kFriendsTab), false);
}

void LeaderboardsScreen::SettingsHighScoresCallback()
{
    SwitchToTab(String::New(kHighScoreTab), false);
}

void LeaderboardsScreen::SettingsTopRunCallback()
{
    SwitchToTab(String::New(kTopRunTab), false);
}

void LeaderboardsScreen::SettingsBackCallback()
{
    // Switched off before the panel is hidden, so no tab effect is still on when it opens again.
    SetTabButtonsActive(false);
    DisplayPanel(Literal<"Leaderboards">(), false);
    DisplayPanel(Literal<"MainMenu">(), true);
}

// Starts the login and, if it succeeds, runs SetupUI again, which swaps the signed-out parts for
// the signed-in ones and loads the data. A null request or one with an error leaves the panel
// unchanged.
void LeaderboardsScreen::SettingsFacebookCallback()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return;
    Ref<LeaderboardsScreen> self = this;
    ui->MainMenuFacebookCallback(FacebookLoginCompleteHandler::FromLambda(
                                     [self](KelnetClient::Facebook::SignIn::ConnectFacebook* request) {
                                         if (OrrinEngine::Object::op_Implicit(self.Get()) && request &&
                                             request->kelnetError.Get() == nullptr)
                                             self->SetupUI();
                                     }),
                                 nullptr);
}

void LeaderboardsScreen::InviteFriendsCallback()
{
    SocialNetworkFeedPost post;
    // An unset link becomes an empty string, because ToUtf8 cannot be called on a null reference.
    post.link = m_GameLink.Get() ? m_GameLink->ToUtf8() : std::string();
    post.linkName = LeaderboardsText("FacebookShare_LinkName")->ToUtf8();
    post.linkCaption = LeaderboardsText("FacebookShare_Caption")->ToUtf8();
    post.linkDescription = LeaderboardsText("FacebookShare_Description")->ToUtf8();
    post.picture = m_SharePictureLink.Get() ? m_SharePictureLink->ToUtf8() : std::string();
    // The feed callback is a plain C++ lambda, not a script closure, so the collector does not see
    // what it captures. The strong reference keeps the screen reachable until the callback is
    // released.
    ScriptRuntime::StrongRef<LeaderboardsScreen> self(this);
    SocialNetworkClient::Shared().Feed(post, [self](const std::string& error) {
        // An empty error text means success and is logged as "Posted"; otherwise the error itself
        // is logged.
        if (LeaderboardsScreen* screen = self.Get())
            screen->LogCallback(String::New(error.empty() ? std::string("Posted") : error));
    });
}

void LeaderboardsScreen::LogCallback(String* response)
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(response));
}

}

// Makes the members known to the script runtime. The names matter beyond this class: row actions
// look up "OnCollect" and "OnPoke" here, and the overrides must carry the names of the base
// virtuals.
SCRIPT_DEFINE_CLASS(Game::LeaderboardsScreen, Game::LeaderboardBaseCore, "", "LeaderboardsScreen", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::LeaderboardsScreen;
    SCRIPT_LEADERBOARD_MEMBERS();
    SCRIPT_FIELD(CoinsPanel);
    SCRIPT_FIELD(PageTitle);
    SCRIPT_FIELD(tabButtons);
    SCRIPT_FIELD(CollectScrollView);
    SCRIPT_FIELD(CollectGrid);
    SCRIPT_FIELD(m_CollectRowTemplate);
    SCRIPT_FIELD(CollectRowColour1);
    SCRIPT_FIELD(CollectRowColour2);
    // The constructor builds both arrays, so neither is serialized.
    SCRIPT_FIELD(_tabs, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_pageTitles, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(CollectItems);
    SCRIPT_FIELD(m_GameLink);
    SCRIPT_FIELD(m_SharePictureLink);
    SCRIPT_METHOD(OpenMenu);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(SetupUI);
    SCRIPT_METHOD(SwitchToTab);
    // Registered under the base name, not the C++ one, so a virtual call to SetupLeaderboardData
    // arrives at this override. The same holds for ClearAndReset below.
    builder.Override<&Self::OverrideSetupLeaderboardData>("SetupLeaderboardData");
    builder.Override<&Self::OverrideClearAndReset>("ClearAndReset");
    SCRIPT_METHOD(GenerateCollectContent);
    SCRIPT_METHOD(DescendingBubbleSortByRunCount);
    SCRIPT_METHOD(SettingsFriendsCallback);
    SCRIPT_METHOD(SettingsHighScoresCallback);
    SCRIPT_METHOD(SettingsTopRunCallback);
    SCRIPT_METHOD(SettingsBackCallback);
    SCRIPT_METHOD(SettingsFacebookCallback);
    SCRIPT_METHOD(InviteFriendsCallback);
    SCRIPT_METHOD(LogCallback);
    SCRIPT_METHOD(OnCollect);
    SCRIPT_METHOD(OnPoke);
}
