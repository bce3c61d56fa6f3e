#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/MetaGame/MetricsManager.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::MetricsManager;

class MetricsManagerTest : public GameSceneTest
{
protected:
    static System::String* Str(const std::string& text) { return System::String::New(text); }
};

// A global stat goes to the overlay's log alone, one line per count; without a map only its name is written.
TEST_F(MetricsManagerTest, GlobalStatsAreWrittenToTheLog)
{
    auto* stats = ScriptRuntime::New<MetricsManager::Stats>();
    stats->Add(Str("Runs"), 12);
    stats->Add(Str("Deaths"), -3);
    LogCapture log;
    MetricsManager::GlobalStatS(Str("Session"), stats);
    MetricsManager::GlobalStatS(Str("Empty"), nullptr);
    // Each parameter on its own line; a developer note ends at its last one, with no blank line after it.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Metrics] GLOBAL Session parameters:\nRuns \t: 12\nDeaths \t: -3",
                                                        "[Metrics] GLOBAL Empty"}));
}

// Parameters that survive the trip through JSON text (quotes, backslashes, control characters, text beyond
// ASCII, an empty or absent value) report nothing.
TEST_F(MetricsManagerTest, ParametersThatConvertWholeReportNothing)
{
    auto* parameters = ScriptRuntime::New<MetricsManager::Parameters>();
    parameters->Add(Str("Quote\""), Str("back\\slash"));
    parameters->Add(Str("Tab\tLine\n"), Str("caf\xc3\xa9 \xe2\x82\xac"));
    parameters->Add(Str("Empty"), Str(""));
    parameters->Add(Str("Absent"), nullptr);
    LogCapture log;
    MetricsManager::ValidateJSONConversion(parameters);
    MetricsManager::ValidateJSONConversion(ScriptRuntime::New<MetricsManager::Parameters>());
    EXPECT_TRUE(log.Messages().empty());
}

}
