#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostFrameClock.h"
#include "Platform/Host/HostInputScript.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostPushService.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostSensors.h"
#include "Platform/Host/HostSignals.h"
#include "Platform/Host/HostWindow.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Writes every delegate call and every application notification into one log, so the order of both shows.
class RecordingDelegate : public HostApplicationDelegate
{
public:
    std::vector<std::string> log;
    std::function<void()> onActive;

    bool DidFinishLaunching(const HostLaunchOptions&) override { return Note("launch"), true; }
    void DidBecomeActive() override
    {
        Note("active");
        if (onActive)
            onActive();
    }
    void WillResignActive() override { Note("resign"); }
    void DidEnterBackground() override { Note("background"); }
    void WillEnterForeground() override { Note("foreground"); }
    void WillTerminate() override { Note("terminate"); }
    void DidReceiveMemoryWarning() override { Note("memory"); }
    bool OpenURL(const std::string& url, const std::string* source, const std::string* annotation) override
    {
        Note("url " + url + " " + (source ? *source : "-") + " " + (annotation ? *annotation : "-"));
        return true;
    }
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override
    {
        tokens.push_back(token);
        Note("push token");
    }
    void DidFailToRegisterForRemoteNotifications(const std::string& error) override { Note("push failed: " + error); }
    std::vector<std::vector<uint8_t>> tokens;
    void Note(const std::string& what) { log.push_back(what); }
};

class TouchView : public HostView
{
public:
    using HostView::HostView;
    std::vector<std::string> log;
    using Touches = std::vector<HostTouch>;
    void TouchesBegan(const Touches& t, const Touches& all) override { Note("began", t, all); }
    void TouchesMoved(const Touches& t, const Touches& all) override { Note("moved", t, all); }
    void TouchesEnded(const Touches& t, const Touches& all) override { Note("ended", t, all); }
    void TouchesCancelled(const Touches& t, const Touches& all) override { Note("cancelled", t, all); }
    void Note(const char* what, const std::vector<HostTouch>& t, const std::vector<HostTouch>& all)
    {
        char buf[96];
        snprintf(buf, sizeof buf, "%s %g,%g taps %d of %zu", what, t[0].location.x, t[0].location.y, t[0].tapCount,
                 all.size());
        log.push_back(buf);
    }
};

class HostApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {HostApplication::kDidFinishLaunching, HostApplication::kDidBecomeActive,
                                 HostApplication::kWillResignActive, HostApplication::kDidEnterBackground,
                                 HostApplication::kWillEnterForeground, HostApplication::kWillTerminate,
                                 HostApplication::kDidReceiveMemoryWarning})
            m_Center.AddObserver(this, name, &m_App, [this](const HostNotification& n) {
                m_Delegate.Note("posted " + n.name.substr(std::string("HostApplication").size()));
            });
        m_App.SetDelegate(&m_Delegate);
        m_App.SetSensors(&m_Sensors);
    }
    HostInputEvent Event(HostInputEventType type) const
    {
        HostInputEvent e;
        e.type = type;
        e.time = m_Clock.Now();
        return e;
    }
    HostInputEvent Touch(int id, HostTouchPhase phase, float x, float y) const
    {
        HostInputEvent e = Event(HostInputEventType::kTouch);
        e.touchId = id;
        e.phase = phase;
        e.x = x;
        e.y = y;
        return e;
    }

    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    HostNotificationCenter m_Center;
    HostSensors m_Sensors;
    HostApplication m_App{m_Loop, m_Center};
    RecordingDelegate m_Delegate;
};
} // namespace

