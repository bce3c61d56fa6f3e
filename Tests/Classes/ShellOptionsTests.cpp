/*
 * Feeds command lines to the shell's option parser and checks both outcomes: the fields filled on
 * success, and the error text on refusal. The tests share one helper that supplies the program
 * name and passes the result, the options and the message back to the caller. Accepted lines are
 * split over several option objects because some options exclude each other. Refusals sit in a
 * table that pairs each line with part of its expected message, and the usage text is checked
 * separately.
 */
#include "Classes/ShellOptions.h"

#include <gtest/gtest.h>

namespace
{
// Takes the arguments by value, so adding to them leaves the caller's list alone. The options
// object is passed on as it stands, not cleared here, so a caller that reuses one hands the parser
// the earlier values.
ShellParseResult Parse(std::vector<const char*> args, ShellOptions& o, std::string& error)
{
    // Puts a program name in the first slot, as in a real argv. {"--frames", "5"} thus arrives as
    // three entries with the option at index 1.
    args.insert(args.begin(), "grum");
    return ParseShellOptions((int)args.size(), args.data(), o, error);
}
} // namespace

TEST(ShellOptions, AcceptsEveryOptionInBothForms)
{
    ShellOptions o;
    std::string error;
    // Mixes "--name value" with "--name=value" in one line. The single-dash words at the end are
    // meant for the engine, and the "3" has to travel with -audiodebuglevel or it would be refused
    // as a stray argument.
    ASSERT_EQ(Parse({"--data", "D", "--frames=300", "--window", "--gles", "2", "--screenshot", "s.png",
                     "--frames-dir=F", "--frames-at", "30,5,30", "--frame-log", "f.log", "--pass-log", "p.log", "--input", "in.txt",
                     "--device", "dev.cfg", "--ads", "ads.txt",
                     "--state-hash=every", "--workers=8", "--start-time", "0", "--backend", "127.0.0.1:5000,[::1]:5001",
                     "-batchmode", "-audiodebuglevel", "3"},
                    o, error),
              ShellParseResult::kOk)
        << error;
    EXPECT_EQ(o.dataFolder, "D");
    EXPECT_EQ(o.frames, 300);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.glesVersion, 2);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.framesDir, "F");
    // Frame numbers come back sorted and without repeats: "30,5,30" becomes 5, 30.
    EXPECT_EQ(o.framesAt, (std::vector<long>{5, 30}));
    EXPECT_EQ(o.frameLog, "f.log");
    EXPECT_EQ(o.passLog, "p.log");
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_EQ(o.deviceProfile, "dev.cfg");
    EXPECT_EQ(o.adSettings, "ads.txt");
    EXPECT_EQ(o.stateHash, ShellOptions::StateHash::kEveryFrame);
    EXPECT_EQ(o.jobWorkers, 8);
    // Zero is a valid start time and the lowest one, as -1 is refused in the table below.
    EXPECT_EQ(o.startTime, 0);
    // Nodes are split at the commas and keep their order. The colons inside the brackets belong to
    // the address; the port follows the closing bracket.
    EXPECT_EQ(o.backendNodes, (std::vector<std::string>{"127.0.0.1:5000", "[::1]:5001"}));
    EXPECT_EQ(o.engineArguments, (std::vector<std::string>{"-batchmode", "-audiodebuglevel", "3"}));
    // Needs its own object and command line: drawing ahead requires the saved frames to be named
    // and rules out --window, which the first line uses.
    ShellOptions ahead;
    ASSERT_EQ(Parse({"--frames-dir=F", "--frames-at", "4", "--draw-ahead", "2"}, ahead, error), ShellParseResult::kOk)
        << error;
    EXPECT_EQ(ahead.drawAhead, 2);
    // -1 means the option was not given, which keeps it distinct from 0, the value the bare flag
    // sets.
    EXPECT_EQ(ahead.undrawnRecordingAfter, -1);
    ASSERT_EQ(Parse({"--frames-dir=F", "--frames-at", "4", "--draw-ahead", "2", "--undrawn-recording"}, ahead, error),
              ShellParseResult::kOk)
        << error;
    EXPECT_EQ(ahead.undrawnRecordingAfter, 0);
    // The value is attached with "=", as for the state hash: bare gives 0, "=20" gives 20.
    ASSERT_EQ(Parse({"--frames-dir=F", "--frames-at", "4", "--draw-ahead", "2", "--undrawn-recording=20"}, ahead, error),
              ShellParseResult::kOk)
        << error;
    EXPECT_EQ(ahead.undrawnRecordingAfter, 20);
    // Parsed apart from the first line, because a null device is refused together with
    // --screenshot or --frames-dir.
    ShellOptions null;
    ASSERT_EQ(Parse({"--null-gfx", "--frames", "5"}, null, error), ShellParseResult::kOk) << error;
    EXPECT_TRUE(null.nullGfx);
    ShellOptions threaded;
    EXPECT_FALSE(threaded.gfxThread);
    ASSERT_EQ(Parse({"--gfx-thread", "--frames", "5"}, threaded, error), ShellParseResult::kOk) << error;
    EXPECT_TRUE(threaded.gfxThread);
    // A plain switch refuses even a value that would seem to agree with it.
    EXPECT_EQ(Parse({"--gfx-thread=1"}, threaded, error), ShellParseResult::kError);
    ShellOptions lower;
    // Width 0 stands for no size given; a parsed size can't be confused with it, since each side
    // must be at least 1.
    EXPECT_EQ(lower.renderWidth, 0);
    ASSERT_EQ(Parse({"--render-size", "240x160"}, lower, error), ShellParseResult::kOk) << error;
    EXPECT_EQ(lower.renderWidth, 240);
    EXPECT_EQ(lower.renderHeight, 160);
}

