/*
 * Fetches two leaderboards from the backend and turns each response into rows copied from
 * templates. A setup call sends the requests, their callbacks check for errors, and the generators
 * sort the data, build the rows and collect their tweens in FriendsItems or TopRunItems.
 * Repositioning a grid then triggers the handler installed in OnEnable, which slides the collected
 * rows in, so a list has to be filled before its grid is laid out. The week number kept in
 * PlayerPrefs decides whether the collect button or the remaining-time bar is shown. Disabling the
 * screen clears both lists.
 */
#include "Game/Screens/LeaderboardBase.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Screens/LeaderboardTile.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"

#include <algorithm>
#include <utility>

namespace Game
{

namespace
{
using KelnetClient::KelnetRequest;
using KelnetClient::GrumRally2::LeaderboardOverride::WeeklyRankedLeaderboardResponse;
using KelnetClient::Leaderboards::Ranked::LeaderboardRank;
using KelnetClient::Leaderboards::Standard::LeaderboardEntry;
using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;
using ScriptRuntime::Str;
using System::String;

// CallVirtual takes a plain script object. The cast does not adjust the pointer, so it relies on
// the screen starting at the same address as its script object.
System::Object* LeaderboardScreenObject(LeaderboardBaseCore* screen)
{
    return reinterpret_cast<System::Object*>(screen);
}

String* BoardText(const char* key)
{
    return LocalisationManager::Localised(Str(key));
}

String* FormatBoardText(const char* key, System::Object* argument)
{
    return String::Format(BoardText(key), argument);
}

// The game controller's backend client; a missing controller or client is a null reference, as for any other
// part of the scene the screens rely on.
KelnetClient::AuthenticatedKelnetter& GameControllerKelnetter()
{
    Ref<IGameClientHolder> holder = GetGameClientHolder();
    if (holder->Client() == nullptr)
        ScriptRuntime::RaiseNullReferenceException("The game controller has no backend client.");
    return *holder->Client();
}

// The index fills the name format, so "LBEntry_{0}" with 2 gives "LBEntry_2". The copy is not
// attached to anything yet; the caller has to parent it to a grid.
GameObject* CopyBoardRow(GameObject* original, const char* nameFormat, int32_t index)
{
    Ref<GameObject> copy = reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(original));
    copy->set_name(String::Format(Str(nameFormat), ScriptRuntime::Box<int32_t>(index)));
    return copy.Get();
}

void ShowBoardObject(GameObject* object, bool active)
{
    Ref<GameObject>(object)->SetActive(active);
}

// The child is looked up by name, so the header template must contain children with exactly the
// names asked for, each carrying a label.
UiToolkit::UILabel* BoardLabelOfChild(Transform* root, const char* name)
{
    Ref<Transform> child = Transform_FindInChildren::FindInChildren(root, Str(name));
    return child->GetComponent<UiToolkit::UILabel>().Get();
}

// A screen may lack one of the two scroll views, so a missing view is passed over quietly.
void ResetBoardScroll(UiToolkit::UIScrollView* view)
{
    if (ObjectAlive(view))
        view->ResetPosition();
}
}

// The two tween lists are created here so that clearing the screen works even if no response ever
// arrived. kRankColours only gets its five slots; the colour sets in them must be filled in before
// top-run rows are built, because each header reads its colours from there.
LeaderboardBaseCore::LeaderboardBaseCore()
    : kRowColour1(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.77f, 0.77f, 0.77f, 1))),
      kRowColour2(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.66f, 0.66f, 0.66f, 1))),
      kMeRowColour(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.33f, 0.41f, 0.8f, 1))),
      kTopRowColour(ScriptRuntime::New<ColourData>(OrrinEngine::Color(1, 1, 1, 1), OrrinEngine::Color(0.33f, 0.41f, 0.8f, 1))),
      kRankColours(ScriptRuntime::ArrayOf<ColourDataRank*>::New(5)), FriendsItems(ScriptRuntime::New<TweenList>()),
      TopRunItems(ScriptRuntime::New<TweenList>())
{
}

