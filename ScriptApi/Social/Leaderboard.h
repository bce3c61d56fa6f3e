#pragma once

#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Social/SocialInterfaces.h"

// A score on a leaderboard, and a leaderboard request with what its load filled in.

namespace OrrinEngine::SocialPlatforms::Impl
{

class Score : public System::Object, public IScore
{
    SCRIPT_CLASS(Score)
public:
    // Player "0", dated now (local time), no formatted value, rank -1.
    Score(System::String* leaderboardID, int64_t value);
    Score(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
          System::String* formattedValue, int32_t rank);

    // "Rank: '" rank "' Value: '" value "' Category: '" leaderboardID "' PlayerID: '" userID "' Date: '" date.
    System::String* ToStringOverride();
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    System::String* get_userID() { return m_UserID; }
    System::String* get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(System::String* value) { m_LeaderboardID = value; }
    System::DateTime get_date() { return m_Date; }
    System::String* get_formattedValue() { return m_FormattedValue; }
    int32_t get_rank() { return m_Rank; }

    System::DateTime m_Date;
    ScriptRuntime::Ref<System::String> m_FormattedValue;
    ScriptRuntime::Ref<System::String> m_UserID;
    int32_t m_Rank = 0;
    ScriptRuntime::Ref<System::String> m_LeaderboardID; // behind leaderboardID
    int64_t m_Value = 0;                                // behind value
};

class Leaderboard : public System::Object, public ILeaderboard
{
    SCRIPT_CLASS(Leaderboard)
public:
    // id and title "Invalid", ranks 1 to 10 of everyone of all time, no scores.
    Leaderboard();

    System::String* ToStringOverride();
    // Asks the active platform.
    void LoadScores(BoolCallback* callback);
    System::String* get_id() { return m_Id; }
    void set_id(System::String* value) { m_Id = value; }
    UserScope get_userScope() { return m_UserScope; }
    void set_userScope(UserScope value) { m_UserScope = value; }
    Range get_range() { return m_Range; }
    void set_range(Range value) { m_Range = value; }
    TimeScope get_timeScope() { return m_TimeScope; }
    void set_timeScope(TimeScope value) { m_TimeScope = value; }
    ScriptRuntime::ArrayOf<IScore*>* get_scores() { return m_Scores; }
    bool get_loading() { return m_Loading; }
    IScore* get_localUserScore() { return reinterpret_cast<IScore*>(m_LocalUserScore.Get()); }
    uint32_t get_maxRange() { return m_MaxRange; }
    System::String* get_title() { return m_Title; }

    void SetLocalUserScore(IScore* score) { m_LocalUserScore = reinterpret_cast<System::Object*>(score); }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(ScriptRuntime::ArrayOf<IScore*>* scores) { m_Scores = scores; }
    void SetTitle(System::String* title) { m_Title = title; }
    // The player ids the load is limited to: the array itself.
    ScriptRuntime::ArrayOf<System::String*>* GetUserFilter() { return m_UserIDs; }
    void SetUserFilter(ScriptRuntime::ArrayOf<System::String*>* userIDs) { m_UserIDs = userIDs; }

    bool m_Loading = false;
    ScriptRuntime::Ref<System::Object> m_LocalUserScore; // an IScore
    uint32_t m_MaxRange = 0;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<IScore*>> m_Scores;
    ScriptRuntime::Ref<System::String> m_Title;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<System::String*>> m_UserIDs;
    ScriptRuntime::Ref<System::String> m_Id; // behind id
    UserScope m_UserScope = UserScope::Global;
    Range m_Range;
    TimeScope m_TimeScope = TimeScope::AllTime;
};

} // namespace OrrinEngine::SocialPlatforms::Impl
