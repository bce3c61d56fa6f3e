/*
 * Signs the local user in to the social service and turns the game's own achievement and
 * leaderboard names into the service's ids. Init starts the sign-in and OnAuthCB ends it by
 * setting the flag that the reporting methods, ShowAchievements and GetName test. From then on a
 * report looks its name up in m_Achievements or m_Leaderboards, sends the entry's m_ID to Social,
 * and OnUnlockAC logs the result. Calls made before OnAuthCB(true) are not queued, so a caller
 * that needs a report to arrive has to wait for Init's callback.
 */
#include "Game/Backend/Online/KQAchievementManager.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Social/Social.h"

#include <string>

namespace Game
{

using OrrinEngine::Social;
using ScriptRuntime::Literal;
using System::String;
namespace Platforms = OrrinEngine::SocialPlatforms;

namespace
{
// Binds a member function to its object as a delegate the service can invoke. The lambda holds
// self as a plain pointer, so the manager has to exist for as long as a completion can still
// arrive.
System::Action<bool>* AchievementBoolCompletion(KQAchievementManager* self, void (KQAchievementManager::*step)(bool))
{
    return System::Action<bool>::FromLambda([self, step](bool success) { (self->*step)(success); });
}

String* AchievementYesNo(bool value)
{
    return value ? Literal<"True">() : Literal<"False">();
}
}

// Returns true in every case, so the return value says nothing about the sign-in; the outcome
// comes through the callback, or through get_LoggedIn once OnAuthCB has run.
bool KQAchievementManager::Init(AchievmentCallback* callback)
{
    // The callback and the flag are set before Authenticate, so a completion that runs inside that
    // call already finds them in place.
    m_Callback = callback;
    m_LoggingIn = true;
    Platforms::ILocalUser* user = Social::get_localUser();
    if (user)
        user->Authenticate(AchievementBoolCompletion(this, &KQAchievementManager::OnAuthCB));
    return true;
}

// Ends a sign-in attempt. Both flags are updated before anything else, so code reached from the
// callback below already sees the new state.
void KQAchievementManager::OnAuthCB(bool success)
{
    m_LoggingIn = false;
    m_Loggedin = success;
    if (success)
    {
        KQAchievementManager* self = this;
        Social::LoadAchievements(System::Action<Achievements*>::FromLambda(
            [self](Achievements* achievements) { self->OnLoadAC(achievements); }));
    }
    else if (Platforms::ILocalUser* user = Social::get_localUser())
        user->Authenticate(nullptr);
    if (m_Callback)
    {
        // The member is cleared before the call, which makes the callback fire once per Init.
        // Clearing it afterwards would wipe a new callback if the invoked code called Init again.
        AchievmentCallback* callback = m_Callback;
        m_Callback = nullptr;
        callback->Invoke(success);
    }
    DebugLog(String::Concat(Literal<"Got Login Response: ">(), AchievementYesNo(success)));
}

void KQAchievementManager::OnLoadAC(Achievements* achievements)
{
    // Replaces the whole list that GetIAchievement searches; a null answer leaves that search with
    // nothing to find and is logged as 0.
    m_AchievementList = achievements;
    DebugLog(String::New("Loaded Achievements: " + std::to_string(achievements ? achievements->get_Length() : 0)));
}

// Reports the achievement as fully done: 100 percent is sent whatever m_Count says, without going
// through ProgressFor.
void KQAchievementManager::CompleteChallenge(String* name)
{
    if (!m_Loggedin || String::IsNullOrEmpty(name))
        return;
    DebugLog(name);
    FAchievement* achievement = GetAchievement(name);
    if (!achievement)
    {
        // A name missing from the table is logged as an error and nothing is sent, since the
        // service's id is known through the table entry alone.
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(String::Concat(Literal<"Connot find Achievement ">(), name)));
        return;
    }
    Social::ReportProgress(achievement->m_ID, 100.0, AchievementBoolCompletion(this, &KQAchievementManager::OnUnlockAC));
}

void KQAchievementManager::CompleteChallenge(String* name, int32_t count)
{
    if (!m_Loggedin || String::IsNullOrEmpty(name))
        return;
    FAchievement* achievement = GetAchievement(name);
    if (!achievement)
    {
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(String::Concat(Literal<"Connot find Achievement ">(), name)));
        return;
    }
    double percent = 0.0;
    // False means the count earns no report yet, so the service is not called at all, not even
    // with 0 percent.
    if (!ProgressFor(achievement, count, percent))
        return;
    Social::ReportProgress(achievement->m_ID, percent, AchievementBoolCompletion(this, &KQAchievementManager::OnUnlockAC));
}

bool KQAchievementManager::ProgressFor(FAchievement* achievement, int32_t count, double& percent)
{
    // Single precision, the division by the count first, as the platform's percentages have always been made.
    if (achievement->m_Count > 0)
    {
        // With m_Count 50 and m_CountScale 1, a count of 20 gives 20 * (100 / 50) / 1 = 40
        // percent; with a scale of 2 the same count gives 20. The grouping of the float operations
        // affects the rounding, so reordering them can change the reported value.
        percent = double(float(count) * (100.0f / float(achievement->m_Count)) / float(achievement->m_CountScale));
        return true;
    }
    // Without a count to reach, a share would be infinite: a reached achievement is simply done.
    if (count >= achievement->m_Count)
    {
        percent = 100.0;
        return true;
    }
    return false;
}