void LeaderboardBaseCore::OnEnable()
{
    UIScreen::OnEnable();
    // This is a reference to the static of the concrete screen type, so the assignment below fills
    // the names for every later opening too. The pointer behind it is set by LeaderboardBase's
    // constructor, which means a screen has to derive from that template and not from the core
    // class directly.
    NameArray*& names = *m_RankNames;
    if (names == nullptr || names->get_Length() == 0)
    {
        // The order is the tier order: after the ranks are sorted, the header at index 0 takes the
        // first name.
        static const char* const kTierKeys[] = {"Platinum", "Gold", "Silver", "Bronze"};
        NameArray* localised = NameArray::New(4);
        for (int32_t i = 0; i < 4; ++i)
            localised->Data()[i] = BoardText(kTierKeys[i]);
        names = localised;
    }
    ResetBoardScroll(FriendsScrollView.Get());
    ResetBoardScroll(TopRunScrollView.Get());

    LeaderboardBaseCore* self = this;
    // Assigning the handler, rather than adding one, leaves a single handler however often the
    // screen is enabled. It reads the list when it runs, so it sees the rows added after this
    // point.
    FriendsGrid->onReposition = UiToolkit::UIGrid::OnReposition::FromLambda<UiToolkit::UIGrid::OnReposition>(
        [self] { self->ApplyLeaderboardTween(self->FriendsItems); });
    TopRunGrid->onReposition = UiToolkit::UITable::OnReposition::FromLambda<UiToolkit::UITable::OnReposition>(
        [self] { self->ApplyLeaderboardTween(self->TopRunItems); });
}

void LeaderboardBaseCore::OnDisable()
{
    ClearAndReset();
}

// Dispatches to the most derived version. An override that wants the shared behaviour must call
// BaseSetupLeaderboardData, because calling this method would dispatch back to the override and
// never end. ClearAndReset works the same way.
void LeaderboardBaseCore::SetupLeaderboardData()
{
    ScriptRuntime::CallVirtual<&LeaderboardBaseCore::BaseSetupLeaderboardData>(LeaderboardScreenObject(this));
}

void LeaderboardBaseCore::ClearAndReset()
{
    ScriptRuntime::CallVirtual<&LeaderboardBaseCore::BaseClearAndReset>(LeaderboardScreenObject(this));
}

void LeaderboardBaseCore::BaseSetupLeaderboardData()
{
    KelnetClient::BasicKelnetter::Options options;
    // Lets a network failure reach the callbacks as a kelnetError, so that they have one error
    // path to check.
    options.networkErrorAsKelnetError = true;
    LeaderboardBaseCore* self = this;
    // The scroll view's presence decides whether its leaderboard is requested at all, so a screen
    // showing one list sends one request.
    if (ObjectAlive(FriendsScrollView.Get()))
    {
        auto* request = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendLeaderboard>();
        request->LeaderboardKey = Str("BestScore");
        request->UserBuffer = 10000;
        request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda(
            [self](KelnetRequest* done) { self->OnFriendLeaderboard(done); }));
        GameControllerKelnetter().Send(request, &options);
    }
    if (ObjectAlive(TopRunScrollView.Get()))
    {
        auto* request = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::GetRankedLeaderboard>();
        request->LeaderboardKey = Str("BestScore");
        request->UserBuffer = 5;
        request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda(
            [self](KelnetRequest* done) { self->OnTopRunLeaderboard(done); }));
        GameControllerKelnetter().Send(request, &options);
    }
}

// On an error the rows already on screen stay as they are and only a warning is logged. A response
// of another type is ignored.
void LeaderboardBaseCore::OnFriendLeaderboard(KelnetRequest* request)
{
    Ref<KelnetRequest> done = request;
    if (Ref<KelnetClient::KelnetError> error = done->kelnetError; error.Get() != nullptr)
    {
        Vorrel::LogWarning(String::Concat(Str("[Leaderboards]Error getting friend leaderboards: "), error->message));
        return;
    }
    if (auto* response = ScriptRuntime::As<KelnetClient::Leaderboards::Standard::GetLeaderboardResponse>(
            done->kelnetResponse.Get()))
        GenerateFriendsLeaderboardContent(response->Entries);
}

