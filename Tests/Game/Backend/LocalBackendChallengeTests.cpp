/*
 * Runs a local backend process against a temporary state folder and checks what a real client gets
 * back from it. Each test writes the state files first, starts the process, signs in and hands the
 * sign-in answer to the client as its session, then sends typed requests and inspects their
 * answers. The fixture supplies the folders, the preferences store and the spool whose updates
 * drive the requests. What the service records is read back from the same state folder, so that
 * folder is both the input and part of the output.
 */
#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Platform/Host/PreferencesStore.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Tests/Game/Backend/EngineWebRequests.h"
#include "Tests/Game/Backend/SceneSpool.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LocalBackendProcess.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

// The stand-in service's challenge families over real HTTP: the event and daily lists, the day's word and the
// friends' challenges from its state folder, the reports it writes down, the friends' board with the player's
// submitted best, and the friend chase's stream.

namespace LocalBackendChallengeTestsLocal
{

namespace Kelnet = KelnetClient;
namespace Challenge = KelnetClient::GrumRally2::Challenge;
namespace Friend = KelnetClient::GrumRally2::FriendChallenge;

// The fixture's members outlive the locals of a test body, so the client and then the backend
// process are destroyed while the state folder still exists. The process itself is started in each
// test rather than here, because the state files differ from test to test and are written before
// it starts.
class LocalBackendChallengeTest : public EngineWebRequestTest
{
protected:
    // The preferences store is pointed into a folder of this test's own before a client is made,
    // so stored values do not mix with those of other tests. A store that cannot be opened stops
    // the test here, before its body runs.
    void SetUp() override
    {
        EngineWebRequestTest::SetUp();
        ASSERT_TRUE(GetPreferencesStore().Open(prefs / "prefs"));
        spool.Wake();
    }
    // Undoes SetUp with the base class last. The store is emptied while it is still open on the
    // test's folder, and only then opened elsewhere, since it is reached through a global accessor
    // and would otherwise carry this test's values and path into the next one.
    void TearDown() override
    {
        GetPreferencesStore().DeleteAll();
        GetPreferencesStore().Open("");
        spool.Destroy();
        EngineWebRequestTest::TearDown();
    }
    // Sends the requests in one batch and waits for every answer.
    void Send(Kelnet::BasicKelnetter& client, std::vector<Kelnet::KelnetRequest*> requests)
    {
        auto* batch = Kelnet::KelnetRequestArray::New(int32_t(requests.size()));
        for (size_t i = 0; i < requests.size(); ++i)
            batch->Data()[i] = requests[i];
        client.Send(batch, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Requests progress only while the spool is updated, so this thread has to pump it instead
        // of just sleeping. The wait ends when the spool holds nothing more or after 20 seconds.
        // Running out of time is not reported here; the caller sees it as a missing answer, which
        // is why the tests check answers for null before using them.
        while (spool->get_Count() > 0 && std::chrono::steady_clock::now() < deadline)
        {
            spool->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    template <class T>
    static T* Answer(Kelnet::KelnetRequest* request)
    {
        // The checked cast gives null both when no response has arrived and when it is of another
        // type, so one null check on the result covers both.
        return ScriptRuntime::As<T>(reinterpret_cast<System::Object*>(request->kelnetResponse.Get()));
    }

    TempFolder prefs{"local-backend-challenge-prefs"};
    TempFolder state{"local-backend-challenge-state"};
    SceneSpool spool;
};

// Signed in, the lists and the word come from the state files; a friend challenge's completion is answered empty
// and written down; without a word file the word request is refused.
TEST_F(LocalBackendChallengeTest, ListsWordAndReports)
{
    state.Write("challenges.json",
                "[{\"$classname\": \"KelnetClient.GrumRally2.Challenge.KelnetChallengeBasic\", \"m_ChallengeID\": 17, "
                "\"m_GoalType\": \"Coins\", \"m_TargetValue\": 100, \"m_IsComplete\": false, \"m_InSingleRun\": false, "
                "\"m_Character\": \"Any\"}]");
    state.Write("daily-word", "15 CAT\n");
    // Deliberately broken content: the request for it must still be answered, with an empty list,
    // and the process must print why. Both are checked below.
    state.Write("friend-challenges.json", "not json");
    LocalBackendProcess backend(state.Path());
    // A port of zero means the process did not come up; the program's name is printed to show
    // which one was meant to start.
    ASSERT_NE(backend.Port(), 0) << kLocalBackendProgram;
    auto client = std::make_unique<Kelnet::AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()});
    client->EncryptionEnabled = true;
    LogCapture log;
    auto* signIn = ScriptRuntime::New<Kelnet::Session::Simple::SimpleSignIn>(Str(std::string(40, 'c')));
    Send(*client, {signIn});
    ASSERT_NE(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn), nullptr);
    // This has to come before the next batch, because the service writes the signed-in id into its
    // report line, and that is checked below.
    client->set_Session(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn));