// Each change calls the delegate and then posts its notification; changes that skip a state pass through it
// (background while active resigns first, foreground comes back through inactive), repeats do nothing, and
// after termination nothing more is heard.
TEST_F(HostApplicationTest, LifeCycleCallsDelegateThenPostsInOrder)
{
    EXPECT_TRUE(m_App.Launch());
    EXPECT_FALSE(m_App.Launch());
    m_App.BecomeActive();
    m_App.BecomeActive();
    m_App.HandleEvent(Event(HostInputEventType::kEnterBackground));
    m_App.HandleEvent(Event(HostInputEventType::kEnterForeground));
    m_App.HandleEvent(Event(HostInputEventType::kFocusLost));
    m_App.ResignActive();
    m_App.HandleEvent(Event(HostInputEventType::kMemoryWarning));
    m_App.Terminate();
    m_App.Terminate();
    m_App.ReceiveMemoryWarning();
    m_App.BecomeActive();
    const std::vector<std::string> expected = {
        "launch", "posted DidFinishLaunching", "active", "posted DidBecomeActive",
        "resign", "posted WillResignActive", "background", "posted DidEnterBackground",
        "foreground", "posted WillEnterForeground", "active", "posted DidBecomeActive",
        "resign", "posted WillResignActive", "memory", "posted DidReceiveMemoryWarning",
        "terminate", "posted WillTerminate",
    };
    EXPECT_EQ(m_Delegate.log, expected);
    EXPECT_EQ(m_App.GetState(), HostApplication::kTerminated);
}

// A headless run: the start scheduled from the first activation runs on the next turn, frames tick on the
// virtual clock, the script's events arrive in time, and its quit ends the run at exactly its time.
TEST_F(HostApplicationTest, RunDrivesFramesAndScriptUntilQuit)
{
    HostInputScript script = HostParseInputScript("0.5 url \"grum://a\" \"Mail\"\n"
                                                  "0.75 key down escape\n"
                                                  "1 quit\n", "s");
    ASSERT_TRUE(script.Ok());
    HostInputScriptSource source(script.events, [&](const HostInputEvent& e) { m_App.HandleEvent(e); });
    source.AddToRunLoop(m_Loop);
    std::vector<int> keys;
    m_App.SetInputHandler([&](const HostInputEvent& e) { keys.push_back(e.keyCode); });
    HostFrameClock frames([](HostFrameClock&) {});
    m_Delegate.onActive = [&] {
        m_Loop.AddTimer(0, 0, [&] {
            m_Delegate.Note("start");
            frames.AddToRunLoop(m_Loop);
        });
    };

    EXPECT_EQ(m_App.Run(), 0);
    EXPECT_DOUBLE_EQ(m_Clock.Now(), 1.0);
    EXPECT_EQ(frames.GetTickCount(), 59u); // refreshes 1 to 59; the one at exactly 1 s comes after the quit
    EXPECT_EQ(keys, std::vector<int>{27});
    const std::vector<std::string> expected = {
        "launch", "posted DidFinishLaunching", "active", "posted DidBecomeActive", "start",
        "url grum://a Mail -", "terminate", "posted WillTerminate",
    };
    EXPECT_EQ(m_Delegate.log, expected);
}

// SIGTERM only sets a request; the run loop sees it at its next turn and the application terminates
// cleanly. The handlers put back what was there before.
TEST_F(HostApplicationTest, TerminationSignalEndsTheRunAtTheNextTurn)
{
    struct sigaction before;
    sigaction(SIGTERM, nullptr, &before);
    std::string error;
    ASSERT_TRUE(HostInstallTerminationHandlers(&error)) << error;
    HostClearTerminationRequest();
    HostFrameClock frames([](HostFrameClock& c) {
        if (c.GetTickCount() == 5)
            raise(SIGTERM);
    });
    frames.AddToRunLoop(m_Loop);
    EXPECT_EQ(m_App.Run(), 0);
    EXPECT_EQ(frames.GetTickCount(), 5u);
    EXPECT_EQ(HostTerminationSignal(), SIGTERM);
    EXPECT_EQ(m_Delegate.log.back(), "posted WillTerminate");
    HostClearTerminationRequest();
    HostRestoreTerminationHandlers();
    struct sigaction current;
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, before.sa_handler);
}