void LeaderboardBaseCore::OnTopRunLeaderboard(KelnetRequest* request)
{
    Ref<KelnetRequest> done = request;
    if (Ref<KelnetClient::KelnetError> error = done->kelnetError; error.Get() != nullptr)
    {
        // Only the not-ready error brings up the message label. Other errors are logged and leave
        // the label in whatever state it had; the next successful answer hides it.
        if (ScriptRuntime::As<KelnetClient::Leaderboards::Ranked::RankedLeaderboardNotReady>(error.Get()))
            ShowBoardObject(m_serverError->get_gameObject().Get(), true);
        Vorrel::LogWarning(String::Concat(Str("[Leaderboards]Error getting top run leaderboards: "), error->message));
        return;
    }
    ShowBoardObject(m_serverError->get_gameObject().Get(), false);
    if (auto* response = ScriptRuntime::As<WeeklyRankedLeaderboardResponse>(done->kelnetResponse.Get()))
        GenerateTopRunLeaderboardContent(response);
}

// Full passes until one swaps nothing; neighbours swap only when `outOfOrder(a, b)`, so equal keys keep their order.
template <class E, class Less>
void BubbleSortInPlace(ScriptRuntime::ArrayOf<E*>* array, Less outOfOrder)
{
    Ref<ScriptRuntime::ArrayOf<E*>> list = array;
    // The last pass is the one that finds nothing to swap, so a sorted array costs a single pass,
    // and an array of length 0 or 1 is never compared or changed.
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        for (int32_t i = 0; i + 1 < list->get_Length(); ++i)
        {
            E** items = list->Data();
            if (outOfOrder(Ref<E>(items[i]), Ref<E>(items[i + 1])))
            {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        }
    }
}

// Highest score first: 10, 30, 20 becomes 30, 20, 10 in the first pass, and the second pass
// confirms it. The caller's own array is reordered and handed back.
LeaderboardBaseCore::EntryArray* LeaderboardBaseCore::DescendingBubbleSortByResultValue(EntryArray* entries)
{
    BubbleSortInPlace(entries, [](Ref<LeaderboardEntry> a, Ref<LeaderboardEntry> b) { return a->Score < b->Score; });
    return entries;
}

// The result runs from the lowest RankIndex to the highest: 3, 1, 2 becomes 1, 2, 3. The tier with
// the smallest index therefore gets the first header, the first name and the first colour set.
LeaderboardBaseCore::RankArray* LeaderboardBaseCore::DescendingBubbleSortByRankID(RankArray* data)
{
    BubbleSortInPlace(data,
                      [](Ref<LeaderboardRank> a, Ref<LeaderboardRank> b) { return a->RankIndex > b->RankIndex; });
    return data;
}

void LeaderboardBaseCore::GenerateFriendsLeaderboardContent(EntryArray* entries)
{
    Ref<EntryArray> sorted = DescendingBubbleSortByResultValue(entries);
    Ref<Transform> grid = FriendsGrid->get_transform();
    // Old rows and their tweens go together. A tween left in the list would be animated again
    // along with the new rows.
    Generic::DestroyChildren(FriendsGrid->get_gameObject().Get());
    Ref<TweenList> items = FriendsItems;
    items->Clear();

    Ref<ColourData> me = kMeRowColour;
    for (int32_t c = 0; c < sorted->get_Length(); ++c)
    {
        Ref<GameObject> row = CopyBoardRow(m_FriendsRowTemplate.Get(), "LBEntry_{0}", c);
        Generic::ObjectAttach(row->get_transform().Get(), grid.Get());
        // The leader has its own colours; after that odd indexes take kRowColour2 and even ones
        // kRowColour1, so places 2, 3, 4 get colours 2, 1, 2. The shown place is the index plus
        // one, widened to 64 bits before the addition.
        Ref<ColourData> colours = c == 0 ? kTopRowColour : (c % 2 == 1 ? kRowColour2 : kRowColour1);
        Ref<LeaderboardTile> tile = row->GetComponent<LeaderboardTile>();
        tile->Init(sorted->Data()[c], System::Convert::ToString(int64_t(c) + 1, 10), colours->BgColor,
                   colours->FgColor, me->BgColor, me->FgColor, this);
        items->Add(row->GetComponent<UiToolkit::TweenPosition>().Get());
    }
    // Comes after the loop because the layout sets the rows' heights, which the slide-in keeps,
    // and because its handler needs the full tween list.
    FriendsGrid->Reposition();
    ResetBoardScroll(FriendsScrollView.Get());
}

