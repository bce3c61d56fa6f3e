#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreen.h"

#include "Tests/Classes/ShellTestSupport.h"

#include <gtest/gtest.h>

// Platform orientations outside 1..4 must fall back to portrait with its bit, and the numbers keep their
// meaning (platform 3, landscape right, is the engine's landscape left).
TEST(OrientationTest, ConvertToEngineOrientation)
{
    struct Case
    {
        int platform, engine, bit;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {5, 1, 1}, {-3, 1, 1}};
    for (const Case& c : cases)
    {
        int bit = 0;
        EXPECT_EQ(ConvertToEngineOrientation(c.platform, &bit), c.engine) << c.platform;
        EXPECT_EQ(bit, c.bit) << c.platform;
    }
}

// A quarter turn must swap the view's bounds and undo the previous transform first; a half turn keeps them.
TEST(OrientationTest, OrientViewSwapsBoundsOnQuarterTurns)
{
    ShellFixture shell;
    HostViewController controller;
    HostView view(MakeHostRect(0, 0, 30, 50));
    OrientView(&controller, &view, landscapeLeft);
    EXPECT_FLOAT_EQ(view.GetBounds().size.width, 50);
    EXPECT_FLOAT_EQ(view.GetBounds().size.height, 30);
    EXPECT_NEAR(view.GetTransform().b, 1.0f, 1e-6);
    OrientView(&controller, &view, portraitUpsideDown);
    EXPECT_FLOAT_EQ(view.GetBounds().size.width, 30);
    EXPECT_FLOAT_EQ(view.GetBounds().size.height, 50);
    HostAffineTransform t = OrientationChangeTransform(landscapeLeft, landscapeRight);
    EXPECT_NEAR(t.a, -1.0f, 1e-6);
    EXPECT_TRUE(OrientationRotationTransform(portrait).IsIdentity());
}

// The launch image is chosen by idiom, screen size, scale, system version and orientation; a wrong suffix
// shows the wrong picture (or none) while the game loads.
TEST(SplashScreenTest, LaunchImageNames)
{
    SplashFlags rotatingPortrait;
    rotatingPortrait.rotating = rotatingPortrait.portrait = rotatingPortrait.landscapeLeft = true;
    SplashFlags landscapeOnly;
    landscapeOnly.rotating = landscapeOnly.landscapeLeft = landscapeOnly.landscapeRight = true;
    struct Case
    {
        bool tablet;
        float w, h, scale;
        bool ios7;
        std::string suffix;
        const char* expected;
    } cases[] = {
        {false, 320, 568, 2, true, "", "LaunchImage-700-568h@2x"},
        {false, 320, 568, 2, false, "", "LaunchImage-568h@2x"},
        {false, 414, 736, 3, true, SplashOrientationSuffix(rotatingPortrait, portrait), "LaunchImage-800-Portrait-736h@3x"},
        {false, 375, 667, 3, true, "", "LaunchImage-800-667h@2x"},
        {false, 320, 480, 1, false, "", "LaunchImage"},
        {true, 1024, 768, 1, false, SplashOrientationSuffix(landscapeOnly, landscapeLeft), "LaunchImage-Landscape~ipad"},
        {true, 768, 1024, 2, true, SplashOrientationSuffix(landscapeOnly, portrait), "LaunchImage-700-Landscape@2x~ipad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchImageName(c.tablet, c.w, c.h, c.scale, c.ios7, c.suffix), c.expected);
    SplashFlags fixed;
    fixed.portrait = true;
    EXPECT_EQ(SplashOrientationSuffix(fixed, landscapeLeft), "") << "a splash that does not rotate has no suffix";
}

// A phone application that supports portrait and landscape keeps its splash in portrait; the splash reads
// the information dictionary, and a negative indicator style shows no indicator.
TEST(SplashScreenTest, PhoneSplashStaysPortrait)
{
    ShellFixture shell(320, 568, 2);
    HostBundle::Main().GetInfo().Set("UISupportedInterfaceOrientations",
                                     "UIInterfaceOrientationPortrait, UIInterfaceOrientationLandscapeLeft");
    HostWindow window(HostScreenList::Shared().GetMain());
    ShowSplashScreen(&window);
    ASSERT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_FALSE(GetSplashFlags().rotating);
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 2u);
    EXPECT_EQ(SplashScreen::Instance()->imageName(), "LaunchImage-700-568h@2x");
    EXPECT_EQ(window.GetRootViewController(), SplashScreenController::Instance());
    ShowActivityIndicator(SplashScreen::Instance(), -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    ShowActivityIndicator(SplashScreen::Instance(), 2);
    ASSERT_NE(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(ActivityIndicator::Instance()->isAnimating());
    HideActivityIndicator();
    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(window.GetRootViewController(), nullptr);
    HideSplashScreen();
}
