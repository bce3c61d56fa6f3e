/*
 * Fetches leaderboards for display, merging the backend's entries with the platform's.
 * AggregateLeaderboardsForType creates a LeaderboardRequestContext that both answers write to. The
 * backend's answer arrives in OnKelnetAnswer; the platform's takes two steps, scores in
 * OnSocialScores and then user profiles in OnSocialProfiles. Every path that finishes a source
 * must clear its waiting flag and then invoke the join step, or the generator never runs.
 * GetLeaderboardForChallenge is simpler: one backend request whose response and error go straight
 * to the caller.
 */
#include "Game/Backend/Online/LeaderboardHelper.h"

#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Social/Social.h"

#include <string>

namespace Game
{

using KelnetClient::Leaderboards::Standard::LeaderboardEntry;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Boards = KelnetClient::GrumRally2::Leaderboard;
namespace Platforms = OrrinEngine::SocialPlatforms;

// What one merged fetch holds while its two sources answer.
class LeaderboardRequestContext : public System::Object
{
    SCRIPT_CLASS(LeaderboardRequestContext)
public:
    LeaderboardRequestContext() {}

    // Both flags start true, so a source that answers while the fetch is still being set up cannot
    // pass the join on its own.
    bool lWaitingForKelnetLeaderboard = true;
    bool lWaitingForSocialLeaderboard = true;
    // Shared by both sources, which append in the order they finish. Nothing here sorts the list
    // or removes a player found on both boards.
    System::Collections::Generic::List<LeaderboardEntry*>* lLeaderboardEntries = nullptr;
    LeaderboardContentGenerationDelegate* lGenerateLeaderboardContent = nullptr;
    Boards::LeaderboardType lLeaderboardType{};
    // The join step, run after each source has answered: the generator runs once both have.
    System::Action<>* lOnAllLeaderboardSourcesReady = nullptr;
    // The platform leaderboard (an ILeaderboard) made for this fetch.
    System::Object* lLeaderboard = nullptr;
    // The field is typed as a plain object, so this casts it back. It can be null, and callers
    // have to know that a board was made before using the result.
    Platforms::ILeaderboard* Board() { return reinterpret_cast<Platforms::ILeaderboard*>(lLeaderboard); }

