/*
 * Checks that a pickup's interval survives as a small JSON record under a key built from the
 * pickup's name. One test feeds hand-written records to the loader and watches both the result and
 * the log; the other sends written records back through the reader.
 */
#include "Game/Track/Objects/PickupInterval.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <string>

namespace
{

class PickupIntervalTest : public ScriptApiTest
{
};

// A stored record gives its interval cut towards zero; anything else counts as no record (half of maxInterval)
// and says so in the log, naming the key.
TEST_F(PickupIntervalTest, StoredRecordsAndWhatCountsAsNone)
{
    struct Case
    {
        const char* stored; // null: nothing stored under the key
        int32_t interval;
        bool logged;
    };
    // With a maximum of 301 the fallback is 150, so the half is cut as well. A null record falls
    // back silently, while an empty string is logged as unreadable; 1e40 is valid JSON but far
    // beyond int32_t.
    const Case cases[] = {
        {nullptr, 150, false},
        {R"({"interval":123.9})", 123, false},
        {R"({"interval":-40.5})", -40, false},
        {R"({"interval":77})", 77, false},
        {R"({"interval":"77"})", 150, true},
        {R"({"interval":null})", 150, true},
        {R"({"interval":1e40})", 150, true},
        {R"({"interval":)", 150, true},
        {R"({"other":3})", 150, true},
        {"[77]", 150, true},
        {"", 150, true},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, before the load, so one record's message can't count for the
        // next.
        LogCapture log;
        System::String* key = Game::PickupIntervalKey(Str("Magnet"));
        EXPECT_EQ(Game::LoadPickupInterval(key, c.stored ? Str(c.stored) : nullptr, 301), c.interval)
            << (c.stored ? c.stored : "none");
        EXPECT_EQ(log.ContainsPart("PickupData:Magnet"), c.logged) << (c.stored ? c.stored : "none");
    }
}

TEST_F(PickupIntervalTest, SavedCutToAWholeNumberAndReadBack)
{
    EXPECT_EQ(Game::PickupIntervalKey(Str("Magnet"))->ToUtf8(), "PickupData:Magnet");
    EXPECT_EQ(Game::WritePickupInterval(123.9f)->ToUtf8(), R"({"interval":123})");
    // Zero must come out without a minus sign.
    EXPECT_EQ(Game::WritePickupInterval(-0.5f)->ToUtf8(), R"({"interval":0})");
    int32_t interval = 0;
    ASSERT_TRUE(Game::ReadPickupInterval(Game::WritePickupInterval(-2500.25f), interval));
    // Flooring would give -2501.
    EXPECT_EQ(interval, -2500);
}

} // namespace
