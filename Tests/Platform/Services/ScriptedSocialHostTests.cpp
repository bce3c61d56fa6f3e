#include "Platform/Services/ScriptedSocialHost.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct ScriptedSocialHostSeen
{
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    void Note(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};
} // namespace

// Completions run on the host's own thread, only once the host's clock reaches them, and in due order: photos with
// their own delays arrive out of request order exactly as set.
TEST(ScriptedSocialHost, CompletesOnItsThreadWhenItsClockSaysSo)
{
    ScriptedSocialHost host;
    ScriptedSocialHostSeen seen;
    host.Edit(
        [](ScriptedSocialHost::Content& content)
        {
            content.photos["a"] = {1};
            content.photos["b"] = {2};
        });
    host.SetDelay(1.0);
    host.SetPhotoDelay("a", 3.0);
    host.LoadPlayerPhoto("a", [&](std::vector<uint8_t>, const SocialError&) { seen.Note("a"); });
    host.LoadPlayerPhoto("b", [&](std::vector<uint8_t>, const SocialError&) { seen.Note("b"); });
    host.LoadPlayerPhoto("c", [&](std::vector<uint8_t> png, const SocialError& error)
                         { seen.Note(error && png.empty() ? "c failed" : "c"); });
    host.WaitUntilIdle();
    EXPECT_TRUE(seen.order.empty());
    host.Advance(1.0);
    EXPECT_EQ(seen.order, (std::vector<std::string>{"b", "c failed"}));
    host.Advance(2.0);
    EXPECT_EQ(seen.order, (std::vector<std::string>{"b", "c failed", "a"}));
    for (std::thread::id thread : seen.threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(host.GetPendingCount(), 0u);
}

// What the owner marks as failing answers with an error, and what is reported is kept for the test to read.
TEST(ScriptedSocialHost, FailuresAndReportsAreAsSet)
{
    ScriptedSocialHost host;
    host.Edit([](ScriptedSocialHost::Content& content) { content.failing.insert("ReportScore"); });
    std::vector<bool> failed;
    host.ReportScore("board", 5, [&](const SocialError& error) { failed.push_back(bool(error)); });
    host.Edit([](ScriptedSocialHost::Content& content) { content.failing.clear(); });
    host.ReportScore("board", 7, [&](const SocialError& error) { failed.push_back(bool(error)); });
    host.WaitUntilIdle();
    EXPECT_EQ(failed, (std::vector<bool>{true, false}));
    const ScriptedSocialHost::Sent sent = host.GetSent();
    ASSERT_EQ(sent.scoreReports.size(), 1u);
    EXPECT_EQ(sent.scoreReports[0], (std::pair<std::string, int64_t>("board", 7)));
}

// Shutting down drops what has not run: nothing completes afterwards, not even when its time would come.
TEST(ScriptedSocialHost, ShutdownDropsPendingCompletions)
{
    ScriptedSocialHost host;
    bool ran = false;
    host.SetDelay(5.0);
    host.ResetAchievements([&](const SocialError&) { ran = true; });
    EXPECT_EQ(host.GetPendingCount(), 1u);
    host.Shutdown();
    host.Advance(10.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(host.GetPendingCount(), 0u);
}