    void OnKelnetAnswer(KelnetClient::KelnetRequest* done, bool global);
    void OnSocialScores(bool success);
    void OnSocialProfiles(ScriptRuntime::ArrayOf<Platforms::IUserProfile*>* profiles);
};

namespace
{
void LeaderboardLog(const std::string& text)
{
    Vorrel::Log(String::New("[Leaderboards]" + text));
}

// Gives null when there is no game client, which LeaderboardSend relies on. The cast is unchecked,
// so it holds only while the game client is a BasicKelnetter.
KelnetClient::BasicKelnetter* LeaderboardClient()
{
    return static_cast<KelnetClient::BasicKelnetter*>(GetGameClient());
}

// The request's answer as the backend's failure when there is no client to send it.
void LeaderboardSend(KelnetClient::KelnetRequest* request, const KelnetClient::BasicKelnetter::Options* options)
{
    if (KelnetClient::BasicKelnetter* client = LeaderboardClient())
    {
        client->Send(request, options);
        return;
    }
    // Builds the error by hand and invokes the request's own callback before this function
    // returns. Callers therefore have to set the callback, and whatever it uses, before sending.
    Ref<KelnetClient::KelnetError> error = ScriptRuntime::New<KelnetClient::KelnetError>();
    error->message = Literal<"No backend client.">();
    request->kelnetError = error.Get();
    request->get_kelnetRequestCompleteCallback()->Invoke(request);
}
}

// Finishes the backend's half. An error takes precedence over a response, and a response of
// another type or without entries adds nothing; in all these cases the flag is cleared and the
// join runs, so the platform's entries can still be shown.
void LeaderboardRequestContext::OnKelnetAnswer(KelnetClient::KelnetRequest* done, bool global)
{
    lWaitingForKelnetLeaderboard = false;
    if (KelnetClient::KelnetError* error = done->kelnetError.Get())
        LeaderboardLog(std::string(global ? "Error getting Kelnet GLOBAL leaderboards: "
                                          : "Error getting FRIEND Kelnet leaderboards: ") +
                       (error->message ? Game::PeerTextForLog(error->message) : std::string()));
    else if (auto* answer = ScriptRuntime::As<KelnetClient::Leaderboards::Standard::GetLeaderboardResponse>(
                 reinterpret_cast<System::Object*>(done->kelnetResponse.Get()));
             answer && answer->Entries)
        lLeaderboardEntries->AddRange(answer->Entries);
    lOnAllLeaderboardSourcesReady->Invoke();
}

// First half of the platform's answer. Scores carry user ids but not the names and pictures the
// list needs, so a non-empty result leads to a profile request. AggregateLeaderboardsForType also
// calls this directly with false when the platform cannot be asked.
void LeaderboardRequestContext::OnSocialScores(bool success)
{
    // Failure and a missing board both give null here, which then takes the same path as an empty
    // score list.
    ScriptRuntime::ArrayOf<Platforms::IScore*>* scores = success && lLeaderboard ? Board()->get_scores() : nullptr;
    if (scores && scores->get_Length() > 0)
    {
        LeaderboardLog("Received Social Plugin Leaderboards - " + std::to_string(scores->get_Length()) + " entries");
        Ref<System::Collections::Generic::List<String*>> ids = ScriptRuntime::New<System::Collections::Generic::List<String*>>();
        // Collects each user id once, so scores from users a, b, a request the profiles of a and
        // b. The list is searched again for every score, a cost that grows with the square of the
        // number of scores.
        for (int32_t i = 0; i < scores->get_Length(); ++i)
        {
            String* id = (*scores)[i]->get_userID();
            bool seen = false;
            for (int32_t j = 0; j < ids->get_Count() && !seen; ++j)
                seen = String::Equals(ids->get_Item(j), id);
            if (!seen)
                ids->Add(id);
        }
        LeaderboardRequestContext* self = this;
        OrrinEngine::Social::get_Active()->LoadUsers(
            ids->ToArray(), Platforms::UserProfilesCallback::FromLambda(
                                [self](ScriptRuntime::ArrayOf<Platforms::IUserProfile*>* profiles) {
                                    self->OnSocialProfiles(profiles);
                                }));
        // The waiting flag stays set on this path: the platform's half is not finished until
        // OnSocialProfiles has added its entries.
        return;
    }
    LeaderboardLog(success ? "ILeaderboard.LoadScores returned success, but zero score entries."
                           : "ILeaderboard.LoadScores returned failure.");
    // With no scores there are no profiles to wait for, so the platform's half ends here and the
    // join runs at once.
    lWaitingForSocialLeaderboard = false;
    lOnAllLeaderboardSourcesReady->Invoke();
}

// Second half of the platform's answer: pairs the board's scores with the loaded profiles and
// appends the pairs as entries. A null profile array counts as zero users, so no entry is made,
// yet the flag is still cleared and the join still runs.
void LeaderboardRequestContext::OnSocialProfiles(ScriptRuntime::ArrayOf<Platforms::IUserProfile*>* profiles)
{
    const int32_t profileCount = profiles ? profiles->get_Length() : 0;
    LeaderboardLog("Received user info from Social Plugin - " + std::to_string(profileCount) + " users");
    ScriptRuntime::ArrayOf<Platforms::IScore*>* scores = Board()->get_scores();
    int32_t made = 0;
    for (int32_t i = 0; scores && i < scores->get_Length(); ++i)
    {
        Platforms::IScore* score = (*scores)[i];
        Platforms::IUserProfile* profile = nullptr;
        // The loop stops at the first profile whose id matches the score's user, and null profiles
        // are passed over.
        for (int32_t j = 0; j < profileCount && !profile; ++j)
            if ((*profiles)[j] && String::Equals((*profiles)[j]->get_id(), score->get_userID()))
                profile = (*profiles)[j];
        // The name and picture come from the profile, so a score without one is left out. With 10
        // scores and 8 matching profiles, 8 entries are submitted.
        if (!profile)
            continue;
        Ref<LeaderboardEntry> entry = ScriptRuntime::New<LeaderboardEntry>();
        entry->User = ScriptRuntime::New<KelnetClient::UserAccount::Common::BasicSocialUserInformation>();
        entry->User->DisplayName = profile->get_userName();
        entry->Image = profile->get_image();
        entry->IsMe = false;
        entry->Score = int32_t(score->get_value());
        lLeaderboardEntries->Add(entry.Get());
        ++made;
    }
    LeaderboardLog("Social Plugin is submitting " + std::to_string(made) + " entries for display");
    lWaitingForSocialLeaderboard = false;
    lOnAllLeaderboardSourcesReady->Invoke();
}

void LeaderboardHelper::AggregateLeaderboardsForType(bool global, Boards::LeaderboardType type,
                                                     LeaderboardContentGenerationDelegate* generator,
                                                     int32_t userBuffer)
{
    // The context is filled completely before either source is asked, because an answer can come
    // back inside the sending call.
    Ref<LeaderboardRequestContext> context = ScriptRuntime::New<LeaderboardRequestContext>();
    context->lLeaderboardEntries = ScriptRuntime::New<System::Collections::Generic::List<LeaderboardEntry*>>();
    context->lGenerateLeaderboardContent = generator;
    context->lLeaderboardType = type;
    LeaderboardRequestContext* self = context.Get();
    context->lOnAllLeaderboardSourcesReady = System::Action<>::FromLambda([self]() {
        LeaderboardLog("OnAllLeaderboardSourcesReady");
        // If the backend answers first, its flag is false but the platform's is still true, so the
        // first call returns here; the second call finds both false and goes on. An empty list
        // still reaches the generator, as an empty array, so the screen can react to it.
        if (self->lWaitingForKelnetLeaderboard || self->lWaitingForSocialLeaderboard)
            return;
        LeaderboardLog("Leaderboard sources are all ready!");
        if (self->lLeaderboardEntries->get_Count() == 0)
            LeaderboardLog("No entries in leaderboards...");
        self->lGenerateLeaderboardContent->Invoke(self->lLeaderboardEntries->ToArray(), self->lLeaderboardType);
    });
    // The backend's board is addressed by the enum member's name. The platform has its own id for
    // the same type, looked up further down through the achievement manager.
    String* key = System::Enum::GetName(ScriptRuntime::ClassOf<Boards::LeaderboardType>(), int64_t(type));

    Ref<KelnetClient::KelnetRequest> request;
    KelnetClient::BasicKelnetter::Options friendOptions;
    friendOptions.networkErrorAsKelnetError = true;
    if (global)
    {
        auto* board = ScriptRuntime::New<KelnetClient::Leaderboards::Standard::GetLeaderboard>();
        board->LeaderboardKey = key;
        board->UserBuffer = 5;
        LeaderboardLog("Fetching Kelnet GLOBAL Leaderboards...");
        request = board;
    }
    else
    {
        auto* board = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendLeaderboard>();
        board->LeaderboardKey = key;
        board->UserBuffer = userBuffer;
        LeaderboardLog("Fetching Kelnet FRIEND Leaderboards...");
        request = board;
    }
    // This has to come before LeaderboardSend, which invokes the callback itself when there is no
    // client.
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [self, global](KelnetClient::KelnetRequest* done) { self->OnKelnetAnswer(done, global); }));

    // Without an active platform the board stays null, and the fetch goes on with the backend's
    // entries alone.
    Platforms::ISocialPlatform* platform = OrrinEngine::Social::get_Active();
    context->lLeaderboard = platform ? reinterpret_cast<System::Object*>(platform->CreateLeaderboard()) : nullptr;
    if (context->lLeaderboard)
    {
        KQAchievementManager* achievements = KQAchievementManager::get_Instance();
        // The id is null when there is no manager instance or its table has no entry for the type.
        context->Board()->set_id(achievements ? achievements->GetLeaderboardId(type) : nullptr);
        context->Board()->set_userScope(global ? OrrinEngine::SocialPlatforms::UserScope::Global
                                                    : OrrinEngine::SocialPlatforms::UserScope::FriendsOnly);
    }
    LeaderboardLog("Fetching Social Plugin Leaderboards...");

    // The options set above go with the friend request; the global request is sent with null
    // options.
    LeaderboardSend(request.Get(), global ? nullptr : &friendOptions);
    Platforms::ILocalUser* user = OrrinEngine::Social::get_localUser();
    // Scores are loaded only for a signed-in user. Otherwise the platform's half is closed by
    // hand, because its flag would stay true and the generator would never run. If there is no
    // client either, both halves finish inside this call and the generator runs before it returns.
    if (context->lLeaderboard && user && user->get_authenticated())
        context->Board()->LoadScores(
            Platforms::BoolCallback::FromLambda([self](bool success) { self->OnSocialScores(success); }));
    else
        self->OnSocialScores(false);
}