// A second signal while the first is still pending is not swallowed: the process ends by it.
TEST(HostSignalsDeathTest, SecondSignalEndsTheProcess)
{
    // Other tests of this program start threads; a plain fork would copy them half-way.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HostInstallTerminationHandlers();
            raise(SIGINT);
            if (HostTerminationSignal() != SIGINT)
                _exit(3);
            raise(SIGINT);
            _exit(4);
        },
        testing::KilledBySignal(SIGINT), "");
}

// Touches reach the view they began on with positions, tap counts and the whole set of fingers; losing
// focus cancels the fingers still down, and events that do not fit the fingers are dropped.
TEST_F(HostApplicationTest, RoutesTouchesToTheirViews)
{
    HostScreen screen;
    screen.bounds = MakeHostRect(0, 0, 320, 480);
    HostWindow window(&screen);
    TouchView left(MakeHostRect(0, 0, 160, 480)), right(MakeHostRect(160, 0, 160, 480));
    window.AddSubview(&left);
    window.AddSubview(&right);
    window.MakeKeyAndVisible();
    m_App.Launch();
    m_App.BecomeActive();

    m_App.HandleEvent(Touch(0, kHostTouchBegan, 10, 10));
    m_App.HandleEvent(Touch(1, kHostTouchBegan, 200, 10));
    m_App.HandleEvent(Touch(0, kHostTouchMoved, 170, 10)); // moves over the right view, stays with the left
    m_App.HandleEvent(Touch(0, kHostTouchEnded, 170, 12));
    m_Clock.Advance(0.1);
    m_App.HandleEvent(Touch(0, kHostTouchBegan, 171, 12)); // a second tap near the first
    m_App.HandleEvent(Touch(5, kHostTouchMoved, 1, 1));    // never began: dropped
    m_App.HandleEvent(Event(HostInputEventType::kFocusLost));
    EXPECT_EQ(left.log, (std::vector<std::string>{"began 10,10 taps 1 of 1", "moved 170,10 taps 1 of 2",
                                                  "ended 170,12 taps 1 of 2"}));
    EXPECT_EQ(right.log, (std::vector<std::string>{"began 200,10 taps 1 of 2", "began 171,12 taps 2 of 2",
                                                   "cancelled 200,10 taps 1 of 2", "cancelled 171,12 taps 2 of 2"}));
    EXPECT_EQ(m_App.GetTouchTracker().GetActiveCount(), 0u);
}

// Sensor readings from the input go to the sensors; accelerometer updates push the latest reading on a
// run-loop timer at the asked interval.
TEST_F(HostApplicationTest, FeedsSensorsAndPushesAccelerometerUpdates)
{
    HostInputEvent accel = Event(HostInputEventType::kAcceleration);
    accel.values[0] = 0.5f, accel.values[1] = -1, accel.values[2] = 0.25f;
    m_App.HandleEvent(accel);
    std::vector<std::string> samples;
    ASSERT_TRUE(m_Sensors.StartAccelerometerUpdates(m_Loop, 0.25, [&](const HostVector3& v, double t) {
        char buf[64];
        snprintf(buf, sizeof buf, "%g %g %g @%g", v.x, v.y, v.z, t);
        samples.push_back(buf);
    }));
    EXPECT_FALSE(m_Sensors.StartAccelerometerUpdates(m_Loop, 0, [](const HostVector3&, double) {}));
    EXPECT_TRUE(m_Sensors.IsAccelerometerActive());
    m_Loop.RunUntil(0.6);
    m_Sensors.StopAccelerometerUpdates();
    m_Loop.RunUntil(2);
    EXPECT_EQ(samples, (std::vector<std::string>{"0.5 -1 0.25 @0.25", "0.5 -1 0.25 @0.5"}));

    std::vector<float> latitudes;
    m_Sensors.StartLocationUpdates([&](const HostLocation& l) { latitudes.push_back(l.latitude); });
    HostInputEvent location = Event(HostInputEventType::kLocation);
    location.values[0] = 52.5f;
    m_App.HandleEvent(location);
    EXPECT_EQ(latitudes, std::vector<float>{52.5f});
    EXPECT_TRUE(m_Sensors.HasLocation());
}