    auto* events = ScriptRuntime::New<Challenge::EventChallengeRequest>();
    auto* word = ScriptRuntime::New<KelnetClient::GrumRally2::DailyChallenge::DailyChallengeRequest>();
    auto* friends = ScriptRuntime::New<Friend::GetFriendChallenges>();
    auto* complete = ScriptRuntime::New<Friend::CompleteFriendChallenge>();
    complete->ChallengeId = 7;
    complete->Result = 5001;
    // Four different request types share one batch, so this also checks that each answer lands on
    // its own request.
    Send(*client, {events, word, friends, complete});

    auto* list = Answer<Challenge::ChallengeResponse>(events);
    ASSERT_NE(list, nullptr);
    // The length is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(list->m_Challenges->get_Length(), 1);
    EXPECT_EQ((*list->m_Challenges)[0]->m_ChallengeID, 17);
    auto* day = Answer<KelnetClient::GrumRally2::DailyChallenge::DailyChallengeResponse>(word);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->DayOfYear, 15);
    EXPECT_EQ(ScriptRuntime::ToUtf8(day->DailyWord), "CAT");
    auto* waiting = Answer<Friend::GetFriendChallengesResponse>(friends);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->FriendChallenges->get_Length(), 0);
    ASSERT_NE(complete->kelnetResponse.Get(), nullptr);
    std::ifstream written(state / "challenge-lines");
    std::string line;
    std::getline(written, line);
    // Searching backwards from position 0 can only match at the start of the line, so the result
    // is 0 when the line begins with the request's name, the player's id and an opening brace, and
    // npos otherwise.
    EXPECT_EQ(line.rfind("CompleteFriendChallenge " + std::string(40, 'c') + " {", 0), 0u) << line;
    EXPECT_NE(line.find("\"ChallengeId\":7"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Result\":5001"), std::string::npos) << line;
    const std::vector<std::string> lines = backend.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "local-backend: friend-challenges.json is not a JSON array; answering an empty list"),
              lines.end());

    // The process keeps running while the file is deleted, so the refusal shows that the word is
    // not simply kept from the first answer. The same request object is sent again, and its error
    // is what counts now.
    std::filesystem::remove(state / "daily-word");
    Send(*client, {word});
    EXPECT_NE(word->kelnetError.Get(), nullptr);
}

// A friend challenge moves along its states: attempted, then lost by its challenger when the result sent beats
// his, won by him when it does not; the list answers them so, and other challenges stay as they were.
TEST_F(LocalBackendChallengeTest, FriendChallengesMoveAlongTheirStates)
{
    const auto challenge = [](int id, int result) {
        return "{\"$classname\": \"KelnetClient.GrumRally2.FriendChallenge.FriendChallenge\", \"ChallengeId\": " +
               std::to_string(id) + ", \"LeaderboardType\": \"BestCoins\", \"Result\": " + std::to_string(result) +
               ", \"State\": \"Waiting\"}";
    };
    // All three start out alike, with a result of 40 and waiting, so any difference in the final
    // list comes from the requests sent for 7 and 8.
    state.Write("friend-challenges.json", "[" + challenge(7, 40) + ", " + challenge(8, 40) + ", " + challenge(9, 40) + "]");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0) << kLocalBackendProgram;
    auto client = std::make_unique<Kelnet::AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()});
    auto* signIn = ScriptRuntime::New<Kelnet::Session::Simple::SimpleSignIn>(Str(std::string(40, 'd')));
    Send(*client, {signIn});
    ASSERT_NE(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn), nullptr);
    client->set_Session(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn));

    auto* attempt = ScriptRuntime::New<Friend::AttemptFriendChallenge>(7);
    auto* attemptOther = ScriptRuntime::New<Friend::AttemptFriendChallenge>(8);
    // Send returns only after the batch is done or its time is up, so using separate batches fixes
    // the order: attempts first, then results, then the list that should show them.
    Send(*client, {attempt, attemptOther});
    // Named from the player's side, while the states below are the challenger's. 41 beats 40, so
    // challenge 7 ends as ChallengerLost; 40 against 40 is a tie, which does not beat it, so
    // challenge 8 ends as ChallengerWon.
    auto* won = ScriptRuntime::New<Friend::CompleteFriendChallenge>(7, 41);
    auto* lost = ScriptRuntime::New<Friend::CompleteFriendChallenge>(8, 40);
    auto* friends = ScriptRuntime::New<Friend::GetFriendChallenges>();
    Send(*client, {won, lost});
    Send(*client, {friends});
    auto* list = Answer<Friend::GetFriendChallengesResponse>(friends);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->FriendChallenges->get_Length(), 3);
    // In the order of the state file: 7, 8, and then 9, which no request touched.
    const char* const states[] = {"ChallengerLost", "ChallengerWon", "Waiting"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ScriptRuntime::ToUtf8((*list->FriendChallenges)[i]->State), states[i]) << i;
}