// Asks the backend alone, with no platform half to merge. Unlike the merged fetch, it hands a
// failure to the caller as well as logging it.
void LeaderboardHelper::GetLeaderboardForChallenge(int32_t challengeId, ChallengeLeaderboardDelegate* callback,
                                                   int32_t userBuffer)
{
    namespace Events = KelnetClient::GrumRally2::EventChallengeLeaderboards;
    Ref<Events::GetChallengeLeaderboard> request = ScriptRuntime::New<Events::GetChallengeLeaderboard>();
    request->ChallengeId = challengeId;
    request->UserBuffer = userBuffer;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([callback](KelnetClient::KelnetRequest* done) {
            KelnetClient::KelnetError* error = done->kelnetError.Get();
            if (error)
                OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
                    String::Concat(Literal<"[Leaderboards]Error getting Challenge leaderboards: ">(), error->message)));
            // The callback may be null. The response is null when the answer is missing or of
            // another type, so a receiver has to test it as well as the error.
            if (callback)
                callback->Invoke(ScriptRuntime::As<Events::GetChallengeLeaderboardResponse>(
                                     reinterpret_cast<System::Object*>(done->kelnetResponse.Get())),
                                 error);
        }));
    // With no client the callback runs before this returns, carrying the error made in
    // LeaderboardSend.
    LeaderboardSend(request.Get(), nullptr);
}

}

SCRIPT_DEFINE_CLASS(Game::LeaderboardRequestContext, System::Object, "", "LeaderboardRequestContext",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(lWaitingForKelnetLeaderboard);
    SCRIPT_FIELD(lWaitingForSocialLeaderboard);
    SCRIPT_FIELD(lLeaderboardEntries);
    SCRIPT_FIELD(lGenerateLeaderboardContent);
    SCRIPT_FIELD(lLeaderboardType);
    SCRIPT_FIELD(lOnAllLeaderboardSourcesReady);
    SCRIPT_FIELD(lLeaderboard);
}