// Every malformed command line is refused with a message that names the problem.
TEST(ShellOptions, RefusesMalformedCommandLines)
{
    struct Case
    {
        std::vector<const char*> args;
        // Only a fragment of the message, so the rest of its wording can change without touching
        // the table.
        const char* messagePart;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-bogus"}, "unknown option '-bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-5"}, "whole number"},
        {{"--frames", "99999999999999999999999"}, "whole number"},
        {{"--gles", "4"}, "--gles takes 2 or 3"},
        {{"--render-size", "240"}, "--render-size takes WxH"},
        {{"--render-size", "0x160"}, "--render-size takes WxH"},
        {{"--render-size", "240x8193"}, "each from 1 to 8192"},
        {{"--render-size", "240x-1"}, "--render-size takes WxH"},
        {{"--render-size", "x160"}, "--render-size takes WxH"},
        {{"--null-gfx", "--render-size", "240x160"}, "no frame for --render-size to scale"},
        {{"--window=yes"}, "takes no value"},
        {{"--data="}, "non-empty"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"-audiodebuglevel"}, "needs a value"},
        {{"--state-hash=sometimes"}, "--state-hash takes no value or =every"},
        {{"--workers", "129"}, "from 0 to 128"},
        {{"--workers", "-1"}, "from 0 to 128"},
        {{"--ads"}, "--ads needs a value"},
        {{"--start-time", "-1"}, "seconds since 1970"},
        // Past 9999-12-31T23:59:59Z no date holds it.
        {{"--start-time", "253402300800"}, "seconds since 1970"},
        // The null device draws nothing, so an image of its frames would be garbage.
        {{"--null-gfx", "--screenshot", "s.png"}, "--null-gfx draws nothing"},
        {{"--frames-dir=F", "--null-gfx"}, "--null-gfx draws nothing"},
        {{"--frames-dir=F", "--frames-at", "0"}, "--frames-at takes frame numbers from 1"},
        {{"--frames-dir=F", "--frames-at", "3,"}, "--frames-at takes frame numbers from 1"},
        {{"--frames-dir=F", "--frames-at", "3,x"}, "--frames-at takes frame numbers from 1"},
        {{"--frames-at", "3"}, "give --frames-dir too"},
        // Only a run that names the frames it saves can leave the others undrawn.
        {{"--frames-dir=F", "--draw-ahead", "2"}, "--draw-ahead needs the saved frames named"},
        {{"--screenshot", "s.png", "--draw-ahead", "2"}, "--draw-ahead needs the saved frames named"},
        {{"--window", "--frames=9", "--screenshot", "s.png", "--draw-ahead", "2"}, "and no --window"},
        {{"--frames-dir=F", "--frames-at", "3", "--draw-ahead", "-1"}, "--draw-ahead needs a whole number"},
        {{"--frames-dir=F", "--frames-at", "3", "--undrawn-recording"}, "give --draw-ahead too"},
        {{"--frames-dir=F", "--frames-at", "3", "--draw-ahead", "0", "--undrawn-recording=-1"}, "--undrawn-recording takes"},
        // A window plays its sound on the device.
        {{"--window", "--audio-out", "run.wav"}, "--audio-out writes what a headless run would play"},
        {{"--audio-out"}, "--audio-out needs a value"},
        {{"--frame-log="}, "--frame-log needs a non-empty value"},
        {{"--backend", "127.0.0.1"}, "--backend takes HOST:PORT nodes"},
        {{"--backend", "127.0.0.1:0"}, "--backend takes HOST:PORT nodes"},
        {{"--backend", "127.0.0.1:5000,"}, "--backend takes HOST:PORT nodes"},
        {{"--backend", ":5000"}, "--backend takes HOST:PORT nodes"},
        {{"--backend", "h:5000/api"}, "--backend takes HOST:PORT nodes"},
    };
    // Each case gets new options and a new error string, so nothing carries over from the one
    // before. The checks are EXPECTs, so one failing case doesn't hide the later ones.
    for (const Case& c : cases)
    {
        ShellOptions o;
        std::string error;
        EXPECT_EQ(Parse(c.args, o, error), ShellParseResult::kError) << c.args[0];
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

// The state hash's value is optional and only ever given after "=", so the next argument stays an argument.
TEST(ShellOptions, StateHashValueIsOptional)
{
    ShellOptions o;
    std::string error;
    // If the flag swallowed the next word, --workers would be lost and its "0" left over as a
    // stray argument.
    ASSERT_EQ(Parse({"--state-hash", "--workers", "0"}, o, error), ShellParseResult::kOk) << error;
    EXPECT_EQ(o.stateHash, ShellOptions::StateHash::kEnd);
    EXPECT_EQ(o.jobWorkers, 0);
    // Without the "=", "every" is an argument of its own, and the line is refused.
    EXPECT_EQ(Parse({"--state-hash", "every"}, o, error), ShellParseResult::kError);
}

// The names are listed by hand, so a new option is covered here only once it is added to the list.
TEST(ShellOptions, UsageListsEveryOption)
{
    std::string usage = ShellUsage("grum");
    for (const char* name : {"--data", "--frames", "--window", "--gles", "--null-gfx", "--gfx-thread", "--render-size", "--screenshot", "--frames-dir",
                             "--frames-at", "--draw-ahead", "--undrawn-recording", "--audio-out", "--frame-log", "--pass-log", "--input", "--device", "--ads", "--state-hash", "--workers", "--start-time", "--backend", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}
