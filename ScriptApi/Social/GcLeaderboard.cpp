/*
 * Passes load requests from script to the engine through internal calls, and carries the engine's
 * results back into a generic leaderboard. The two Internal_LoadScores calls send a request out;
 * the Set methods then convert what comes in and store it on m_GenericLeaderboard. Without a
 * generic leaderboard the Set methods drop their data silently. Dispose and the finalizer both end
 * in InternalDispose, which makes the engine call.
 */
#include "ScriptApi/Social/GcLeaderboard.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Social/GameCenterPlatform.h"
#include "ScriptApi/Social/Leaderboard.h"

// Name must be a string literal, since it is joined to the class prefix at compile time:
// "Loading()" becomes "OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()".
#define GCLEADERBOARD_CALL(Type, Name)                                                                                 \
    SCRIPT_INTERNAL_CALL(Type, "OrrinEngine.SocialPlatforms.GameCenter.GcLeaderboard::" Name)

namespace OrrinEngine::SocialPlatforms::GameCenter
{

GcLeaderboard::GcLeaderboard(Impl::Leaderboard* board) : m_GenericLeaderboard(board)
{
}

void GcLeaderboard::FinalizeOverride()
{
    // Only the engine call is made here; the ForgetLeaderboard step belongs to an explicit
    // Dispose.
    InternalDispose();
}

bool GcLeaderboard::Contains(Impl::Leaderboard* board)
{
    // Two leaderboards with the same id do not match; a null board matches only when no generic
    // leaderboard is set.
    return m_GenericLeaderboard.Get() == board;
}

void GcLeaderboard::Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    // The name carries the script parameter types, so change it together with the function type.
    // The four integers share one type, and the compiler will not notice if two are swapped.
    GCLEADERBOARD_CALL(void (*)(GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t),
                       "Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)")
    (this, category, from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                                 ScriptRuntime::ArrayOf<System::String*>* userIDs)
{
    // Here timeScope comes second, while Internal_LoadScores takes it last.
    GCLEADERBOARD_CALL(void (*)(GcLeaderboard*, System::String*, int32_t, ScriptRuntime::ArrayOf<System::String*>*),
                       "Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])")
    (this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return GCLEADERBOARD_CALL(bool (*)(GcLeaderboard*), "Loading()")(this);
}

void GcLeaderboard::Dispose()
{
    // Comes before the engine call, so the platform is told to forget this object while its load
    // has not yet been disposed.
    GameCenterPlatform::ForgetLeaderboard(this);
    InternalDispose();
}

void GcLeaderboard::InternalDispose()
{
    // The engine's entry is named "Dispose()", although on the script side it is reached through
    // InternalDispose.
    GCLEADERBOARD_CALL(void (*)(GcLeaderboard*), "Dispose()")(this);
}

void GcLeaderboard::SetScores(ScriptRuntime::ArrayOf<GcScoreData>* scoreDatas)
{
    // Tested before the array, so with no generic leaderboard even a null array is ignored instead
    // of raising.
    if (m_GenericLeaderboard == nullptr)
        return;
    if (scoreDatas == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    // The array is filled completely before it is handed over and replaces the earlier scores as a
    // whole; an empty result leaves an empty array, not null.
    auto* scores = ScriptRuntime::ArrayOf<Impl::Score*>::New(scoreDatas->get_Length());
    for (int32_t i = 0; i < scoreDatas->get_Length(); ++i)
        scores->Data()[i] = scoreDatas->Data()[i].ToScore();
    m_GenericLeaderboard->SetScores(reinterpret_cast<ScriptRuntime::ArrayOf<IScore*>*>(scores));
}

void GcLeaderboard::SetLocalScore(GcScoreData scoreData)
{
    // The record is converted only if there is a leaderboard to take it, so no Score is allocated
    // for nothing.
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(scoreData.ToScore());
}

void GcLeaderboard::SetMaxRange(uint32_t maxRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(maxRange);
}

void GcLeaderboard::SetTitle(System::String* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

} // namespace OrrinEngine::SocialPlatforms::GameCenter

SCRIPT_DEFINE_CLASS(OrrinEngine::SocialPlatforms::GameCenter::GcLeaderboard, System::Object,
                    "OrrinEngine.SocialPlatforms.GameCenter", "GcLeaderboard", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::GameCenter::GcLeaderboard;
    // Private to scripts, though the C++ members are public.
    builder.Field<&GcLeaderboard::m_InternalLeaderboard>("m_InternalLeaderboard", ScriptRuntime::kFieldPrivate);
    builder.Field<&GcLeaderboard::m_GenericLeaderboard>("m_GenericLeaderboard", ScriptRuntime::kFieldPrivate);
    builder.Constructor<OrrinEngine::SocialPlatforms::Impl::Leaderboard*>();
    builder.Override<&GcLeaderboard::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(Internal_LoadScores);
    SCRIPT_METHOD(Internal_LoadScoresWithUsers);
    SCRIPT_METHOD(Loading);
    SCRIPT_METHOD(Dispose);
    SCRIPT_METHOD(SetScores);
    SCRIPT_METHOD(SetLocalScore);
    SCRIPT_METHOD(SetMaxRange);
    SCRIPT_METHOD(SetTitle);
}