// Needs both kept objects to exist, as it compares every child with their transforms.
void LeaderboardBaseCore::RemoveTopRunRows()
{
    Ref<Transform> table = TopRunGrid->get_transform();
    Transform* keptButton = m_CollectButton->get_transform().Get();
    Transform* keptBar = m_remainBar->get_transform().Get();
    // Runs backwards because detaching a child moves the later ones down; going forwards would
    // skip the row after each removed one.
    for (int32_t i = table->get_childCount() - 1; i >= 0; --i)
    {
        Transform* child = table->GetChild(i);
        if (child == keptButton || child == keptBar || !ObjectAlive(child))
            continue;
        // Detaching first takes the row out of the table at once, so the next layout does not
        // count it whenever the destruction itself takes effect.
        child->set_parent(nullptr);
        OrrinEngine::Object::Destroy(child->get_gameObject().Get());
    }
}

void LeaderboardBaseCore::GenerateTopRunLeaderboardContent(WeeklyRankedLeaderboardResponse* data)
{
    Ref<WeeklyRankedLeaderboardResponse> week = data;
    RemoveTopRunRows();

    // With 11 stored and week 12 arriving, the button shows and the bar is hidden; once SeeResults
    // has stored 12, the same week shows the bar instead. With nothing stored the default is 0, so
    // a first week with any other number counts as unseen.
    const bool seen = OrrinEngine::PlayerPrefs::GetInt(Str("TopRunWeek"), 0) == week->WeekNumber;
    ShowBoardObject(m_CollectButton.Get(), !seen);
    ShowBoardObject(m_remainBar.Get(), seen);
    // Kept for SeeResults, which stores it when the button is pressed.
    _thisWeek = week->WeekNumber;

    Ref<String> screenName = get_gameObject()->get_name();
    // The label's name contains the screen object's name, for example "ManagedLabel
    // ResultsPageWeekNo" for an object called ResultsPage. Renaming the object or the label alone
    // breaks the lookup.
    Ref<UiToolkit::UILabel> weekLabel =
        GetLabel(String::Format(Str("ManagedLabel {0}WeekNo"), screenName.Get()));
    Ref<UiToolkit::UILabel> remainLabel =
        GetLabel(String::Format(Str("ManagedLabel {0}TopRunRemain"), screenName.Get()));
    weekLabel->set_text(FormatBoardText("Week_X", ScriptRuntime::Box<int32_t>(week->WeekNumber)));

    const System::TimeSpan left = System::DateTime::op_Subtraction(
        KelnetClient::KelnetTime::EpochToDateTime(week->CurrentWeekEndTime, true), KelnetClient::KelnetTime::get_UtcNow());
    // Only whole days count: 2 days and 5 hours left shows 2 days, while 23 hours gives 0 and
    // falls to the finer time text.
    const int32_t days = left.get_Days();
    String* remain = days < 1
                         ? FormatBoardText("Missions_Left", TimespanExtension::ToReadableString(left))
                         : FormatBoardText("Missions_Left", FormatBoardText("Days", ScriptRuntime::Box<int32_t>(days)));
    remainLabel->set_text(remain);

    Ref<RankArray> ranks = DescendingBubbleSortByRankID(week->Ranks);
    week->Ranks = ranks.Get();
    Ref<TweenList> items = TopRunItems;
    items->Clear();

    Ref<Transform> table = TopRunGrid->get_transform();
    Ref<ScriptRuntime::ArrayOf<ColourDataRank*>> rankColours = kRankColours;
    Ref<ColourData> me = kMeRowColour;
    NameArray* names = *m_RankNames;
    const int32_t nameCount = names != nullptr ? names->get_Length() : 0;
    for (int32_t i = 0; i < ranks->get_Length(); ++i)
    {
        Ref<LeaderboardRank> rank = ranks->Data()[i];
        Ref<EntryArray> entries = DescendingBubbleSortByResultValue(rank->Entries);

        Ref<GameObject> header = CopyBoardRow(m_TopRunHeaderTemplate.Get(), "LBHeader_{0}", i);
        // Tiers beyond the colour array reuse its last set: with five sets, index 6 takes set 4.
        // The array must hold at least one set.
        Ref<ColourDataRank> rc = rankColours->Data()[std::min(i, rankColours->get_Length() - 1)];
        Ref<ColourData> headerColours = rc->Header;
        header->GetComponent<UiToolkit::UISprite>()->set_color(headerColours->BgColor);
        Ref<Transform> headerTransform = header->get_transform();
        Generic::ObjectAttach(headerTransform.Get(), table.Get());
        items->Add(header->GetComponent<UiToolkit::TweenPosition>().Get());

        Ref<UiToolkit::UILabel> best = BoardLabelOfChild(headerTransform.Get(), "Best");
        Ref<UiToolkit::UILabel> title = BoardLabelOfChild(headerTransform.Get(), "Title");
        best->set_text(FormatBoardText("Best_x", ScriptRuntime::Box<int32_t>(rank->RankBoundary)));
        best->set_color(headerColours->FgColor);
        // Tiers without a name get a numbered title: with four names, index 4 becomes rank 5.
        title->set_text(i < nameCount ? names->Data()[i]
                                      : FormatBoardText("Rank_x", ScriptRuntime::Box<int32_t>(i + 1)));
        title->set_color(headerColours->FgColor);

        for (int32_t j = 0; j < entries->get_Length(); ++j)
        {
            // The index restarts in each tier, so row names repeat across the table and cannot
            // identify a row.
            Ref<GameObject> row = CopyBoardRow(m_TopRunRowTemplate.Get(), "LBEntry_{0}", j);
            Generic::ObjectAttach(row->get_transform().Get(), table.Get());
            items->Add(row->GetComponent<UiToolkit::TweenPosition>().Get());
            Ref<ColourData> colours = j % 2 == 0 ? rc->RowColour1 : rc->RowColour2;
            Ref<LeaderboardTile> tile = row->GetComponent<LeaderboardTile>();
            tile->Init(entries->Data()[j], String::GetEmpty(), colours->BgColor, colours->FgColor, me->BgColor,
                       me->FgColor, this);
            // The row's own sprite takes the tier header's background, while the tile was given
            // the alternating row colours.
            row->GetComponent<UiToolkit::UISprite>()->set_color(headerColours->BgColor);
        }

        // The spacer is not added to the tween list, so it stays in place while the other rows
        // slide in. RemoveTopRunRows still removes it like any other row.
        Ref<GameObject> spacer = CopyBoardRow(m_spacer.Get(), "LBSpacer_{0}", i);
        Generic::ObjectAttach(spacer->get_transform().Get(), table.Get());
    }
    TopRunGrid->Reposition();
    ResetBoardScroll(TopRunScrollView.Get());
}

