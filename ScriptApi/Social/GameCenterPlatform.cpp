/*
 * Carries social requests from scripts to the engine through internal calls and brings the later
 * answers back to script callbacks. A request that takes a callback puts it in the static queue of
 * its kind and then makes the internal call; the matching wrapper takes the oldest callback off
 * that queue and invokes it. Friends, users and achievement descriptions arrive in pieces: a Clear
 * call sizes the array, Set calls fill it by index and a Trigger call hands it over. Leaderboard
 * loads also enter two board lists, one of which must match its callback queue index for index.
 * This state is static and used without locks.
 */
#include "ScriptApi/Social/GameCenterPlatform.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Social/Achievement.h"
#include "ScriptApi/Social/GcLeaderboard.h"
#include "ScriptApi/Social/Leaderboard.h"
#include "ScriptApi/Social/Social.h"
#include "ScriptApi/Social/UserProfile.h"

// Joins the class prefix and Name as adjacent string literals, so Name has to be a literal too.
// The result is a function pointer of the given Type, which is why a second pair of parentheses
// follows each use. The parameter types inside the name and those in Type are written separately
// and must be kept in agreement by hand.
#define GAMECENTER_CALL(Type, Name)                                                                                    \
    SCRIPT_INTERNAL_CALL(Type, "OrrinEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" Name)

namespace OrrinEngine::SocialPlatforms::GameCenter
{

using BoardList = System::Collections::Generic::List<GcLeaderboard*>;

// One queue for each kind of request, so an answer about a score can never take a callback that
// waits for progress.
GcCallbacks* GameCenterPlatform::s_AuthenticateCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_FriendsCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_AchievementDescriptionLoaderCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_AchievementLoaderCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_ProgressCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_ScoreCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_ScoreLoaderCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_LeaderboardCallback = nullptr;
GcCallbacks* GameCenterPlatform::s_UsersCallback = nullptr;
// These three arrays outlive a single request: the service fills them element by element, and they
// stay in place after the callback has received them.
ScriptRuntime::ArrayOf<Impl::AchievementDescription*>* GameCenterPlatform::s_adCache = nullptr;
ScriptRuntime::ArrayOf<Impl::UserProfile*>* GameCenterPlatform::s_friends = nullptr;
ScriptRuntime::ArrayOf<Impl::UserProfile*>* GameCenterPlatform::s_users = nullptr;
GcCallbacks* GameCenterPlatform::s_ResetAchievements = nullptr;
// Static in spite of its prefix, so every GameCenterPlatform instance shares one local user.
Impl::LocalUser* GameCenterPlatform::m_LocalUser = nullptr;
// A load enters both lists together. GetLoading searches this one; the other gives the position of
// the load's callback in s_LeaderboardCallback.
BoardList* GameCenterPlatform::m_GcBoards = nullptr;
BoardList* GameCenterPlatform::s_LeaderboardLoads = nullptr;

// The list exists from construction on, so the methods below use pending without a null check,
// while last stays null until Next first takes a callback.
GcCallbacks::GcCallbacks() : pending(ScriptRuntime::New<System::Collections::Generic::List<System::Delegate*>>())
{
}

// A null callback is queued like any other. It holds its request's place in the order, and Answer
// skips the call when it comes up.
void GcCallbacks::Push(System::Delegate* callback)
{
    pending->Add(callback);
}

// With A and B waiting, three calls return A, B and B again: the third finds the list empty and
// falls back to last. Before anything was ever queued the result is null.
System::Delegate* GcCallbacks::Next()
{
    if (pending->get_Count() > 0)
    {
        // Has to be read before RemoveAt(0), which moves the next waiting callback into index 0.
        last = pending->get_Item(0);
        pending->RemoveAt(0);
    }
    return last;
}

// Drops a waiting callback without making it the last answered, so a later repeated report cannot
// reach it. ForgetLeaderboard relies on this.
void GcCallbacks::RemoveAt(int32_t index)
{
    pending->RemoveAt(index);
}

int32_t GcCallbacks::get_PendingCount()
{
    return pending->get_Count();
}

namespace
{
// Statics are made on first use: the process starts, and the engine's shutdown leaves, them null.
GcCallbacks* Slot(GcCallbacks*& slot)
{
    // The pointer comes in by reference, so the new queue is stored in the static itself and the
    // next call finds it.
    if (slot == nullptr)
        slot = ScriptRuntime::New<GcCallbacks>();
    return slot;
}

BoardList* Boards(BoardList*& list)
{
    if (list == nullptr)
        list = ScriptRuntime::New<BoardList>();
    return list;
}

// The arrays the service fills start empty, as if cleared to no element.
template <class T>
ScriptRuntime::ArrayOf<T*>* Filled(ScriptRuntime::ArrayOf<T*>*& array)
{
    // Length 0 instead of null lets a Trigger method pass on an array even when no Clear call came
    // before it.
    if (array == nullptr)
        array = ScriptRuntime::ArrayOf<T*>::New(0);
    return array;
}

// A report reaches a callback while one waits, or the last one answered again.
bool HasCallback(GcCallbacks*& slot)
{
    // Slot runs first and creates a missing queue, which makes the plain slot->last on the right
    // side valid. Wrappers ask this before converting records, so a report that nobody waits for
    // costs no work.
    return Slot(slot)->get_PendingCount() > 0 || slot->last != nullptr;
}

// Takes the next callback off the queue and invokes it if it is not null. The cast is unchecked:
// Callback must be the very delegate type that the request method pushed into this slot. Because
// the callback leaves the queue before it runs, it may start another request of the same kind,
// which then lines up behind those already waiting.
template <class Callback, class... A>
void Answer(GcCallbacks*& slot, A... arguments)
{
    if (System::Delegate* callback = Slot(slot)->Next())
        reinterpret_cast<Callback*>(callback)->Invoke(arguments...);
}

// Used for requests refused before they start. Each gets a new array, apart from the cached ones.
template <class T>
ScriptRuntime::ArrayOf<T*>* EmptyArray()
{
    return ScriptRuntime::ArrayOf<T*>::New(0);
}

// Arrays of a class where the interface's array is asked for.
template <class I, class T>
ScriptRuntime::ArrayOf<I*>* AsInterfaceArray(ScriptRuntime::ArrayOf<T*>* array)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<I*>*>(array);
}

void LogSocial(const char* message)
{
    Debug::Log(ScriptRuntime::Str(message));
}
} // namespace

