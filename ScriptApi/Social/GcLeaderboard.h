#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Social/GcRecords.h"

#include <cstdint>

// One leaderboard load of the engine's social service, bound to the generic leaderboard that receives its scores,
// local score, range and title.

namespace OrrinEngine::SocialPlatforms::Impl
{
class Leaderboard;
}

namespace OrrinEngine::SocialPlatforms::GameCenter
{

class GcLeaderboard : public System::Object
{
    SCRIPT_CLASS(GcLeaderboard)
public:
    explicit GcLeaderboard(Impl::Leaderboard* board);
    void FinalizeOverride();

    // Reference equality with the generic leaderboard.
    bool Contains(Impl::Leaderboard* board);
    void Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope,
                             int32_t timeScope);
    void Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                      ScriptRuntime::ArrayOf<System::String*>* userIDs);
    bool Loading();
    // Lets go of the service's load; a result still to come is dropped, and its callback never answered.
    void Dispose();

    // Called by the engine with the load's result.
    void SetScores(ScriptRuntime::ArrayOf<GcScoreData>* scoreDatas);
    void SetLocalScore(GcScoreData scoreData);
    void SetMaxRange(uint32_t maxRange);
    void SetTitle(System::String* title);

    void* m_InternalLeaderboard = nullptr; // first: the engine reaches it there
    ScriptRuntime::Ref<Impl::Leaderboard> m_GenericLeaderboard;

private:
    void InternalDispose();
};

} // namespace OrrinEngine::SocialPlatforms::GameCenter
