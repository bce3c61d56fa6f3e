#include "Classes/InputScriptWaits.h"

#include "Platform/Host/HostInputScript.h"
#include "Runtime/Utilities/Logging.h"

#include <gtest/gtest.h>

// The shell's watch of the engine's log for the input script's waits: a wait is met by a line logged since the
// wait before it was passed, so one line never passes two waits, and a line logged too early for a later wait does
// not count for it.
TEST(InputScriptWaitsTest, ALineCountsForTheFirstWaitNotYetPassed)
{
    const HostInputScript script = HostParseInputScript("1 wait log \"menu\"\n2 wait log \"menu\"\n3 wait log \"end\"\n", "s");
    ASSERT_TRUE(script.Ok());
    const HostInputEvent& first = script.events[0];
    const HostInputEvent& second = script.events[1];
    const HostInputEvent& third = script.events[2];
    InputScriptWaits waits(script.events);
    EXPECT_FALSE(waits.Met(first));
    LogMessage("the end", 0, "", 0, kLogPlain); // logged before its wait's turn: it counts for nothing
    LogMessage("[UI] menu shown", 0, "", 0, kLogPlain);
    EXPECT_TRUE(waits.Met(first));
    EXPECT_FALSE(waits.Met(second)) << "one line passed two waits";
    LogMessage("menu again", 0, "", 0, kLogPlain);
    EXPECT_TRUE(waits.Met(second));
    EXPECT_FALSE(waits.Met(third));
    LogMessage("end", 0, "", 0, kLogPlain);
    EXPECT_TRUE(waits.Met(third));
}