void LeaderboardBaseCore::ApplyLeaderboardTween(TweenList* panels)
{
    Ref<TweenList> tweens = panels;
    float delay = 0.0f;
    for (int32_t i = 0; i < tweens->get_Count(); ++i)
    {
        Ref<UiToolkit::TweenPosition> tween = tweens->get_Item(i);
        Ref<Transform> transform = tween->get_transform();
        const Vector3 at = transform->get_localPosition();
        // The row has to be moved before SetStartToCurrentValue, which takes the tween's start
        // from the current position. Height and depth come from the grid's layout, so this must
        // run after it.
        transform->set_localPosition(Vector3(450.0f, at.y, at.z));
        tween->SetStartToCurrentValue();
        tween->to = Vector3(0.0f, at.y, at.z);
        tween->delay = delay;
        // Rewinds a tween that may have played already, so the slide starts over with the new end
        // points and delay.
        tween->ResetToBeginning();
        tween->PlayForward();
        delay += 0.1f;
    }
}

void LeaderboardBaseCore::BaseClearAndReset()
{
    // Without the two kept rows nothing tells the rows apart from them, so nothing is removed.
    if (ObjectAlive(m_CollectButton.Get()) && ObjectAlive(m_remainBar.Get()))
        RemoveTopRunRows();
    TopRunGrid->set_repositionNow(true);
    TopRunGrid->Reposition();
    ResetBoardScroll(TopRunScrollView.Get());
    Ref<TweenList>(TopRunItems)->Clear();

    Generic::DestroyChildren(FriendsGrid->get_gameObject().Get());
    FriendsGrid->set_repositionNow(true);
    FriendsGrid->Reposition();
    ResetBoardScroll(FriendsScrollView.Get());
    Ref<TweenList>(FriendsItems)->Clear();
}