// Gate for most requests. Reading the user through get_localUser can also refresh it, so a sign-in
// the engine already knows of is noticed here. On false the caller answers its own callback at
// once and must not queue it, since no report will follow.
bool GameCenterPlatform::VerifyAuthentication()
{
    // This platform's own user, through the virtual accessor, whichever platform is active.
    ILocalUser* user = reinterpret_cast<ISocialPlatform*>(this)->get_localUser();
    if (user->get_authenticated())
        return true;
    LogSocial("Must authenticate first");
    return false;
}

// Copies the engine's current sign-in state into the one shared object, creating it if needed.
// Scripts that hold the user from an earlier get_localUser call see the new values, because the
// object is updated and not replaced.
void GameCenterPlatform::PopulateLocalUser()
{
    if (m_LocalUser == nullptr)
        m_LocalUser = ScriptRuntime::New<Impl::LocalUser>();
    m_LocalUser->SetAuthenticated(GAMECENTER_CALL(bool (*)(), "Internal_Authenticated()")());
    m_LocalUser->SetUserName(GAMECENTER_CALL(System::String * (*)(), "Internal_UserName()")());
    m_LocalUser->SetUserID(GAMECENTER_CALL(System::String * (*)(), "Internal_UserID()")());
    m_LocalUser->SetUnderage(GAMECENTER_CALL(bool (*)(), "Internal_Underage()")());
    m_LocalUser->SetImage(GAMECENTER_CALL(Texture2D * (*)(), "Internal_UserImage()")());
}

