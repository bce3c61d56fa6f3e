/*
 * Checks the picture drawn over the game while an ad video plays, first as a pure layout from
 * given numbers, then as the provider hands it out. A frame is a list of coloured rectangles in
 * drawing order, so the tests find a part by its colour and judge what covers what by its place in
 * the list. The close control ties the two together: the layout must draw it exactly where the
 * provider says it is.
 */
#include "Platform/Services/AdVideoView.h"

#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Services/AdProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Gives the first rectangle of that colour, or null if there is none. The pointer leads into the
// frame's own list, so it holds only while that frame lives unchanged.
const AdVideoRect* FindColour(const AdVideoFrame& frame, uint32_t rgba)
{
    const auto found = std::find_if(frame.rects.begin(), frame.rects.end(),
                                    [rgba](const AdVideoRect& r) { return r.rgba == rgba; });
    return found == frame.rects.end() ? nullptr : &*found;
}

// Shared edges count as inside, so the dark screen, as large as the screen itself, passes.
bool Inside(const HostRect& inner, const HostRect& outer)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}
} // namespace

// The view as it plays: the dark screen first (everything else over it), the seconds left rounded up, the bar filled
// by the share played (full for a video of no length), and the close control drawn exactly where the provider takes
// the closing touch, its X inside it. Every rectangle lies on the screen.
TEST(AdVideoViewTest, TheViewFollowsThePlayedShare)
{
    const HostSize screen{375, 667};
    const HostRect close = MakeHostRect(323, 8, 44, 44);
    struct Case
    {
        double played, length;
        const char* left;
        double share;
    } cases[] = {
        {0, 30, "Reward in 30 s", 0}, {2.5, 30, "Reward in 28 s", 2.5 / 30}, {29.5, 30, "Reward in 1 s", 29.5 / 30},
        {30, 30, "Reward in 0 s", 1}, {5, 0, "Reward in 0 s", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.played);
        EXPECT_EQ(AdVideoSecondsLeftText(c.played, c.length), c.left);
        const AdVideoFrame frame = LayOutAdVideo(screen, c.played, c.length, close);
        ASSERT_FALSE(frame.rects.empty());
        EXPECT_TRUE(frame.rects.front() == (AdVideoRect{MakeHostRect(0, 0, 375, 667), AdVideoColors::kScreen}));
        for (const AdVideoRect& r : frame.rects)
            EXPECT_TRUE(Inside(r.rect, MakeHostRect(0, 0, screen.width, screen.height)));
        const AdVideoRect* bar = FindColour(frame, AdVideoColors::kBar);
        ASSERT_NE(bar, nullptr);
        const AdVideoRect* fill = FindColour(frame, AdVideoColors::kBarFill);
        // With nothing played the fill is left out altogether, not drawn with no width.
        if (c.share == 0)
            EXPECT_EQ(fill, nullptr);
        else
        {
            ASSERT_NE(fill, nullptr);
            // The tolerance of one unit leaves room for a width rounded to whole units.
            EXPECT_NEAR(fill->rect.size.width, bar->rect.size.width * c.share, 1.0);
            EXPECT_EQ(fill->rect.origin.x, bar->rect.origin.x);
        }
        const AdVideoRect* control = FindColour(frame, AdVideoColors::kClose);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(*control == (AdVideoRect{close, AdVideoColors::kClose}));
        // Both pointers lead into the same list, so a greater address means drawn later, on top of
        // the control. Text drawn before it is thus not mistaken for the X.
        const auto after = std::find_if(frame.rects.begin(), frame.rects.end(),
                                        [&](const AdVideoRect& r) { return &r > control && r.rgba == AdVideoColors::kText; });
        ASSERT_NE(after, frame.rects.end()) << "no X on the close control";
        EXPECT_TRUE(Inside(after->rect, close));
    }
}

// The provider shows its view only while a video plays, with the close control where it takes the closing touch.
TEST(AdVideoViewTest, TheProviderShowsItsViewWhileAVideoPlays)
{
    HostVirtualClock clock;
    HostRunLoop loop(clock);
    AdProvider provider;
    provider.SetRunLoop(&loop);
    provider.GetConfig().videoLength = 10;
    // Watched to its full length, so the video ends by itself at 10 seconds.
    provider.GetConfig().videoWatchedSeconds = 10;
    HostDeviceProfile profile;
    profile.screenWidth = 320;
    profile.screenHeight = 480;
    HostScreenList::Shared().SetMainFromProfile(profile);
    AdVideoFrame frame;
    EXPECT_FALSE(provider.GetVideoFrame(frame));
    ASSERT_TRUE(provider.PlayVideo([](double, double) {}));
    loop.RunUntil(2.5);
    // At 2.5 of 10 seconds the video is still running, so the frame is filled in; before the start
    // and after the end the call returns false.
    ASSERT_TRUE(provider.GetVideoFrame(frame));
    const AdVideoRect* control = FindColour(frame, AdVideoColors::kClose);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(*control == (AdVideoRect{provider.GetVideoCloseControl(), AdVideoColors::kClose}));
    // The control keeps its inset from the right edge of this narrower screen too, so its place
    // follows the screen's width.
    EXPECT_EQ(control->rect.origin.x + control->rect.size.width + AdProvider::kVideoCloseInset, 320);
    loop.RunUntil(11);
    EXPECT_FALSE(provider.GetVideoFrame(frame));
}