// The week is marked as seen before the request goes out and whatever its outcome; a failure is
// only logged, and the callback does nothing with a successful answer.
void LeaderboardBaseCore::SeeResults()
{
    OrrinEngine::PlayerPrefs::SetInt(Str("TopRunWeek"), _thisWeek);
    ShowBoardObject(m_CollectButton.Get(), false);
    ShowBoardObject(m_remainBar.Get(), true);

    auto* request = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::GetLastWeeksLeaderboardRank>();
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>::FromLambda([](KelnetRequest* done) {
        if (KelnetClient::KelnetError* error = Ref<KelnetRequest>(done)->kelnetError.Get())
            Vorrel::LogError(String::Concat(Str("[Leaderboards]Error getting last rank: "), error->message));
    }));
    GameControllerKelnetter().Send(request);
    // The button and the bar have just changed places, so the table needs a new layout.
    TopRunGrid->set_repositionNow(true);
}

// Applies the vector through set_position, so it is taken as a world position, unlike the local
// positions used for the row tweens.
void LeaderboardBaseCore::ForceScrollViewTransform(Vector3 lPos)
{
    FriendsScrollView->get_transform()->set_position(lPos);
}

}

// The runtime knows this class as LeaderboardBase, while in C++ that name belongs to the template
// concrete screens derive from. It is abstract, so only those screens can be created.
SCRIPT_DEFINE_ABSTRACT_CLASS(Game::LeaderboardBaseCore, Game::UISingletonScreenBase, "", "LeaderboardBase",
                             Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::LeaderboardBaseCore;
    SCRIPT_FIELD(FriendsScrollView);
    SCRIPT_FIELD(FriendsGrid);
    SCRIPT_FIELD(m_FriendsRowTemplate);
    SCRIPT_FIELD(kRowColour1);
    SCRIPT_FIELD(kRowColour2);
    SCRIPT_FIELD(kMeRowColour);
    SCRIPT_FIELD(kTopRowColour);
    SCRIPT_FIELD(TopRunScrollView);
    SCRIPT_FIELD(TopRunGrid);
    SCRIPT_FIELD(m_TopRunHeaderTemplate);
    SCRIPT_FIELD(m_TopRunRowTemplate);
    SCRIPT_FIELD(m_CollectButton);
    SCRIPT_FIELD(m_remainBar);
    SCRIPT_FIELD(m_spacer);
    SCRIPT_FIELD(kRankColours);
    SCRIPT_FIELD(m_serverError);
    SCRIPT_FIELD(FriendsItems);
    SCRIPT_FIELD(TopRunItems);
    SCRIPT_FIELD(_thisWeek, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RankNames, kFieldFamily | kFieldNotSerialized);
    // OnEnable replaces an inherited method, whereas the three entries after it open virtual slots
    // that screens can override. Two of them bind the Base forms under the plain names; binding
    // the dispatching wrappers instead would make them call themselves.
    builder.Override<&Self::OnEnable>("OnEnable");
    builder.Virtual<&Self::OnDisable>("OnDisable");
    builder.Virtual<&Self::BaseSetupLeaderboardData>("SetupLeaderboardData");
    builder.Virtual<&Self::BaseClearAndReset>("ClearAndReset");
    SCRIPT_METHOD(ApplyLeaderboardTween);
    SCRIPT_METHOD(SeeResults);
    SCRIPT_METHOD(ForceScrollViewTransform);
    // These helpers are private to scripts although they are public in C++. The response callbacks
    // are not registered, as they are reached only through the lambdas given to the requests.
    builder.Method<&Self::GenerateFriendsLeaderboardContent>("GenerateFriendsLeaderboardContent", kMethodPrivate);
    builder.Method<&Self::GenerateTopRunLeaderboardContent>("GenerateTopRunLeaderboardContent", kMethodPrivate);
    builder.Method<&Self::DescendingBubbleSortByResultValue>("DescendingBubbleSortByResultValue", kMethodPrivate);
    builder.Method<&Self::DescendingBubbleSortByRankID>("DescendingBubbleSortByRankID", kMethodPrivate);
}