ILocalUser* GameCenterPlatform::get_localUser()
{
    if (m_LocalUser == nullptr)
        m_LocalUser = ScriptRuntime::New<Impl::LocalUser>();
    // Fills the user in only while its id is still "0" and the engine reports a sign-in. Once the
    // id is something else, reads return the stored values, and AuthenticateCallbackWrapper is
    // what refreshes them.
    if (GAMECENTER_CALL(bool (*)(), "Internal_Authenticated()")() &&
        System::String::op_Equality(m_LocalUser->get_id(), ScriptRuntime::Str("0")))
        PopulateLocalUser();
    return m_LocalUser;
}

// Cannot ask VerifyAuthentication, as this is the call that signs in. The user argument is
// ignored; the outcome goes to the shared m_LocalUser.
void GameCenterPlatform::AuthenticateExplicit(ILocalUser*, BoolCallback* callback)
{
    // Queued before the internal call, here and in the other requests, so that a report made
    // during the call would already find its callback.
    Slot(s_AuthenticateCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(), "Internal_Authenticate()")();
}

// Sends the request without checking for a sign-in first. The user argument is not used: the
// friends end up on m_LocalUser in TriggerFriendsCallbackWrapper.
void GameCenterPlatform::LoadFriendsExplicit(ILocalUser*, BoolCallback* callback)
{
    Slot(s_FriendsCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(), "Internal_LoadFriends()")();
}

void GameCenterPlatform::LoadUsers(ScriptRuntime::ArrayOf<System::String*>* userIds, UserProfilesCallback* callback)
{
    if (!VerifyAuthentication())
    {
        // When not signed in, the callback runs before this method returns and gets an empty
        // array, not null. Callers must therefore be ready for an answer inside their own call.
        callback->Invoke(AsInterfaceArray<IUserProfile>(EmptyArray<Impl::UserProfile>()));
        return;
    }
    Slot(s_UsersCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(ScriptRuntime::ArrayOf<System::String*>*), "Internal_LoadUsers(System.String[])")(userIds);
}

void GameCenterPlatform::LoadAchievementDescriptions(
    System::Action<ScriptRuntime::ArrayOf<IAchievementDescription*>*>* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(AsInterfaceArray<IAchievementDescription>(EmptyArray<Impl::AchievementDescription>()));
        return;
    }
    Slot(s_AchievementDescriptionLoaderCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(), "Internal_LoadAchievementDescriptions()")();
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(AsInterfaceArray<IAchievement>(EmptyArray<Impl::Achievement>()));
        return;
    }
    Slot(s_AchievementLoaderCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(), "Internal_LoadAchievements()")();
}

// A refused report answers false at once, through the same callback that would otherwise carry the
// service's verdict to ProgressCallbackWrapper.
void GameCenterPlatform::ReportProgress(System::String* id, double progress, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(false);
        return;
    }
    Slot(s_ProgressCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(System::String*, double), "Internal_ReportProgress(System.String,System.Double)")
    (id, progress);
}

void GameCenterPlatform::ReportScore(int64_t score, System::String* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(false);
        return;
    }
    Slot(s_ScoreCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(int64_t, System::String*), "Internal_ReportScore(System.Int64,System.String)")
    (score, board);
}

void GameCenterPlatform::LoadScores(System::String* category,
                                    System::Action<ScriptRuntime::ArrayOf<IScore*>*>* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(AsInterfaceArray<IScore>(EmptyArray<Impl::Score>()));
        return;
    }
    Slot(s_ScoreLoaderCallback)->Push(callback);
    GAMECENTER_CALL(void (*)(System::String*), "Internal_LoadScores(System.String)")(category);
}

