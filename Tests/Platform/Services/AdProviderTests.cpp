/*
 * Checks the ad provider and its configuration on a virtual clock, so that delays and videos of
 * many seconds pass as soon as the loop is told to run. The tests that make a provider build the
 * clock first, then the loop on it, then the provider, and hand over the loop before asking for an
 * ad or a video. Callbacks write what they receive into local variables, which are compared after
 * the loop has run. RunUntil takes an absolute time, so a video's end is counted from the moment
 * it started.
 */
#include "Platform/Services/AdProvider.h"

#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostInputEvent.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace
{
// The settings file: every key read, bad lines reported with the defaults kept.
TEST(AdProviderTest, Config)
{
    AdProviderConfig config;
    std::vector<std::string> messages;
    std::string path = ProcessTempPath("ads.cfg");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "interstitial.fill = no\ninterstitial.delay = 2\nbanner.height = 66\n"
                           "noFillError = \"empty\"\nmediumRectangle.width = 320\n";
    EXPECT_TRUE(config.Load(path, &messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(config.interstitialFill);
    EXPECT_EQ(config.interstitialDelay, 2);
    EXPECT_EQ(config.bannerPortrait.height, 66);
    EXPECT_EQ(config.mediumRectangle.width, 320);
    EXPECT_EQ(config.noFillError, "empty");
    std::remove(path.c_str());

    AdProviderConfig bad;
    // Each entry is wrong in its own way: a negative delay, an unreadable fill, an unknown key and
    // a zero width. The good file left the message list empty, so the count below belongs to these
    // four alone; the missing file is loaded after the count.
    EXPECT_FALSE(bad.LoadFromText("banner.delay = -1\nbanner.fill = maybe\ncolour = red\nbanner.width = 0\n", "ads",
                                  &messages));
    EXPECT_EQ(bad.bannerDelay, 0.5);
    EXPECT_TRUE(bad.bannerFill);
    EXPECT_EQ(bad.bannerPortrait.width, 320);
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_FALSE(bad.Load(ProcessTempPath("no-such-ads.cfg"), &messages));
}

// Requests are answered after their delay on the loop's clock, filled or not; a cancelled one never is.
TEST(AdProviderTest, AnswersAfterDelay)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    AdProvider provider;
    provider.SetRunLoop(&loop);
    provider.GetConfig().bannerDelay = 1;
    provider.GetConfig().interstitialFill = false;
    std::vector<std::string> answers;
    provider.Request(AdProvider::kBanner, [&](bool filled, const std::string&) {
        answers.push_back(filled ? "banner" : "no banner");
    });
    provider.Request(AdProvider::kInterstitial, [&](bool filled, const std::string& error) {
        answers.push_back(filled ? "interstitial" : error);
    });
    AdRequestId cancelled = provider.Request(AdProvider::kBanner, [&](bool, const std::string&) {
        answers.push_back("cancelled one");
    });
    provider.Cancel(cancelled);
    // At 0.9 the banner's 1 second has not passed but the interstitial's default delay has, so the
    // interstitial, asked for second, is answered first, with the default no-fill text.
    loop.RunUntil(0.9);
    EXPECT_EQ(answers, std::vector<std::string>{"No ad inventory available"});
    loop.RunUntil(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"No ad inventory available", "banner"}));
    // Answered and cancelled requests alike are no longer counted as pending.
    EXPECT_EQ(provider.GetPendingCount(), 0u);
}
// A network's own settings replace its ad kind's for its requests and videos only; an unknown network or field,
// or a bad value, is refused with its line and changes nothing.
TEST(AdProviderTest, NetworksAnswerByTheirOwnSettings)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    AdProvider provider;
    provider.SetRunLoop(&loop);
    std::vector<std::string> messages;
    // The load as a whole reports failure because of its last three entries, yet the three good
    // ones before them take effect, as the answers below show.
    EXPECT_FALSE(provider.GetConfig().LoadFromText("vungle.fill = no\nadmob.delay = 3\nadcolony.length = 12\n"
                                                   "nowhere.fill = no\nvungle.colour = red\nflurry.delay = -2\n",
                                                   "ads", &messages));
    EXPECT_EQ(messages, (std::vector<std::string>{"ads:4: unknown key \"nowhere.fill\"", "ads:5: unknown key \"vungle.colour\"",
                                                  "ads:6: flurry.delay must be a number of seconds from 0 to 3600"}));
    std::vector<std::string> answers;
    // The returned callback runs later, from the loop, when this lambda's parameter is gone, so it
    // copies the name pointer and holds only the answers by reference.
    const auto answer = [&](const char* name) {
        return [&answers, name](bool filled, const std::string&) { answers.push_back(name + std::string(filled ? "" : " empty")); };
    };
    provider.Request(AdProvider::kRewardedVideo, answer("vungle"), "vungle");
    provider.Request(AdProvider::kRewardedVideo, answer("adcolony"), "adcolony");
    provider.Request(AdProvider::kInterstitial, answer("admob"), "admob");
    provider.Request(AdProvider::kInterstitial, answer("kind"));
    // The admob request was made before the one without a network but waits 3 seconds, so it is
    // still missing here. The request without a network follows the interstitial's own settings.
    loop.RunUntil(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"vungle empty", "adcolony", "kind"}));
    loop.RunUntil(3.1);
    EXPECT_EQ(answers.back(), "admob");
    double length = 0;
    // Started at 3.1, this video ends 12 seconds later at 15.1, within the run to 20. The next
    // names no network, starts at 20 and ends at 50 with the default length of 30.
    ASSERT_TRUE(provider.PlayVideo([&](double, double seconds) { length = seconds; }, "adcolony"));
    loop.RunUntil(20);
    EXPECT_EQ(length, 12);
    ASSERT_TRUE(provider.PlayVideo([&](double, double seconds) { length = seconds; }));
    loop.RunUntil(60);
    EXPECT_EQ(length, 30);
}

