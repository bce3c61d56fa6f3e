#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostGeometry.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class LoggingController : public HostViewController
{
public:
    explicit LoggingController(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
    void ViewWillAppear(bool) override { m_Log.push_back(m_Name + " will appear"); }
    void ViewDidAppear(bool) override { m_Log.push_back(m_Name + " did appear"); }
    void ViewWillDisappear(bool) override { m_Log.push_back(m_Name + " will disappear"); }
    void ViewDidDisappear(bool) override { m_Log.push_back(m_Name + " did disappear"); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

class LayoutView : public HostView
{
public:
    using HostView::HostView;
    int layouts = 0;

protected:
    void LayoutSubviews() override { ++layouts; }
};
} // namespace

// Appearance callbacks come only while the window is visible, in will/did pairs around the swap of the root
// view, and a root's view fills the window.
TEST(HostWindowTest, RootControllersAppearAndDisappearInPairs)
{
    HostScreen screen;
    screen.bounds = MakeHostRect(0, 0, 375, 667);
    HostWindow window(&screen);
    std::vector<std::string> log;
    LoggingController splash(log, "splash"), game(log, "game");
    HostView splashView, gameView;
    splash.SetView(&splashView);
    game.SetView(&gameView);

    window.SetRootViewController(&splash);
    EXPECT_TRUE(log.empty());
    window.MakeKeyAndVisible();
    EXPECT_TRUE(window.IsKeyWindow());
    window.SetRootViewController(&game);
    EXPECT_EQ(log, (std::vector<std::string>{"splash will appear", "splash did appear", "splash will disappear",
                                             "splash did disappear", "game will appear", "game did appear"}));
    EXPECT_EQ(splashView.GetSuperview(), nullptr);
    EXPECT_EQ(gameView.GetSuperview(), &window);
    EXPECT_EQ(gameView.GetFrame().size.width, 375);
    EXPECT_EQ(gameView.GetWindow(), &window);
}

// Autoresizing shares a size change among the flexible parts; layout runs once per change and reaches the
// subviews; a view cannot be added inside itself.
TEST(HostWindowTest, SubviewsFollowTheirAutoresizingMasks)
{
    LayoutView parent(MakeHostRect(0, 0, 100, 100));
    LayoutView filling(MakeHostRect(0, 0, 100, 100)), pinned(MakeHostRect(10, 10, 20, 20)),
        centred(MakeHostRect(40, 40, 20, 20));
    filling.SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    centred.SetAutoresizingMask(kHostAutoresizeFlexibleLeftMargin | kHostAutoresizeFlexibleRightMargin);
    parent.AddSubview(&filling);
    parent.AddSubview(&pinned);
    parent.AddSubview(&centred);
    parent.LayoutIfNeeded();
    EXPECT_EQ(filling.layouts, 1);

    parent.SetFrame(MakeHostRect(0, 0, 200, 50));
    EXPECT_EQ(filling.GetFrame().size.width, 200);
    EXPECT_EQ(filling.GetFrame().size.height, 50);
    EXPECT_EQ(pinned.GetFrame().origin.x, 10);
    EXPECT_EQ(centred.GetFrame().origin.x, 90);
    EXPECT_EQ(centred.GetFrame().size.width, 20);
    parent.LayoutIfNeeded();
    parent.LayoutIfNeeded();
    EXPECT_EQ(filling.layouts, 2);
    EXPECT_EQ(pinned.layouts, 1);

    filling.AddSubview(&parent);
    EXPECT_EQ(parent.GetSuperview(), nullptr);
}

// Hit testing picks the topmost visible, interactive view under the point; a touch whose view left the
// window (or was destroyed) is not delivered to it.
TEST(HostWindowTest, HitTestsAndForgetsViewsThatLeft)
{
    HostScreen screen;
    screen.bounds = MakeHostRect(0, 0, 100, 100);
    HostWindow window(&screen);
    HostView back(MakeHostRect(0, 0, 100, 100)), front(MakeHostRect(50, 50, 50, 50)),
        inner(MakeHostRect(10, 10, 10, 10));
    window.AddSubview(&back);
    window.AddSubview(&front);
    front.AddSubview(&inner);
    EXPECT_EQ(window.HitTest({65, 65}), nullptr); // windows start hidden
    window.MakeKeyAndVisible();
    EXPECT_EQ(window.HitTest({65, 65}), &inner);
    EXPECT_EQ(window.HitTest({55, 55}), &front);
    EXPECT_EQ(window.HitTest({10, 10}), &back);
    front.SetUserInteractionEnabled(false);
    EXPECT_EQ(window.HitTest({65, 65}), &back);
    front.SetUserInteractionEnabled(true);
    front.SetHidden(true);
    EXPECT_EQ(window.HitTest({65, 65}), &back);
    EXPECT_EQ(window.HitTest({150, 10}), nullptr);
    EXPECT_EQ(inner.ConvertFromWindow({65, 62}).x, 5);

    auto temporary = std::make_unique<HostView>(MakeHostRect(0, 0, 10, 10));
    window.AddSubview(temporary.get());
    HostTouch touch;
    touch.id = 7;
    touch.location = {1, 1};
    window.DispatchTouch(touch, {touch});
    EXPECT_EQ(window.GetTouchView(7), temporary.get());
    temporary.reset();
    touch.phase = kHostTouchEnded;
    window.DispatchTouch(touch, {touch}); // must not reach the destroyed view
    EXPECT_EQ(window.GetTouchView(7), nullptr);
}

// The rotation transforms of the orientation code: quarter turns are exact, concatenation applies the first
// transform first, and the inverse undoes it.
TEST(HostWindowTest, AffineTransformsRotateConcatAndInvert)
{
    const float half = float(M_PI / 2);
    HostAffineTransform quarter = HostAffineTransform::Rotation(half);
    EXPECT_EQ(quarter.a, 0);
    EXPECT_EQ(quarter.b, 1);
    EXPECT_EQ(quarter.c, -1);
    HostPoint p = quarter.Apply({2, 0});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 2);
    HostAffineTransform move;
    move.tx = 5;
    HostPoint moved = HostAffineTransform::Concat(quarter, move).Apply({1, 0});
    EXPECT_EQ(moved.x, 5);
    EXPECT_EQ(moved.y, 1);
    EXPECT_TRUE(HostAffineTransform::Concat(quarter, quarter.Inverted()).IsIdentity());
    HostAffineTransform singular;
    singular.a = singular.d = 0;
    EXPECT_TRUE(singular.Inverted().IsIdentity());
}

// The main screen comes from the device profile; other screens connect and disconnect with notifications
// whose sender is the screen, still readable while its disconnect is being delivered.
TEST(HostWindowTest, ScreensComeFromTheProfileAndConnectLater)
{
    HostNotificationCenter center;
    HostScreenList screens(center);
    HostDeviceProfile profile;
    profile.screenWidth = 414;
    profile.screenHeight = 736;
    profile.scale = 3;
    profile.nativeScale = 2.608f;
    HostScreen& main = screens.SetMainFromProfile(profile);
    EXPECT_EQ(main.bounds.size.width, 414);
    EXPECT_FLOAT_EQ(main.currentMode.size.height, 736 * 2.608f);
    EXPECT_EQ(screens.GetMain(), &main);

    std::vector<std::string> log;
    center.AddObserver(&log, HostScreenList::kScreenDidConnect, nullptr, [&](const HostNotification& n) {
        log.push_back("connect " + static_cast<const HostScreen*>(n.sender)->name);
    });
    center.AddObserver(&log, HostScreenList::kScreenDidDisconnect, nullptr, [&](const HostNotification& n) {
        log.push_back("disconnect " + static_cast<const HostScreen*>(n.sender)->name);
    });
    HostScreen tv;
    tv.name = "tv";
    tv.bounds = MakeHostRect(0, 0, 1920, 1080);
    HostScreen* external = screens.Connect(tv);
    EXPECT_EQ(screens.GetScreens().size(), 2u);
    EXPECT_FALSE(screens.Disconnect(&main));
    EXPECT_TRUE(screens.Disconnect(external));
    EXPECT_FALSE(screens.Disconnect(external));
    EXPECT_EQ(log, (std::vector<std::string>{"connect tv", "disconnect tv"}));
    EXPECT_EQ(screens.GetScreens().size(), 1u);
}