// The friends' board carries the player's best submitted score of the asked board in his entry, only where it
// beats the one the friends' list holds, and is answered best first; other boards and players do not count.
TEST_F(LocalBackendChallengeTest, FriendsBoardHoldsThePlayersBest)
{
    const std::string me(40, 'm');
    state.Write("friend-scores.json",
                "[{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", \"Score\": 520, "
                "\"IsMe\": false}, {\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", "
                "\"Score\": 100, \"IsMe\": true}]");
    // Each line holds a player, a board and a score. The lower 90 comes after 250, so taking the
    // latest line instead of the best would show up, as would counting the other player's 9999.
    state.Write("scores", me + " BestScore 250\n" + me + " BestScore 90\n" + me + " BestCoins 999\nsomeone BestScore 9999\n");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0) << kLocalBackendProgram;
    auto client = std::make_unique<Kelnet::AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()});
    LogCapture log;
    auto* signIn = ScriptRuntime::New<Kelnet::Session::Simple::SimpleSignIn>(Str(me));
    Send(*client, {signIn});
    ASSERT_NE(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn), nullptr);
    client->set_Session(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn));
    // BestScore lifts the player's 100 to 250, still behind the friend's 520. BestCoins lifts it
    // to 999, which also moves him to the front. BestDistance has no submitted score, so the 100
    // from the friends' list stays.
    const struct
    {
        const char* board;
        std::vector<std::pair<int32_t, bool>> entries;
    } cases[] = {{"BestScore", {{520, false}, {250, true}}},
                 {"BestCoins", {{999, true}, {520, false}}},
                 {"BestDistance", {{520, false}, {100, true}}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.board);
        auto* request = ScriptRuntime::New<KelnetClient::GrumRally2::LeaderboardOverride::GetFriendLeaderboard>();
        request->LeaderboardKey = Str(c.board);
        Send(*client, {request});
        auto* board = Answer<KelnetClient::Leaderboards::Standard::GetLeaderboardResponse>(request);
        ASSERT_NE(board, nullptr);
        std::vector<std::pair<int32_t, bool>> entries;
        for (int32_t i = 0; i < board->Entries->get_Length(); ++i)
            entries.emplace_back((*board->Entries)[i]->Score, (*board->Entries)[i]->IsMe);
        // Comparing whole vectors checks the order and the number of entries along with the
        // scores.
        EXPECT_EQ(entries, c.entries);
    }
}


// The friend chase's stream: the friends above the score asked from, nearest last, the buffer's count of the
// nearest ones at most; the player's own entry and friends at or below the score are left out.
TEST_F(LocalBackendChallengeTest, FriendChaseStreamsTheNearestFriendsAhead)
{
    const auto entry = [](const char* name, int score, bool me) {
        return std::string("{\"$classname\": \"KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry\", "
                           "\"User\": {\"$classname\": \"KelnetClient.UserAccount.Common.BasicSocialUserInformation\", "
                           "\"DisplayName\": \"") +
               name + "\"}, \"Score\": " + std::to_string(score) + ", \"IsMe\": " + (me ? "true" : "false") + "}";
    };
    // The entries are out of score order on purpose, so the sorted answers cannot come from simply
    // copying the file.
    state.Write("friend-scores.json", "[" + entry("Cy", 900, false) + ", " + entry("Me", 500, true) + ", " +
                                          entry("Ann", 120, false) + ", " + entry("Bob", 300, false) + ", " +
                                          entry("Dee", 100, false) + "]");
    LocalBackendProcess backend(state.Path());
    ASSERT_NE(backend.Port(), 0) << kLocalBackendProgram;
    auto client = std::make_unique<Kelnet::AuthenticatedKelnetter>(std::vector<std::string>{backend.Node()});
    LogCapture log;
    auto* signIn = ScriptRuntime::New<Kelnet::Session::Simple::SimpleSignIn>(Str(std::string(40, 'c')));
    Send(*client, {signIn});
    ASSERT_NE(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn), nullptr);
    client->set_Session(Answer<Kelnet::Session::Simple::SimpleSignInResponse>(signIn));
    namespace Chase = KelnetClient::GrumRally2::FriendChase;
    // From 100, Dee's equal score is left out and Cy 900, Bob 300 and Ann 120 remain, without the
    // player's own 500. A buffer of 2 drops Cy, the farthest ahead. From 300 Bob is level and only
    // Cy is left, and from 900 nobody is, which must still give an answer holding an empty list.
    const struct
    {
        int32_t from;
        int32_t buffer;
        std::vector<std::string> friends;
    } cases[] = {{100, 10, {"Cy", "Bob", "Ann"}}, {100, 2, {"Bob", "Ann"}}, {300, 10, {"Cy"}}, {900, 10, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.buffer));
        auto* request = ScriptRuntime::New<Chase::GetFriendChaseStream>(c.from, c.buffer);
        Send(*client, {request});
        auto* stream = Answer<Chase::GetFriendChaseStreamResponse>(request);
        ASSERT_NE(stream, nullptr);
        std::vector<std::string> friends;
        for (int32_t i = 0; i < stream->FriendChaseScores->get_Length(); ++i)
            friends.push_back((*stream->FriendChaseScores)[i]->DisplayName->ToUtf8());
        EXPECT_EQ(friends, c.friends);
    }
    std::ifstream written(state / "chase-lines");
    const std::string lines((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // One line is expected for each of the four cases above, the empty one included. Newlines are
    // counted, so a last line without its ending would not count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4) << lines;
}

}