// The score is sent as it is, without comparing it to an earlier one. An unlisted name ends in a
// log line and no report.
void KQAchievementManager::UpdateLeaderboard(String* name, int32_t score)
{
    if (!m_Loggedin)
        return;
    FLeaderboard* board = GetLeaderboard(name);
    if (!board)
    {
        DebugLog(String::Concat(Literal<"No leaderboard named ">(), name));
        return;
    }
    Social::ReportScore(int64_t(score), board->m_ID, AchievementBoolCompletion(this, &KQAchievementManager::OnUnlockAC));
}

void KQAchievementManager::ShowAchievements()
{
    if (m_Loggedin)
        Social::ShowAchievementsUI();
}

String* KQAchievementManager::GetLeaderboardId(KelnetClient::GrumRally2::Leaderboard::LeaderboardType type)
{
    // The enum member's name is the lookup key, so renaming a LeaderboardType member without
    // changing m_Name in the table breaks the match.
    String* name = System::Enum::GetName(
        ScriptRuntime::ClassOf<KelnetClient::GrumRally2::Leaderboard::LeaderboardType>(), int64_t(type));
    if (FLeaderboard* board = GetLeaderboard(name))
        return board->m_ID;
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(String::Concat(
        Literal<"[Achievement]Could not find leaderboard with friendly name '">(), name, Literal<"'.">())));
    return nullptr;
}

String* KQAchievementManager::GetName()
{
    if (!m_Loggedin)
        return Literal<"Guest">();
    Platforms::ILocalUser* user = Social::get_localUser();
    return user ? reinterpret_cast<Platforms::IUserProfile*>(user)->get_userName() : Literal<"Guest">();
}

// Linear search by exact name. A missing table gives null, null entries are skipped, and with
// duplicate names the first entry wins.
FAchievement* KQAchievementManager::GetAchievement(String* name)
{
    for (int32_t i = 0; m_Achievements && i < m_Achievements->get_Length(); ++i)
        if (FAchievement* entry = (*m_Achievements)[i]; entry && String::Equals(entry->m_Name, name))
            return entry;
    return nullptr;
}

FLeaderboard* KQAchievementManager::GetLeaderboard(String* name)
{
    for (int32_t i = 0; m_Leaderboards && i < m_Leaderboards->get_Length(); ++i)
        if (FLeaderboard* entry = (*m_Leaderboards)[i]; entry && String::Equals(entry->m_Name, name))
            return entry;
    return nullptr;
}

// Searches the list the service returned rather than the game's own table, so it takes the
// service's id, not the name, and gives null until OnLoadAC has stored a list.
Platforms::IAchievement* KQAchievementManager::GetIAchievement(String* id)
{
    for (int32_t i = 0; m_AchievementList && i < m_AchievementList->get_Length(); ++i)
        if (Platforms::IAchievement* entry = (*m_AchievementList)[i]; entry && String::Equals(entry->get_id(), id))
            return entry;
    return nullptr;
}

// Shared completion of achievement and score reports, so its log line does not tell which kind was
// answered.
void KQAchievementManager::OnUnlockAC(bool success)
{
    DebugLog(String::Concat(Literal<"OnUnlockAC ">(), AchievementYesNo(success)));
}

void KQAchievementManager::OnLoadLB(Scores* scores)
{
    // The dictionary is made on first use. Scores are filed under the name of the first
    // leaderboard in the table, and a later answer replaces the earlier one; with an empty table
    // or a null first entry they are not kept.
    if (!m_ScoreList)
        m_ScoreList = ScriptRuntime::New<System::Collections::Generic::Dictionary<String*, Scores*>>();
    if (m_Leaderboards && m_Leaderboards->get_Length() > 0 && (*m_Leaderboards)[0])
        m_ScoreList->set_Item((*m_Leaderboards)[0]->m_Name, scores);
}

void KQAchievementManager::DebugLog(String* text)
{
    Vorrel::Log(String::Concat(Literal<"[Achievment]">(), text));
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::FAchievement, System::Object, "", "FAchievement", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_ID);
    SCRIPT_FIELD(m_LocalisationID);
    SCRIPT_FIELD(m_Count);
    SCRIPT_FIELD(m_CountScale);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::FLeaderboard, System::Object, "", "FLeaderboard", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_ID);
    SCRIPT_FIELD(m_LocalisationID);
}

SCRIPT_DEFINE_CLASS(Game::KQAchievementManager, Game::SingletonBehaviourBase, "", "KQAchievementManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_Achievements);
    SCRIPT_FIELD(m_Leaderboards);
    // Sign-in state, the service's answers and the pending callback belong to one running session,
    // so they are kept out of serialization, unlike the two tables above.
    SCRIPT_FIELD(m_Loggedin, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LoggingIn, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AchievementList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScoreList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Callback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_LoggedIn);
    SCRIPT_METHOD(get_IsLoggingIn);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ShowAchievements);
    SCRIPT_METHOD(GetName);
    SCRIPT_METHOD(OnAuthCB);
    SCRIPT_METHOD(OnUnlockAC);
    SCRIPT_METHOD(DebugLog);
}
