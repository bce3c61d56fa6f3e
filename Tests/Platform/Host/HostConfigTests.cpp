/*
 * Checks how text settings become typed values: the line parser, the bundle's information
 * dictionary and resource lookup, the device profile and version comparison. Input is either a
 * literal string or a file written to a temporary folder that belongs to the fixture. The common
 * rule is that bad input never stops a load: it yields a message and a false result, while the
 * good lines still count and the rest keeps its defaults. The tests therefore check the return
 * value, the messages and the surviving values together.
 */
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostConfigFile.h"
#include "Platform/Host/HostDeviceProfile.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
class HostConfigTest : public testing::Test
{
protected:
    // A fatal failure here skips the test body, so no test works with a folder that could not be
    // made.
    void SetUp() override { ASSERT_TRUE(m_Folder.Valid()); }
    // The result serves as the path of the written file, so a call can be passed straight to a
    // loader; the name may contain subfolders.
    std::string Write(const std::string& name, const std::string& content) const
    {
        return m_Folder.Write(name, content);
    }

    TempFolder m_Folder{"orrin-host-config"};
    // Initialized from m_Folder, so it must stay declared after it: members are constructed in
    // declaration order.
    const std::string& m_Dir = m_Folder.Path();
};

// Matches by substring, so a test can pin the telling part of a message without its full text. An
// empty list mentions nothing.
bool Mentions(const std::vector<std::string>& messages, const std::string& text)
{
    for (const std::string& m : messages)
        if (m.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

// The shared line format: good lines are kept with their values exactly, each bad line is reported with its
// source and line number and skipped, and the first of two equal keys wins.
TEST_F(HostConfigTest, ParsesGoodLinesAndReportsEachBadOne)
{
    const std::string text = "# comment\n"
                             "\n"
                             "  plain =  spaced value  \n"
                             "quoted = \"  keeps # and \\\"quotes\\\"  \"\r\n"
                             "empty =\n"
                             "no equals here\n"
                             " = orphan\n"
                             "bad key = 1\n"
                             "open = \"unterminated\n"
                             "after = \"x\" y\n"
                             "plain = again\n"
                             "escape = \"\\q\"\n";
    HostConfig config = HostParseConfig(text, "Info.txt");
    // Fatal, because the lookups below dereference what Find returns.
    ASSERT_EQ(config.entries.size(), 3u);
    EXPECT_EQ(config.Find("plain")->value, "spaced value");
    EXPECT_EQ(config.Find("plain")->line, 3);
    // Quotes protect the outer blanks and the '#', and each escaped quote loses its backslash.
    EXPECT_EQ(config.Find("quoted")->value, "  keeps # and \"quotes\"  ");
    EXPECT_EQ(config.Find("empty")->value, "");
    // One message per bad line, in line order; the whole list is compared, so an extra message
    // fails too.
    const std::vector<std::string> expected = {
        "Info.txt:6: expected 'key = value'",
        "Info.txt:7: missing key before '='",
        "Info.txt:8: key 'bad key' may only hold letters, digits, '_', '.' and '-'",
        "Info.txt:9: quoted value has no closing quote",
        "Info.txt:10: text after the closing quote",
        "Info.txt:11: key 'plain' repeated (first on line 3)",
        "Info.txt:12: unknown escape in quoted value (only \\\" and \\\\)",
    };
    EXPECT_EQ(config.errors, expected);

    // Each text is tried as both types. "1.5" and "1e3" are numbers but not integers, and
    // "99999999999" is too large for a 32-bit int yet fits a float. A leading plus, trailing
    // letters, infinity and NaN are refused for both.
    struct Number
    {
        const char* text;
        bool intOk;
        bool floatOk;
    } numbers[] = {{"12", true, true}, {"-3", true, true}, {"1.5", false, true}, {"", false, false},
                   {"1e3", false, true}, {"inf", false, false}, {"nan", false, false}, {"12x", false, false},
                   {"+5", false, false}, {"99999999999", false, true}};
    for (const Number& n : numbers)
    {
        int i = 0;
        float f = 0;
        EXPECT_EQ(HostParseConfigInt(n.text, i), n.intOk) << n.text;
        EXPECT_EQ(HostParseConfigFloat(n.text, f), n.floatOk) << n.text;
    }
}

// The information dictionary as the shell reads it: typed reads with defaults for absent keys and, with a
// message, for values of the wrong type; lists split on commas; a missing file is reported and leaves only
// defaults.
TEST_F(HostConfigTest, InformationDictionaryReadsTypedValuesWithDefaults)
{
    Write("Bundle/Data/Info.txt", "UIStatusBarHidden = no\n"
                                  "UIStatusBarStyle = UIStatusBarStyleBlackOpaque\n"
                                  "Orrin_LoadingActivityIndicatorStyle = big\n"
                                  "UISupportedInterfaceOrientations = UIInterfaceOrientationPortrait , ,"
                                  "UIInterfaceOrientationLandscapeLeft\n"
                                  "broken line\n");
    HostBundle bundle;
    std::vector<std::string> messages;
    // One bad line is enough for a false result, yet the dictionary stays usable. The empty second
    // argument selects the Data folder inside the bundle.
    EXPECT_FALSE(bundle.Open(m_Dir + "/Bundle", "", &messages));
    EXPECT_EQ(bundle.GetDataPath(), m_Dir + "/Bundle/Data");
    EXPECT_TRUE(Mentions(messages, "Info.txt:5: expected 'key = value' (line ignored)"));
    const HostInfoDictionary& info = bundle.GetInfo();
    // The default is the opposite of the stored value, so a read that fell back to it would be
    // noticed.
    EXPECT_FALSE(info.GetBool("UIStatusBarHidden", true));
    EXPECT_TRUE(info.GetBool("Missing", true));
    EXPECT_EQ(*info.GetString("UIStatusBarStyle"), "UIStatusBarStyleBlackOpaque");
    std::string message;
    EXPECT_EQ(info.GetInt("Orrin_LoadingActivityIndicatorStyle", -1, &message), -1);
    EXPECT_NE(message.find("'big' is not an integer; using -1"), std::string::npos) << message;
    // The blanks around the items are trimmed and the empty item between the two commas is
    // dropped.
    EXPECT_EQ(info.GetList("UISupportedInterfaceOrientations"),
              (std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}));

    messages.clear();
    HostBundle empty;
    EXPECT_FALSE(empty.Open(m_Dir + "/Nowhere", m_Dir + "/Nowhere/Data", &messages));
    EXPECT_TRUE(Mentions(messages, "Info.txt': No such file or directory; the information dictionary is empty"));
    EXPECT_FALSE(empty.GetInfo().Has("UIStatusBarHidden"));
}

// Resources are found in the bundle folder first, then in the data folder; names that would climb out are
// never found.
TEST_F(HostConfigTest, BundleFindsResourcesInsideOnly)
{
    Write("Bundle/LaunchImage-800-667h@2x.png", "x");
    Write("Bundle/Data/LaunchScreen.xib", "y");
    // Really exists one level above the bundle, so the empty result for "../secret" below is a
    // refusal and not just a missing file.
    Write("secret.png", "z");
    HostBundle bundle;
    // The result is not checked: this bundle has no Info.txt, and only the lookup matters here.
    bundle.Open(m_Dir + "/Bundle");
    EXPECT_EQ(bundle.PathForResource("LaunchImage-800-667h@2x", "png"), m_Dir + "/Bundle/LaunchImage-800-667h@2x.png");
    EXPECT_EQ(bundle.PathForResource("LaunchScreen", "xib"), m_Dir + "/Bundle/Data/LaunchScreen.xib");
    // The name must match in full; being the start of an existing file's name is not enough.
    EXPECT_EQ(bundle.PathForResource("LaunchImage", "png"), "");
    EXPECT_EQ(bundle.PathForResource("../secret", "png"), "");
    // Data exists but is a folder, and a folder is not a resource.
    EXPECT_EQ(bundle.PathForResource("Data", ""), "");
}

// Every way a profile can be wrong gives a message naming the line and the reason, and that field keeps its
// default while the good fields are taken.
TEST_F(HostConfigTest, DeviceProfileFallsBackFieldByField)
{
    // One profile text with the result expected from loading it; clean is the return value, true
    // only when nothing had to be reported.
    struct Case
    {
        const char* text;
        bool clean;
        const char* message; // expected in the messages; null for a clean profile
    } cases[] = {
        {"model = iPad4,4\nidiom = tablet\nscreenWidth = 768\nscreenHeight = 1024\nscale = 2\n", true, nullptr},
        {"scale = 5\n", false, "line 1: scale = '5' is out of range (1 to 4); using the default 2"},
        {"screenWidth = wide\n", false, "line 1: screenWidth = 'wide' is not a number; using the default 375"},
        {"screenHeight = 0\n", false, "is out of range (1 to 8192)"},
        {"idiom = watch\n", false, "idiom = 'watch' is neither phone nor tablet; using the default phone"},
        {"network = maybe\n", false, "network = 'maybe' is not yes, no, cellular or on-demand; using the default yes"},
        {"socialService = 1\n", false, "socialService = '1' is neither yes nor no; using the default no"},
        {"systemVersion = 8.1b\n", false, "is not a version of 1 to 3 dot-separated numbers"},
        {"systemVersion = 1.2.3.4\n", false, "is not a version"},
        {"model =\n", false, "model = '' must be 1 to 128 printable characters"},
        {"linkAddress = 02:00:00:00:00\n", false, "is not six hexadecimal bytes"},
        {"colour = blue\n", false, "line 1: unknown key 'colour' (ignored)"},
        {"garbage\n", false, "profile.txt:1: expected 'key = value' (line ignored)"},
        {"screenWidth = 8192\nscale = 4\n", false, "more than 16384 pixels across; using the default screen"},
        {"cameras = back, side\n", false, "cameras = 'back, side' is not a list of up to 8 cameras, each back or front"},
        {"cameras = back,,front\n", false, "is not a list of up to 8 cameras"},
    };
    for (const Case& c : cases)
    {
        HostDeviceProfile profile;
        // A marker that loading has to replace even when the text has no model line, as with
        // "scale = 5": fields the text leaves out return to their defaults instead of keeping
        // earlier values.
        profile.model = "changed before loading";
        std::vector<std::string> messages;
        EXPECT_EQ(profile.LoadFromText(c.text, "profile.txt", &messages), c.clean) << c.text;
        if (c.message)
            EXPECT_TRUE(Mentions(messages, c.message)) << c.text << " gave: " << testing::PrintToString(messages);
        else
            EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
        EXPECT_NE(profile.model, "changed before loading");
    }

    HostDeviceProfile tablet;
    // Reuses the clean first case to check the values themselves, which the loop does not look at.
    ASSERT_TRUE(tablet.LoadFromText(cases[0].text, "profile.txt"));
    EXPECT_EQ(tablet.model, "iPad4,4");
    EXPECT_EQ(tablet.idiom, kHostIdiomTablet);
    HostDeviceProfile offline;
    ASSERT_TRUE(offline.LoadFromText("network = no\n", "profile.txt"));
    EXPECT_FALSE(offline.networkReachable);
    EXPECT_FALSE(offline.socialService);
    HostDeviceProfile cellular;
    ASSERT_TRUE(cellular.LoadFromText("network = cellular\n", "profile.txt"));
    EXPECT_TRUE(cellular.networkReachable && cellular.networkCellular && !cellular.networkOnDemand);
    HostDeviceProfile onDemand;
    ASSERT_TRUE(onDemand.LoadFromText("network = on-demand\n", "profile.txt"));
    EXPECT_TRUE(onDemand.networkReachable && onDemand.networkOnDemand && !onDemand.networkCellular);
    // An unknown network word leaves the default, which is reachable; only an explicit "no" takes
    // the device offline.
    HostDeviceProfile wrongNetwork;
    EXPECT_FALSE(wrongNetwork.LoadFromText("network = wifi\n", "profile.txt"));
    EXPECT_TRUE(wrongNetwork.networkReachable);
    HostDeviceProfile social;
    ASSERT_TRUE(social.LoadFromText("socialService = yes\n", "profile.txt"));
    EXPECT_TRUE(social.socialService);
    EXPECT_TRUE(social.camerasFrontFacing.empty());
    HostDeviceProfile cameras;
    ASSERT_TRUE(cameras.LoadFromText("cameras = back,  front ,back\n", "profile.txt"));
    // True stands for a front camera. Order and repeats are kept, so "back, front, back" gives
    // false, true, false.
    EXPECT_EQ(cameras.camerasFrontFacing, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tablet.screenWidth, 768);
    EXPECT_EQ(tablet.nativeScale, 2); // follows scale when not given
    // The text gave no version, so this is the default.
    EXPECT_EQ(tablet.systemVersion, "8.1");

    // Width and scale are each within range, but 8192 times 4 is 32768 pixels, over the limit of
    // 16384. The check on the product drops both values, so the width returns to 375 and the scale
    // to 2, while the model from the same text is kept.
    HostDeviceProfile fallback;
    fallback.LoadFromText("screenWidth = 8192\nscale = 4\nmodel = iPhone5,2\n", "p");
    EXPECT_EQ(fallback.screenWidth, 375);
    EXPECT_EQ(fallback.scale, 2);
    EXPECT_EQ(fallback.model, "iPhone5,2");

    std::vector<std::string> messages;
    HostDeviceProfile missing;
    EXPECT_FALSE(missing.Load(m_Dir + "/none.txt", &messages));
    EXPECT_TRUE(Mentions(messages, "none.txt': No such file or directory; using the default device profile"));
    // Compared with a freshly constructed profile, so the test does not depend on what the default
    // model is.
    EXPECT_EQ(missing.model, HostDeviceProfile().model);

    HostDeviceProfile fromFile;
    EXPECT_TRUE(fromFile.Load(Write("device.txt", "systemVersion = 7.1.2\nnativeScale = 2.608\nscale = 3\n")));
    // An explicit native scale wins over the one derived from scale, even though the scale line
    // comes later in the file.
    EXPECT_FLOAT_EQ(fromFile.nativeScale, 2.608f);
    EXPECT_EQ(fromFile.scale, 3);
}

// Versions compare by number part by part, which a text comparison gets wrong ("8.10" after "8.9").
TEST_F(HostConfigTest, ComparesVersionsNumerically)
{
    // sign is 1 when a is the newer version, -1 when it is the older and 0 when they are equal.
    // Missing parts count as zero, so "8" equals "8.0" and "8.1" equals "8.1.0", while "7.1.2" is
    // newer than "7.1".
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"8.10", "8.9", 1}, {"8", "8.0", 0}, {"7.1.2", "7.1", 1}, {"6.1", "7.0", -1},
                 {"10.0", "9.3", 1}, {"8.1", "8.1.0", 0}};
    for (const Case& c : cases)
    {
        int r = HostCompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is relied on and not its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    HostDeviceProfile profile;
    profile.systemVersion = "8.1";
    EXPECT_TRUE(profile.SystemVersionAtLeast("8.0"));
    // The bound is inclusive: a version is at least itself.
    EXPECT_TRUE(profile.SystemVersionAtLeast("8.1"));
    EXPECT_FALSE(profile.SystemVersionAtLeast("8.2"));
}