// A video runs for the seconds watched, the whole of it at most; a tap on its close control or the back key closes
// it sooner, a tap anywhere else only lands on it, and the finger that closed it stays the video's until it lifts.
// One video plays at a time.
TEST(AdProviderTest, VideosEndWhenWatchedOrClosed)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    AdProvider provider;
    provider.SetRunLoop(&loop);
    provider.GetConfig().videoLength = 10;
    // Longer than the video itself, so the time reported must be cut to the length: 10, not 30.
    provider.GetConfig().videoWatchedSeconds = 30;
    std::vector<double> watched;
    const auto record = [&](double seconds, double length) {
        EXPECT_EQ(length, 10);
        watched.push_back(seconds);
    };
    ASSERT_TRUE(provider.PlayVideo(record));
    // The refused call must not report either: one entry is recorded when the first video ends.
    EXPECT_FALSE(provider.PlayVideo(record));
    loop.RunUntil(9.9);
    EXPECT_TRUE(watched.empty());
    loop.RunUntil(10.1);
    EXPECT_EQ(watched, std::vector<double>{10});

    ASSERT_TRUE(provider.PlayVideo(record));
    // The second video started at 10.1, so 3 seconds have played. The check allows a tiny error
    // because 13.1 - 10.1 is not exact in binary floating point.
    loop.RunUntil(13.1);
    HostInputEvent key;
    key.type = HostInputEventType::kKeyUp;
    key.keyCode = 27;
    // The result arrives inside this call, with no further run of the loop. Sent again, the same
    // key is not taken, as no video is left to close.
    EXPECT_TRUE(provider.HandleInputWhileShowing(key));
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_NEAR(watched[1], 3.0, 1e-9);
    EXPECT_FALSE(provider.HandleInputWhileShowing(key));

    HostDeviceProfile profile;
    profile.screenWidth = 375;
    profile.screenHeight = 667;
    // The main screen is shared by the whole process, and the close control is placed from its
    // width, so the size is set before the control is asked for.
    HostScreenList::Shared().SetMainFromProfile(profile);
    ASSERT_TRUE(provider.PlayVideo(record));
    loop.RunUntil(16.1);
    double played = 0, length = 0;
    ASSERT_TRUE(provider.GetVideoProgress(played, length));
    EXPECT_NEAR(played, 3.0, 1e-9);
    EXPECT_EQ(length, 10);
    HostInputEvent touch;
    touch.type = HostInputEventType::kTouch;
    touch.touchId = 2;
    touch.phase = kHostTouchBegan;
    // About the middle of the 375 x 667 screen, away from the close control: both the touch and
    // its lift are taken, but the video plays on.
    touch.x = 187;
    touch.y = 333;
    EXPECT_TRUE(provider.HandleInputWhileShowing(touch));
    EXPECT_TRUE(provider.IsVideoPlaying());
    touch.phase = kHostTouchEnded;
    EXPECT_TRUE(provider.HandleInputWhileShowing(touch));
    const HostRect close = provider.GetVideoCloseControl();
    EXPECT_EQ(close.origin.x + close.size.width + AdProvider::kVideoCloseInset, 375);
    // A new finger lands on the centre of the control, and the video closes as the touch begins,
    // without waiting for the lift.
    touch.touchId = 3;
    touch.phase = kHostTouchBegan;
    touch.x = close.origin.x + close.size.width / 2;
    touch.y = close.origin.y + close.size.height / 2;
    EXPECT_TRUE(provider.HandleInputWhileShowing(touch));
    EXPECT_FALSE(provider.IsVideoPlaying());
    EXPECT_FALSE(provider.GetVideoProgress(played, length));
    // The video is over, but finger 3 is still down, so its move and its lift are taken. The lift
    // ends that hold, and a second one is refused.
    touch.phase = kHostTouchMoved;
    EXPECT_TRUE(provider.HandleInputWhileShowing(touch));
    touch.phase = kHostTouchEnded;
    EXPECT_TRUE(provider.HandleInputWhileShowing(touch));
    EXPECT_FALSE(provider.HandleInputWhileShowing(touch));
    EXPECT_EQ(watched.size(), 3u);
}
} // namespace
