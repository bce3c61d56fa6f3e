/*
 * Checks the build settings reader, the random helpers and the time span texts against fixed
 * inputs. The settings test writes a small file with deliberate mistakes, loads it and compares
 * both the values and the reported messages. The random tests pair generators of equal seed, so
 * the number of draws a helper makes can be checked as well as its result.
 */
#include "Game/Shared/BuildConfig.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TimeSpan.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Game::BuildConfig;

class UtilityTest : public ScriptApiTest
{
};

// The service keys come from the settings file with their values, read by the host's config reader (a "#"
// inside a value is kept, a repeated key is reported and the first kept); fixed entries stay; a key read as
// another one's value follows it; lines the file gets wrong are reported without their values.
TEST_F(UtilityTest, BuildConfigSettingsFile)
{
    TempFolder folder;
    const std::string path = folder.Write("BuildConfig.txt", "# comment\nFlurryKey = QW7RM2XLHP9ZD4BN6FGA\n"
                                                             "TapjoyID=1b2c3d4e-0000-4000-8000-00000000abcd\n"
                                                             "Version = 7\nnot a line\nFlurryKye = s3cr3t\n"
                                                             "FlurryKey = s3cr3t-second\nTapjoyKey = ab#cd\n");
    std::vector<std::string> messages;
    ASSERT_TRUE(BuildConfig::LoadSettings(path, &messages));
    EXPECT_EQ(BuildConfig::GetValue("FlurryKey"), "QW7RM2XLHP9ZD4BN6FGA");
    EXPECT_EQ(BuildConfig::GetValue("TapjoyVC"), BuildConfig::GetValue("TapjoyID"));
    EXPECT_EQ(BuildConfig::GetValue("TapjoyID"), "1b2c3d4e-0000-4000-8000-00000000abcd");
    EXPECT_EQ(BuildConfig::GetValue("TapjoyKey"), "ab#cd");
    EXPECT_EQ(BuildConfig::GetValue("Version"), "0");
    EXPECT_EQ(BuildConfig::GetValue("BuildNumber"), "3543");
    EXPECT_EQ(BuildConfig::GetData(System::String::New("NoSuchKey"))->ToUtf8(), "");
    EXPECT_EQ(BuildConfig::GetValue("AdMobID"), "");
    // The count is checked before the later loads, which are handed the same vector.
    ASSERT_EQ(messages.size(), 4u);
    for (const std::string& message : messages)
        EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
    EXPECT_EQ(messages[0], "build configuration: " + path + ":5: expected 'key = value'");
    EXPECT_EQ(messages[1], "build configuration: " + path + ":7: key 'FlurryKey' repeated (first on line 2)");
    EXPECT_EQ(messages[3], "build configuration: " + path + ":6: unknown key 'FlurryKye'");

    // The shipped file holds the build's keys with their values.
    ASSERT_TRUE(BuildConfig::LoadSettings(GRUM_SOURCE_DIR "/Content/BuildConfig.txt", &messages));
    EXPECT_EQ(BuildConfig::GetValue("ChartboostSignature"), "5e3f9c0a72d14b6e8f05a3c9d7e25c4f60a8c3e5");
    EXPECT_EQ(BuildConfig::GetValue("AppLovinId").size(), 86u);
    EXPECT_FALSE(BuildConfig::LoadSettings(folder / "missing.txt", &messages));
}

// Equal bounds once gave 0 whatever they were; they give that bound, without a draw. Other ranges stay
// [min, max) and draw once.
TEST_F(UtilityTest, NextIntRanges)
{
    auto* random = ScriptRuntime::New<System::Random>(42);
    EXPECT_EQ(Game::Random_NextExt::NextInt(random, 5, 5), 5);
    // A null generator is accepted here because equal bounds return before any draw.
    EXPECT_EQ(Game::Random_NextExt::NextInt(nullptr, -3, -3), -3);
    // Two generators of one seed give the same sequence, so b predicts what a draws inside
    // NextInt.
    auto* a = ScriptRuntime::New<System::Random>(7);
    auto* b = ScriptRuntime::New<System::Random>(7);
    for (int i = 0; i < 100; ++i)
    {
        const int32_t value = Game::Random_NextExt::NextInt(a, -4, 6);
        EXPECT_GE(value, -4);
        EXPECT_LT(value, 6);
        // The result is the lower bound plus the draw modulo the width, 6 - (-4) = 10; a draw of
        // 23 gives -4 + 3 = -1. An extra or missing draw in NextInt would put a and b out of step.
        EXPECT_EQ(value, -4 + b->Next() % 10);
    }
    // The upper bound is exclusive, so a range of width 1 has 0 as its only result.
    EXPECT_EQ(Game::Random_NextExt::NextInt(a, 0, 1), 0);
    const float f = Game::Random_NextExt::NextFloat(a, 2.0f, 3.0f);
    EXPECT_TRUE(f >= 2.0f && f < 3.0f);
}