// Wraps the leaderboard in a GcLeaderboard that stands for this one load. Loading the same
// leaderboard twice makes two wrappers, each with its own callback and its own place in the lists.
void GameCenterPlatform::LoadScores(ILeaderboard* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        callback->Invoke(false);
        return;
    }
    auto* leaderboard = ScriptRuntime::Cast<Impl::Leaderboard>(board != nullptr ? board->AsObject() : nullptr);
    // Checked before anything is stored: a load that never starts must not hold a callback in the queue.
    if (leaderboard == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    auto* gcBoard = ScriptRuntime::New<GcLeaderboard>(leaderboard);
    // These three additions belong together. The callback and the s_LeaderboardLoads entry must be
    // added in the same order for each load, because their shared index is the only link between a
    // board and its callback.
    Slot(s_LeaderboardCallback)->Push(callback);
    Boards(s_LeaderboardLoads)->Add(gcBoard);
    Boards(m_GcBoards)->Add(gcBoard);
    ScriptRuntime::ArrayOf<System::String*>* filter = leaderboard->GetUserFilter();
    // A non-empty user filter selects the call that takes the listed users and the time scope;
    // range and user scope are not passed then. A null or empty filter uses range, user scope and
    // time scope instead.
    if (filter != nullptr && filter->get_Length() > 0)
        gcBoard->Internal_LoadScoresWithUsers(leaderboard->get_id(), int32_t(leaderboard->get_timeScope()), filter);
    else
    {
        const Range range = leaderboard->get_range();
        gcBoard->Internal_LoadScores(leaderboard->get_id(), range.from, range.count,
                                     int32_t(leaderboard->get_userScope()), int32_t(leaderboard->get_timeScope()));
    }
}

// Finds the first unfinished load that contains this leaderboard and lets it decide, so with two
// loads of one leaderboard the older is asked. Without a sign-in, or once the load has left
// m_GcBoards, the answer is false.
bool GameCenterPlatform::GetLoading(ILeaderboard* board)
{
    if (!VerifyAuthentication())
        return false;
    auto* leaderboard = ScriptRuntime::Cast<Impl::Leaderboard>(board != nullptr ? board->AsObject() : nullptr);
    BoardList* boards = Boards(m_GcBoards);
    for (int32_t i = 0; i < boards->get_Count(); ++i)
        if (boards->get_Item(i)->Contains(leaderboard))
            return boards->get_Item(i)->Loading();
    return false;
}

// With loads A, B and C waiting, forgetting B finds index 1 and removes entry 1 from both the
// loads and the callbacks, so C still matches its own callback.
void GameCenterPlatform::ForgetLeaderboard(GcLeaderboard* board)
{
    Boards(m_GcBoards)->Remove(board);
    BoardList* loads = Boards(s_LeaderboardLoads);
    const int32_t index = loads->IndexOf(board);
    // The load was already answered, so its callback is gone from the queue. Removing by position
    // now would hit the callback of another load.
    if (index < 0)
        return;
    loads->RemoveAt(index);
    Slot(s_LeaderboardCallback)->RemoveAt(index);
}

ILeaderboard* GameCenterPlatform::CreateLeaderboard()
{
    return ScriptRuntime::New<Impl::Leaderboard>();
}

IAchievement* GameCenterPlatform::CreateAchievement()
{
    return ScriptRuntime::New<Impl::Achievement>(ScriptRuntime::Str("unknown"), 0.0);
}

void GameCenterPlatform::ShowAchievementsUI()
{
    GAMECENTER_CALL(void (*)(), "Internal_ShowAchievementsUI()")();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    GAMECENTER_CALL(void (*)(), "Internal_ShowLeaderboardUI()")();
}

// Being static, it has no instance on which to call the sign-in check, so the request always goes
// out and the callback waits for TriggerResetAchievementCallback.
void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    Slot(s_ResetAchievements)->Push(callback);
    GAMECENTER_CALL(void (*)(), "Internal_ResetAllAchievements()")();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    GAMECENTER_CALL(void (*)(bool), "Internal_ShowDefaultAchievementBanner(System.Boolean)")(value);
}

// The scope travels as a plain integer because the internal call's signature names System.Int32.
void GameCenterPlatform::ShowLeaderboardUI(System::String* leaderboardID, TimeScope timeScope)
{
    GAMECENTER_CALL(void (*)(System::String*, int32_t),
                    "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)")
    (leaderboardID, int32_t(timeScope));
}

// Only a result of 1 counts as success; 0, 2 or a negative value reaches the callback as false.
// The user is refreshed either way, but not when no callback has ever been queued.
void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    if (!HasCallback(s_AuthenticateCallback))
        return;
    // The callback sees the refreshed name, id and flag.
    PopulateLocalUser();
    Answer<BoolCallback>(s_AuthenticateCallback, result == 1);
}

