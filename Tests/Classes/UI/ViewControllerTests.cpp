#include "Classes/UI/MainViewControllerListener.h"
#include "Classes/UI/OrrinViewController.h"

#include "Tests/Classes/ShellTestSupport.h"

#include <gtest/gtest.h>

// The attached autorotation answer follows the engine's request: with auto-rotation, the orientations the
// screen manager enables; with a fixed request, that one; fixed-orientation classes keep their own mask.
TEST(ViewControllerTest, AttachedOrientationAnswers)
{
    ShellFixture shell;
    AddViewControllerMethods(OrrinDefaultViewController::ClassMethods());
    OrrinDefaultViewController controller;
    shell.engine.SetRequestedOrientation(5);
    shell.engine.SetAutorotationFlags(1 | 4);
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 2u | 8u);
    shell.engine.SetRequestedOrientation(4);
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 16u);
    shell.engine.SetRequestedOrientation(9);
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 2u);
    EXPECT_TRUE(controller.ShouldAutorotate());
    EXPECT_EQ(controller.ShouldAutorotateToInterfaceOrientation(), nullptr) << "not attached from system 6.0 on";
    OrrinLandscapeRightOnlyViewController fixed;
    AddViewControllerMethods(OrrinLandscapeRightOnlyViewController::ClassMethods());
    EXPECT_EQ(fixed.SupportedInterfaceOrientations(), 16u);
}

// The status bar is hidden when the information dictionary does not say otherwise; the style is light only
// for the two black styles.
TEST(ViewControllerTest, StatusBarAnswers)
{
    ShellFixture shell;
    OrrinDefaultViewController controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 0);
    ResetStatusBarAnswers();
    HostBundle::Main().GetInfo().Set("UIStatusBarHidden", "false");
    HostBundle::Main().GetInfo().Set("UIStatusBarStyle", "UIStatusBarStyleBlackTranslucent");
    EXPECT_FALSE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 1);
    ResetStatusBarAnswers();

    // A value of another type keeps the default and says so, where it was taken silently.
    HostBundle::Main().GetInfo().Set("UIStatusBarHidden", "maybe");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "grum: information key 'UIStatusBarHidden' = 'maybe' is not a boolean (true/false, yes/no, 1/0); using "
              "true\n");
    ResetStatusBarAnswers();
}

namespace
{
class DidAppearOnly : public MainViewControllerListener
{
public:
    int heard = 0;
    bool AnswersMainView(Operation op) const override { return op == kViewDidAppear; }
    void viewDidAppear(const HostNotification&) override { ++heard; }
};
} // namespace

// Each appearance change posts exactly one notification after the inherited handling, and a listener that
// answers only one of them is subscribed to that one alone.
TEST(ViewControllerTest, AppearanceNotifications)
{
    ShellFixture shell;
    DidAppearOnly listener;
    RegisterMainViewListener(&listener);
    HostNotificationCenter& center = HostNotificationCenter::Default();
    EXPECT_TRUE(center.IsObserving(&listener, kOrrinMainViewDidAppear));
    EXPECT_FALSE(center.IsObserving(&listener, kOrrinMainViewWillAppear));
    OrrinDefaultViewController controller;
    HostView view;
    controller.SetView(&view);
    HostWindow window(HostScreenList::Shared().GetMain());
    window.MakeKeyAndVisible();
    window.SetRootViewController(&controller);
    EXPECT_EQ(listener.heard, 1);
    window.SetRootViewController(nullptr);
    EXPECT_EQ(listener.heard, 1);
    UnregisterMainViewListener(&listener);
    EXPECT_FALSE(center.IsObserving(&listener, kOrrinMainViewDidAppear));
}