TEST_F(UtilityTest, WeightedSelectAndShuffle)
{
    const float weights[] = {0, 1, 0, 3};
    auto weight = [&](int32_t i) { return weights[i]; };
    // The weights total 4, so 0.5 aims at 2. The running sums are 0, 1, 1 and 4, and index 3 is
    // the first to pass 2.
    EXPECT_EQ(Game::ICollectionExtensions::RandomWeightedSelect(4, 0.5f, weight), 3);
    // An aim of 0 must still skip index 0, whose weight is zero, and land on the first entry with
    // some weight.
    EXPECT_EQ(Game::ICollectionExtensions::RandomWeightedSelect(4, 0.0f, weight), 1);
    // An aim equal to the whole total passes no running sum, so the answer is -1, the same as for
    // an empty collection.
    EXPECT_EQ(Game::ICollectionExtensions::RandomWeightedSelect(4, 1.0f, weight), -1);
    EXPECT_EQ(Game::ICollectionExtensions::RandomWeightedSelect(0, 0.5f, weight), -1);

    auto* list = ScriptRuntime::New<System::Collections::Generic::List<int32_t>>();
    for (int32_t i = 0; i < 6; ++i)
        list->Add(i);
    auto* random = ScriptRuntime::New<System::Random>(3);
    auto* twin = ScriptRuntime::New<System::Random>(3);
    Game::Random_Shuffle::Shuffle(random, list);
    // The twin repeats the shuffle's draws with bounds 6, 5, 4, 3 and 2; the last remaining
    // element needs none.
    for (int i = 0; i < 5; ++i)
        twin->Next(6 - i);
    EXPECT_EQ(random->Next(), twin->Next()); // exactly five draws
    int32_t sum = 0;
    for (int32_t i = 0; i < 6; ++i)
        sum += (*list)[i];
    // 0 + 1 + ... + 5 = 15, so losing one element to a copy of another would change the sum.
    EXPECT_EQ(sum, 15);
    auto* one = ScriptRuntime::ArrayOf<int32_t>::New(1);
    // One element needs no draw, so the null generator must not be touched.
    Game::Random_Shuffle::Shuffle(static_cast<System::Random*>(nullptr), one);
}

TEST_F(UtilityTest, TimeSpanTexts)
{
    using Game::TimespanExtension;
    // Days are folded into the hours: 1 day and 2 hours read as 26. Hours have at least two digits
    // but may grow to three, as in the next case.
    EXPECT_EQ(TimespanExtension::ToReadableString(System::TimeSpan(1, 2, 3, 4))->ToUtf8(), "26:03:04");
    EXPECT_EQ(TimespanExtension::ToReadableString(System::TimeSpan(100, 0, 0))->ToUtf8(), "100:00:00");
    EXPECT_EQ(TimespanExtension::ToReadableString(System::TimeSpan(0))->ToUtf8(), "00:00:00");
    // Each part carries its own sign, and the padding to two digits applies after the minus.
    EXPECT_EQ(TimespanExtension::ToReadableString(System::TimeSpan(0, -1, -5))->ToUtf8(), "00:-01:-05");
    // The age text counts whole years, with 365 days making one.
    EXPECT_EQ(TimespanExtension::ToReadableAgeString(System::TimeSpan(365, 0, 0, 0))->ToUtf8(), "1");
    EXPECT_EQ(TimespanExtension::ToReadableAgeString(System::TimeSpan(0))->ToUtf8(), "0");
}

}