// Gives the array the asked length. One that already has it is kept with its elements: after 5
// profiles, a call with 5 leaves them until they are overwritten, while a call with 3 makes a new
// array of null elements.
void GameCenterPlatform::SafeClearArray(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, int32_t size)
{
    if (array == nullptr || array->get_Length() != size)
        array = ScriptRuntime::ArrayOf<Impl::UserProfile*>::New(size);
}

void GameCenterPlatform::SafeSetUserImage(ScriptRuntime::ArrayOf<Impl::UserProfile*>*& array, Texture2D* texture,
                                          int32_t number)
{
    // A missing texture is replaced by a new 76 by 76 one, so the profile still gets an image.
    // This comes before the range check, so a null texture with a bad number logs both messages.
    if (texture == nullptr)
    {
        LogSocial("Invalid texture when setting user image");
        texture = ScriptRuntime::New<Texture2D>(76, 76);
    }
    // For an array of 3 the numbers 0 to 2 are accepted; 3, -1 or an array not yet made only logs.
    if (array != nullptr && number >= 0 && number < array->get_Length())
        ScriptRuntime::NullCheck(array->Data()[number])->SetImage(texture); // a photo before its profile
    else
        LogSocial("User number out of bounds when setting image");
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    SafeClearArray(s_friends, size);
}

// ClearFriends has to come first with the full count, as number is a position in the array it
// sized.
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t number)
{
    data.AddToArray(s_friends, number);
}

void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t number)
{
    SafeSetUserImage(s_friends, texture, number);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    if (m_LocalUser == nullptr)
        m_LocalUser = ScriptRuntime::New<Impl::LocalUser>();
    // Set before the callback runs, so that a script can read the friends from the local user
    // inside it. This happens for a failed result too, with whatever s_friends holds then.
    m_LocalUser->SetFriends(AsInterfaceArray<IUserProfile>(Filled(s_friends)));
    Answer<BoolCallback>(s_FriendsCallback, result == 1);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    SafeClearArray(s_users, size);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t number)
{
    data.AddToArray(s_users, number);
}

void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t number)
{
    SafeSetUserImage(s_users, texture, number);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    // There is no success flag for users: the callback gets the array as it stands, empty if
    // nothing was ever sized.
    Answer<UserProfilesCallback>(s_UsersCallback, AsInterfaceArray<IUserProfile>(Filled(s_users)));
}

// Same rule as SafeClearArray, for the description type: only a different length gives a new
// array.
void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    if (s_adCache == nullptr || s_adCache->get_Length() != size)
        s_adCache = ScriptRuntime::ArrayOf<Impl::AchievementDescription*>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t number)
{
    (*Filled(s_adCache))[number] = data.ToAchievementDescription();
}

// The description must be set before its image. A number outside the cache logs and returns, but
// one inside it whose element is still null runs into NullCheck.
void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t number)
{
    if (s_adCache == nullptr || number < 0 || number >= s_adCache->get_Length())
    {
        LogSocial("Achievement description number out of bounds when setting image");
        return;
    }
    ScriptRuntime::NullCheck(s_adCache->Data()[number])->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    if (!HasCallback(s_AchievementDescriptionLoaderCallback))
        return;
    // Filled also creates a missing cache, which is what allows s_adCache to be passed on directly
    // below. An empty result is logged and still answered.
    if (Filled(s_adCache)->get_Length() == 0)
        LogSocial("No achivevement descriptions returned");
    Answer<System::Action<ScriptRuntime::ArrayOf<IAchievementDescription*>*>>(
        s_AchievementDescriptionLoaderCallback, AsInterfaceArray<IAchievementDescription>(s_adCache));
}

