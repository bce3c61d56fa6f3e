/*
 * Checks command line lookups against made-up argument lists, and the yes/no preferences against
 * stored strings. The arguments are shared by the whole process and stay set after a test, so each
 * test that reads them installs its own list first.
 */
#include "Runtime/Utilities/CommandLine.h"

#include "Platform/Host/PreferencesStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void UseArgs(std::vector<const char*>& args)
{
    SetupArgv((int)args.size(), args.data());
}
} // namespace

// Flags are "-name" in any case, searched from index 0; other spellings are not flags.
TEST(CommandLine, RunModeFlags)
{
    // A single dash is stripped before comparing: "--batchmode" leaves "-batchmode", which matches
    // no flag.
    struct Case
    {
        std::vector<const char*> args;
        bool interactive;
    } cases[] = {
        {{"grum", "-BatchMode"}, false},
        {{"grum", "--batchmode"}, true},
        {{"grum", "batchmode"}, true},
        {{"-automated"}, false},
        {{"grum"}, true},
    };
    for (Case& c : cases)
    {
        UseArgs(c.args);
        EXPECT_EQ(IsInteractiveSession(), c.interactive) << c.args.back();
    }
}

// Values run from the flag to the next argument that starts with a dash. So "-n" has none, because
// "-1" counts as a flag, and "foo" gives a and b but not the z of its second occurrence.
TEST(CommandLine, ArgumentValues)
{
    std::vector<const char*> args = {"grum", "-foo", "a", "b", "-bar", "c", "-n", "-1", "-foo", "z"};
    UseArgs(args);
    EXPECT_EQ(GetArgumentValues("foo"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetArgumentValues("BAR"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetArgumentValues("n").empty());
    EXPECT_TRUE(GetArgumentValues("absent").empty());
    EXPECT_EQ(GetFirstArgumentValue("absent"), "");
    EXPECT_EQ(GetFirstArgumentValue("foo"), "a");
    EXPECT_TRUE(HasArgument("bar"));
    EXPECT_EQ(GetArgc(), 10);
}

// The arguments are kept after the caller's array and strings are gone, and handing back what GetArgv gave
// keeps them.
TEST(CommandLine, ArgumentsOutliveTheCallersArray)
{
    {
        std::vector<std::string> texts = {"grum", "-audiodebuglevel", "3"};
        std::vector<const char*> args = {texts[0].c_str(), texts[1].c_str(), texts[2].c_str()};
        UseArgs(args);
        // Overwrites the texts the pointers referred to, so a SetupArgv that kept only pointers
        // would fail the lookup below.
        texts.assign(3, std::string(64, 'x'));
    }
    EXPECT_EQ(GetFirstArgumentValue("audiodebuglevel"), "3");
    // Source and destination are the same storage here, so the strings must be copied before the
    // old ones are released.
    SetupArgv(GetArgc(), GetArgv());
    EXPECT_EQ(GetFirstArgumentValue("audiodebuglevel"), "3");
    EXPECT_STREQ(GetArgv()[0], "grum");
}

// Only the exact lower-case words count; other text yields the default. Defaults are picked so
// that a wrong match shows: "Yes" with default false would turn true if case were ignored.
TEST(CommandLine, YesNoPreferences)
{
    GetPreferencesStore().DeleteAll();
    struct Case
    {
        const char* stored;
        bool defaultValue;
        bool expected;
    } cases[] = {{"yes", false, true}, {"no", true, false}, {"Yes", false, false},
                 {"NO", true, true},   {"1", false, false}, {"", true, true}};
    for (const Case& c : cases)
    {
        SetPrefString("flag", c.stored);
        EXPECT_EQ(GetPrefYesNo("flag", c.defaultValue), c.expected) << c.stored;
    }
    EXPECT_TRUE(GetPrefYesNo("never-written", true));
    SetPrefYesNo("flag", false);
    EXPECT_FALSE(GetPrefYesNo("flag", true));
    EXPECT_EQ(GetPrefString("flag"), "no");
    // Reached even when a check above fails, since EXPECT does not leave the test, so no later
    // test sees the flag.
    GetPreferencesStore().DeleteAll();
}
