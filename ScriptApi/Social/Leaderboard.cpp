/*
 * Holds the data of a leaderboard request and of the scores that answer it. A Leaderboard starts
 * with placeholder values, is adjusted through its setters, and passes itself to the active
 * platform in LoadScores; results are stored back through SetScores, SetLocalUserScore,
 * SetMaxRange and SetTitle. Properties registered as virtual are mostly reached through
 * CallVirtual, even in the constructors, so a script override takes part there too. Both ToString
 * methods build their text from an array of alternating labels and values.
 */
#include "ScriptApi/Social/Leaderboard.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Social/Social.h"

namespace OrrinEngine::SocialPlatforms::Impl
{

// Delegates, so all fields are set in one place. The clock is read for each score, so two made in
// a row can carry different dates.
Score::Score(System::String* leaderboardID, int64_t value)
    : Score(leaderboardID, value, ScriptRuntime::Str("0"), System::DateTime::get_Now(), ScriptRuntime::Str(""), -1)
{
}

Score::Score(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
             System::String* formattedValue, int32_t rank)
{
    // An override of either setter runs before the four fields below are assigned, so it must not
    // rely on the user id, date, formatted value or rank.
    ScriptRuntime::CallVirtual<&Score::set_leaderboardID>(this, leaderboardID);
    ScriptRuntime::CallVirtual<&Score::set_value>(this, value);
    // These four have no setters and are written directly.
    m_UserID = userID;
    m_Date = date;
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

System::String* Score::ToStringOverride()
{
    // Labels sit at even indexes and values at odd ones. The size must cover the highest index
    // used, so another pair means 12 instead of 10.
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(10);
    System::Object** part = parts->Data();
    // A score of 1500 at rank 3 starts as "Rank: '3' Value: '1500' Category: '"; each label also
    // closes the quote of the value before it.
    part[0] = ScriptRuntime::Str("Rank: '");
    part[1] = ScriptRuntime::Box(m_Rank);
    part[2] = ScriptRuntime::Str("' Value: '");
    // Value and leaderboard id come from the virtual getters, so overrides show in the text. Rank,
    // user id and date are read from the fields, and an override of get_userID has no effect here.
    part[3] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Score::get_value>(this));
    part[4] = ScriptRuntime::Str("' Category: '");
    part[5] = ScriptRuntime::CallVirtual<&Score::get_leaderboardID>(this);
    part[6] = ScriptRuntime::Str("' PlayerID: '");
    part[7] = m_UserID;
    part[8] = ScriptRuntime::Str("' Date: '");
    part[9] = ScriptRuntime::Box(m_Date);
    return System::String::ConcatObjects(parts);
}

// The four request properties are set through virtual setters, before the result fields exist in
// their starting state; an override must cope with null scores and title.
Leaderboard::Leaderboard()
{
    ScriptRuntime::CallVirtual<&Leaderboard::set_id>(this, ScriptRuntime::Str("Invalid"));
    // The second number is a count, not an end: from 1, ten entries.
    ScriptRuntime::CallVirtual<&Leaderboard::set_range>(this, Range(1, 10));
    ScriptRuntime::CallVirtual<&Leaderboard::set_userScope>(this, UserScope::Global);
    ScriptRuntime::CallVirtual<&Leaderboard::set_timeScope>(this, TimeScope::AllTime);
    m_Loading = false;
    // Uses the short Score constructor, so the local score is never null at the start but has rank
    // -1 and value 0.
    m_LocalUserScore = ScriptRuntime::New<Score>(ScriptRuntime::Str("Invalid"), int64_t(0));
    m_MaxRange = 0;
    // Empty arrays rather than null, so callers can read a length before a load. The array is
    // created with Score elements and viewed as IScore, the type the field holds.
    m_Scores = reinterpret_cast<ScriptRuntime::ArrayOf<IScore*>*>(ScriptRuntime::ArrayOf<Score*>::New(0));
    m_Title = ScriptRuntime::Str("Invalid");
    m_UserIDs = ScriptRuntime::ArrayOf<System::String*>::New(0);
}

System::String* Leaderboard::ToStringOverride()
{
    // Read once, so that both numbers printed below come from the same range even if the getter is
    // overridden.
    const Range range = ScriptRuntime::CallVirtual<&Leaderboard::get_range>(this);
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(20);
    System::Object** part = parts->Data();
    part[0] = ScriptRuntime::Str("ID: '");
    part[1] = ScriptRuntime::CallVirtual<&Leaderboard::get_id>(this);
    part[2] = ScriptRuntime::Str("' Title: '");
    part[3] = m_Title;
    part[4] = ScriptRuntime::Str("' Loading: '");
    part[5] = ScriptRuntime::Box(m_Loading);
    part[6] = ScriptRuntime::Str("' Range: [");
    part[7] = ScriptRuntime::Box(range.from);
    // Prints the count after the start, so [11,10] means ten entries from 11, not a range ending
    // at 10.
    part[8] = ScriptRuntime::Str(",");
    part[9] = ScriptRuntime::Box(range.count);
    part[10] = ScriptRuntime::Str("] MaxRange: '");
    part[11] = ScriptRuntime::Box(m_MaxRange);
    part[12] = ScriptRuntime::Str("' Scores: '");
    // SetScores stores whatever it is given, null included; null and an empty array both print 0.
    part[13] = ScriptRuntime::Box(m_Scores ? m_Scores->get_Length() : 0);
    part[14] = ScriptRuntime::Str("' UserScope: '");
    // The scopes and the id go through virtual getters, while title, loading, maximum range,
    // scores and filter are read from the fields.
    part[15] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Leaderboard::get_userScope>(this));
    part[16] = ScriptRuntime::Str("' TimeScope: '");
    part[17] = ScriptRuntime::Box(ScriptRuntime::CallVirtual<&Leaderboard::get_timeScope>(this));
    part[18] = ScriptRuntime::Str("' UserFilter: '");
    // Only the number of user ids is shown, and a null filter counts as 0.
    part[19] = ScriptRuntime::Box(m_UserIDs ? m_UserIDs->get_Length() : 0);
    return System::String::ConcatObjects(parts);
}