// Builds a new array for each report, unlike the cached descriptions, so an earlier callback's
// array is not changed by a later one.
void GameCenterPlatform::AchievementCallbackWrapper(ScriptRuntime::ArrayOf<GcAchievementData>* result)
{
    if (!HasCallback(s_AchievementLoaderCallback))
        return;
    // A null result counts as no achievements: the callback still runs, with an array of length 0.
    const int32_t count = result != nullptr ? result->get_Length() : 0;
    if (count == 0)
        LogSocial("No achivevements returned");
    auto* achievements = ScriptRuntime::ArrayOf<Impl::Achievement*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        achievements->Data()[i] = result->Data()[i].ToAchievement();
    Answer<AchievementsCallback>(s_AchievementLoaderCallback, AsInterfaceArray<IAchievement>(achievements));
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    Answer<BoolCallback>(s_ProgressCallback, success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    Answer<BoolCallback>(s_ScoreCallback, success);
}

// Works like AchievementCallbackWrapper: null becomes an empty array and each record is converted
// in order. An empty result is not logged here.
void GameCenterPlatform::ScoreLoaderCallbackWrapper(ScriptRuntime::ArrayOf<GcScoreData>* result)
{
    if (!HasCallback(s_ScoreLoaderCallback))
        return;
    const int32_t count = result != nullptr ? result->get_Length() : 0;
    auto* scores = ScriptRuntime::ArrayOf<Impl::Score*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        scores->Data()[i] = result->Data()[i].ToScore();
    Answer<System::Action<ScriptRuntime::ArrayOf<IScore*>*>>(s_ScoreLoaderCallback, AsInterfaceArray<IScore>(scores));
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    // The oldest board still waiting is the one answered: its load has ended.
    BoardList* loads = Boards(s_LeaderboardLoads);
    if (loads->get_Count() > 0)
    {
        // The board is looked up through loads, so it must leave m_GcBoards before loads drops it.
        // Both removals come before the answer, so a callback that asks GetLoading no longer finds
        // this load.
        Boards(m_GcBoards)->Remove(loads->get_Item(0));
        loads->RemoveAt(0);
    }
    // Takes one callback off the front, just as one board left the front of loads, which keeps the
    // two aligned. With no load waiting, the last answered callback is invoked again.
    Answer<BoolCallback>(s_LeaderboardCallback, success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    Answer<BoolCallback>(s_ResetAchievements, result);
}

} // namespace OrrinEngine::SocialPlatforms::GameCenter

// Makes the queue class known to the script runtime under its script names, including its
// constructor, fields and methods.
SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::GameCenter::GcCallbacks, System::Object,
                    "OrrinEngine.SocialPlatforms.GameCenter", "GcCallbacks", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcCallbacks;
    builder.Field<&GcCallbacks::pending>("pending", ScriptRuntime::kFieldPrivate);
    builder.Field<&GcCallbacks::last>("last", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    SCRIPT_METHOD(Push);
    SCRIPT_METHOD(Next);
    SCRIPT_METHOD(RemoveAt);
    SCRIPT_METHOD(get_PendingCount);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::GameCenter::GameCenterPlatform, System::Object,
                    "OrrinEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
    namespace SP = OrrinEngine::SocialPlatforms;
    using ScriptRuntime::kFieldPrivate;
    // Declares the interface that the Virtual entries below serve, such as get_localUser, which
    // VerifyAuthentication calls through it.
    builder.Implements<SP::ISocialPlatform>();
    builder.StaticField<&GameCenterPlatform::s_AuthenticateCallback>("s_AuthenticateCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_FriendsCallback>("s_FriendsCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_AchievementDescriptionLoaderCallback>(
        "s_AchievementDescriptionLoaderCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_AchievementLoaderCallback>("s_AchievementLoaderCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_ProgressCallback>("s_ProgressCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_ScoreCallback>("s_ScoreCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_ScoreLoaderCallback>("s_ScoreLoaderCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_LeaderboardCallback>("s_LeaderboardCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_UsersCallback>("s_UsersCallback", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_adCache>("s_adCache", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_friends>("s_friends", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_users>("s_users", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_ResetAchievements>("s_ResetAchievements", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::m_LocalUser>("m_LocalUser", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::m_GcBoards>("m_GcBoards", kFieldPrivate);
    builder.StaticField<&GameCenterPlatform::s_LeaderboardLoads>("s_LeaderboardLoads", kFieldPrivate);
    builder.Constructor<>();
    builder.Virtual<&GameCenterPlatform::get_localUser>("get_localUser");
    builder.Virtual<&GameCenterPlatform::LoadUsers>("LoadUsers");
    builder.Virtual<&GameCenterPlatform::ReportProgress>("ReportProgress");
    builder.Virtual<static_cast<void (GameCenterPlatform::*)(SP::AchievementsCallback*)>(
        &GameCenterPlatform::LoadAchievements)>("LoadAchievements");
    builder.Virtual<&GameCenterPlatform::ReportScore>("ReportScore");
    builder.Virtual<&GameCenterPlatform::CreateLeaderboard>("CreateLeaderboard");
    builder.Virtual<&GameCenterPlatform::ShowAchievementsUI>("ShowAchievementsUI");
    // Registered as private under the interface's full name, in the way C# names explicit
    // interface implementations: scripts reach these two through ISocialPlatform and not through
    // the class.
    builder.Virtual<&GameCenterPlatform::AuthenticateExplicit>(
        "OrrinEngine.SocialPlatforms.ISocialPlatform.Authenticate", ScriptRuntime::kMethodPrivate);
    builder.Virtual<&GameCenterPlatform::LoadFriendsExplicit>("OrrinEngine.SocialPlatforms.ISocialPlatform.LoadFriends",
                                                              ScriptRuntime::kMethodPrivate);
    // Both LoadScores overloads share one script name, so the cast to an exact member type is
    // needed to tell the compiler which is meant.
    builder.Virtual<static_cast<void (GameCenterPlatform::*)(SP::ILeaderboard*, SP::BoolCallback*)>(
        &GameCenterPlatform::LoadScores)>("LoadScores");
    builder.Virtual<&GameCenterPlatform::LoadAchievementDescriptions>("LoadAchievementDescriptions");
    builder.Virtual<static_cast<void (GameCenterPlatform::*)(
        System::String*, System::Action<ScriptRuntime::ArrayOf<SP::IScore*>*>*)>(&GameCenterPlatform::LoadScores)>(
        "LoadScores");
    builder.Virtual<&GameCenterPlatform::GetLoading>("GetLoading");
    builder.Virtual<static_cast<void (GameCenterPlatform::*)()>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");
    builder.Virtual<&GameCenterPlatform::CreateAchievement>("CreateAchievement");
    SCRIPT_METHOD(ResetAllAchievements);
    SCRIPT_METHOD(ShowDefaultAchievementCompletionBanner);
    // The static overload is spelled out with a cast because the bare name would also match the
    // parameterless instance method registered above.
    builder.Method<static_cast<void (*)(System::String*, SP::TimeScope)>(&GameCenterPlatform::ShowLeaderboardUI)>(
        "ShowLeaderboardUI");
    SCRIPT_METHOD(ForgetLeaderboard);
    // From here on come the entry points that the service calls by name. One that is missing from
    // this list, or renamed on one side only, could not be found by that name.
    SCRIPT_METHOD(AuthenticateCallbackWrapper);
    SCRIPT_METHOD(ClearFriends);
    SCRIPT_METHOD(SetFriends);
    SCRIPT_METHOD(SetFriendImage);
    SCRIPT_METHOD(TriggerFriendsCallbackWrapper);
    SCRIPT_METHOD(ClearUsers);
    SCRIPT_METHOD(SetUser);
    SCRIPT_METHOD(SetUserImage);
    SCRIPT_METHOD(TriggerUsersCallbackWrapper);
    SCRIPT_METHOD(ClearAchievementDescriptions);
    SCRIPT_METHOD(SetAchievementDescription);
    SCRIPT_METHOD(SetAchievementDescriptionImage);
    SCRIPT_METHOD(TriggerAchievementDescriptionCallback);
    SCRIPT_METHOD(AchievementCallbackWrapper);
    SCRIPT_METHOD(ProgressCallbackWrapper);
    SCRIPT_METHOD(ScoreCallbackWrapper);
    SCRIPT_METHOD(ScoreLoaderCallbackWrapper);
    SCRIPT_METHOD(LeaderboardCallbackWrapper);
    SCRIPT_METHOD(TriggerResetAchievementCallback);
}