// The device turning rotates the key window's interface only to orientations its root controller allows;
// a quarter turn swaps the window's and the root view's sizes.
TEST_F(HostApplicationTest, DeviceRotationTurnsTheInterfaceWhenAllowed)
{
    struct Controller : HostViewController
    {
        unsigned mask = kHostOrientationMaskAll;
        std::vector<std::string> log;
        unsigned SupportedInterfaceOrientations() const override { return mask; }
        void WillRotateToInterfaceOrientation(int o, double) override { log.push_back("will " + std::to_string(o)); }
        void DidRotateFromInterfaceOrientation(int o) override { log.push_back("did from " + std::to_string(o)); }
    } controller;
    HostScreen screen;
    screen.bounds = MakeHostRect(0, 0, 320, 480);
    HostWindow window(&screen);
    HostView root;
    root.SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    controller.SetView(&root);
    window.SetRootViewController(&controller);
    window.MakeKeyAndVisible();
    m_App.BeginGeneratingDeviceOrientationNotifications();
    int posted = 0;
    m_Center.AddObserver(this, HostApplication::kDeviceOrientationDidChange, nullptr,
                         [&](const HostNotification&) { ++posted; });

    HostInputEvent turn = Event(HostInputEventType::kOrientation);
    turn.orientation = kHostOrientationLandscapeLeft;
    m_App.HandleEvent(turn);
    EXPECT_EQ(window.GetInterfaceOrientation(), kHostOrientationLandscapeLeft);
    EXPECT_EQ(controller.GetInterfaceOrientation(), kHostOrientationLandscapeLeft);
    EXPECT_EQ(root.GetFrame().size.width, 480);
    EXPECT_EQ(root.GetFrame().size.height, 320);

    controller.mask = HostOrientationMask(kHostOrientationLandscapeLeft);
    turn.orientation = kHostOrientationPortrait;
    m_App.HandleEvent(turn);
    EXPECT_EQ(window.GetInterfaceOrientation(), kHostOrientationLandscapeLeft);
    EXPECT_EQ(m_App.GetDeviceOrientation(), kHostOrientationPortrait);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"will 4", "did from 1"}));
    EXPECT_EQ(posted, 2);
}

// Incoming URLs reach the delegate with their source; outgoing ones are asked of the opener and remembered.
TEST_F(HostApplicationTest, HandlesUrls)
{
    EXPECT_FALSE(m_App.ReceiveURL("grum://early", nullptr, nullptr)); // not launched yet
    m_App.Launch();
    std::string annotation = "note";
    EXPECT_TRUE(m_App.ReceiveURL("grum://x", nullptr, &annotation));
    EXPECT_FALSE(m_App.OpenExternalURL("https://example.invalid/"));
    m_App.SetURLOpener([](const std::string& url) { return url.rfind("grum:", 0) == 0; });
    EXPECT_TRUE(m_App.OpenExternalURL("grum://store"));
    EXPECT_EQ(m_App.GetOpenedURLs(), (std::vector<std::string>{"https://example.invalid/", "grum://store"}));
    EXPECT_EQ(m_Delegate.log[2], "url grum://x - note");
}