void Leaderboard::LoadScores(BoolCallback* callback)
{
    // The platform is looked up at the time of the call and may be created by it. This object is
    // the request, so its id, range, scopes and filter should be set beforehand.
    ActivePlatform::get_Instance()->LoadScores(this, callback);
}

} // namespace OrrinEngine::SocialPlatforms::Impl

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::Score, System::Object, "OrrinEngine.SocialPlatforms.Impl",
                    "Score", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::Score;
    builder.Implements<OrrinEngine::SocialPlatforms::IScore>();
    builder.Field<&Score::m_Date>("m_Date", ScriptRuntime::kFieldPrivate);
    builder.Field<&Score::m_FormattedValue>("m_FormattedValue", ScriptRuntime::kFieldPrivate);
    builder.Field<&Score::m_UserID>("m_UserID", ScriptRuntime::kFieldPrivate);
    builder.Field<&Score::m_Rank>("m_Rank", ScriptRuntime::kFieldPrivate);
    // The bracketed names follow C#'s pattern for the storage behind auto-properties; script code
    // that looks up fields by name needs them exactly so.
    builder.Field<&Score::m_LeaderboardID>("<leaderboardID>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Field<&Score::m_Value>("<value>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Constructor<System::String*, int64_t>();
    builder.Constructor<System::String*, int64_t, System::String*, System::DateTime, System::String*, int32_t>();
    builder.Override<&Score::ToStringOverride>("ToString");
    // These five are virtual, while date, formatted value and rank are plain methods that a script
    // subclass cannot override.
    builder.Virtual<&Score::get_value>("get_value");
    builder.Virtual<&Score::get_userID>("get_userID");
    builder.Virtual<&Score::get_leaderboardID>("get_leaderboardID");
    builder.Virtual<&Score::set_leaderboardID>("set_leaderboardID");
    builder.Virtual<&Score::set_value>("set_value");
    SCRIPT_METHOD(get_date);
    SCRIPT_METHOD(get_formattedValue);
    SCRIPT_METHOD(get_rank);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::Impl::Leaderboard, System::Object, "OrrinEngine.SocialPlatforms.Impl",
                    "Leaderboard", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Impl::Leaderboard;
    builder.Implements<OrrinEngine::SocialPlatforms::ILeaderboard>();
    builder.Field<&Leaderboard::m_Loading>("m_Loading", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_LocalUserScore>("m_LocalUserScore", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_MaxRange>("m_MaxRange", ScriptRuntime::kFieldPrivate);
    // Registered as an array of IScore, although the constructor and GcLeaderboard store arrays
    // created with Score elements.
    builder.Field<&Leaderboard::m_Scores>("m_Scores", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_Title>("m_Title", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_UserIDs>("m_UserIDs", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_Id>("<id>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_UserScope>("<userScope>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_Range>("<range>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Field<&Leaderboard::m_TimeScope>("<timeScope>k__BackingField", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Override<&Leaderboard::ToStringOverride>("ToString");
    builder.Virtual<&Leaderboard::LoadScores>("LoadScores");
    // The constructor sets id, range and scopes through these virtual setters, so they have to
    // stay registered as virtual for overrides to see the starting values.
    builder.Virtual<&Leaderboard::get_id>("get_id");
    builder.Virtual<&Leaderboard::set_id>("set_id");
    builder.Virtual<&Leaderboard::get_userScope>("get_userScope");
    builder.Virtual<&Leaderboard::set_userScope>("set_userScope");
    builder.Virtual<&Leaderboard::get_range>("get_range");
    builder.Virtual<&Leaderboard::get_timeScope>("get_timeScope");
    builder.Virtual<&Leaderboard::get_scores>("get_scores");
    builder.Virtual<&Leaderboard::set_range>("set_range");
    builder.Virtual<&Leaderboard::set_timeScope>("set_timeScope");
    SCRIPT_METHOD(get_loading);
    SCRIPT_METHOD(get_localUserScore);
    SCRIPT_METHOD(get_maxRange);
    SCRIPT_METHOD(get_title);
    SCRIPT_METHOD(SetLocalUserScore);
    SCRIPT_METHOD(SetMaxRange);
    SCRIPT_METHOD(SetScores);
    SCRIPT_METHOD(SetTitle);
    // Hands out the stored array, so a script that changes an element changes the filter of this
    // leaderboard.
    SCRIPT_METHOD(GetUserFilter);
    SCRIPT_METHOD(SetUserFilter);
}