// A push registration is answered with a device token on the loop's next turn, never from inside the call (the
// engine clears its old token after asking); every registration on one device gets the same token, another
// device another; an answer still due when the application goes away reaches nobody.
TEST_F(HostApplicationTest, PushRegistrationDeliversADeviceToken)
{
    m_App.Launch();
    const size_t before = m_Delegate.log.size();
    m_App.RegisterForRemoteNotifications();
    EXPECT_EQ(m_Delegate.log.size(), before);
    m_Loop.RunOneTurn();
    ASSERT_EQ(m_Delegate.tokens.size(), 1u);
    EXPECT_EQ(m_Delegate.tokens[0].size(), HostPushService::kTokenSize);
    EXPECT_EQ(m_Delegate.log.back(), "push token");

    m_App.RegisterForRemoteNotifications();
    m_Loop.RunOneTurn();
    HostDeviceProfile& profile = HostCurrentDeviceProfile();
    const std::string vendor = profile.vendorIdentifier;
    profile.vendorIdentifier = "0E1D2C3B-4A59-6877-8695-A4B3C2D1E0F9";
    m_App.RegisterForRemoteNotifications();
    m_Loop.RunOneTurn();
    profile.vendorIdentifier = vendor;
    ASSERT_EQ(m_Delegate.tokens.size(), 3u);
    EXPECT_EQ(m_Delegate.tokens[1], m_Delegate.tokens[0]);
    EXPECT_NE(m_Delegate.tokens[2], m_Delegate.tokens[0]);

    {
        HostApplication gone(m_Loop, m_Center);
        gone.SetDelegate(&m_Delegate);
        gone.Launch();
        gone.RegisterForRemoteNotifications();
    }
    m_Loop.RunOneTurn();
    EXPECT_EQ(m_Delegate.tokens.size(), 3u);
}

// Scheduled notifications fire on the run loop's clock at their dates, in date order whatever the order they
// were scheduled in: an active application receives each at once, with every key back as it was; one that is
// not active shows it and receives it when it next becomes active; after termination none fires.
TEST_F(HostApplicationTest, LocalNotificationsFireAtTheirDates)
{
    std::vector<std::string> received, shown;
    struct Receiver : RecordingDelegate
    {
        std::vector<std::string>* received = nullptr;
        void DidReceiveLocalNotification(const HostUserInfo& info) override
        {
            const HostLocalNotification n = HostLocalNotification::FromUserInfo(info);
            received->push_back(n.alertBody.value_or("-") + "@" + std::to_string(int(n.fireDate.value_or(-1))));
        }
    } receiver;
    receiver.received = &received;
    m_App.SetDelegate(&receiver);
    m_App.SetDateSource([this] { return 5000.0 + m_Clock.Now(); });
    m_App.SetNotificationPresenter([&](const HostLocalNotification& n) { shown.push_back(*n.alertBody); });
    m_App.Launch();
    m_App.BecomeActive();
    auto notification = [](std::optional<double> date, const char* body) {
        HostLocalNotification n;
        n.fireDate = date;
        n.alertBody = body;
        return n;
    };
    m_App.ScheduleLocalNotification(notification(5010, "later"));
    m_App.ScheduleLocalNotification(notification(5002, "soon"));
    m_App.ScheduleLocalNotification(notification(4000, "past"));
    m_App.ScheduleLocalNotification(notification(std::nullopt, "undated"));
    EXPECT_EQ(m_App.GetScheduledLocalNotifications().size(), 4u);
    m_Loop.RunUntil(1.9);
    EXPECT_EQ(received, (std::vector<std::string>{"past@4000", "undated@-1"}));
    m_Loop.RunUntil(2.1);
    EXPECT_EQ(received.back(), "soon@5002");
    ASSERT_EQ(m_App.GetScheduledLocalNotifications().size(), 1u);
    EXPECT_EQ(m_App.GetScheduledLocalNotifications()[0].alertBody, std::optional<std::string>("later"));

    m_App.EnterBackground();
    m_Loop.RunUntil(11);
    EXPECT_EQ(shown, (std::vector<std::string>{"later"}));
    EXPECT_EQ(received.size(), 3u) << "not received while in the background";
    m_App.BecomeActive();
    EXPECT_EQ(received.back(), "later@5010");
    EXPECT_TRUE(shown.size() == 1 && m_App.GetScheduledLocalNotifications().empty());

    m_App.ScheduleLocalNotification(notification(5020, "after"));
    m_App.Terminate();
    m_Loop.RunUntil(30);
    EXPECT_EQ(received.size(), 4u);
    m_App.SetDelegate(&m_Delegate);
}
