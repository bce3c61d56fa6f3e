#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Tests/Classes/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class Recorder : public RenderPluginDelegate
{
public:
    Recorder(std::vector<std::string>& log, const char* name, bool answersFrame) : m_Log(log), m_Name(name), m_Frame(answersFrame) {}
    bool RespondsToSelector(Selector s) const override { return s == kMainDisplayInited || (m_Frame && s == kOnFrameResolved); }
    void onFrameResolved() override { m_Log.push_back(m_Name); }

private:
    std::vector<std::string>& m_Log;
    const char* m_Name;
    bool m_Frame;
};

class UrlOnly : public AppDelegateListener
{
public:
    int urls = 0;
    bool AnswersAppDelegate(AppDelegateOperation op) const override { return op == kOnOpenURL; }
    void onOpenURL(const HostNotification&) override { ++urls; }
};

class BecomesActive : public RenderPluginDelegate
{
public:
    int active = 0;
    bool AnswersLifeCycle(LifeCycleOperation op) const override { return op == kDidBecomeActive; }
    void didBecomeActive(const HostNotification&) override { ++active; }
};
} // namespace

// The array delegate forwards in list order and skips members that do not answer.
TEST(RenderPluginTest, ArrayDelegateForwardsInOrder)
{
    std::vector<std::string> log;
    Recorder first(log, "first", true), silent(log, "silent", false), second(log, "second", true);
    RenderPluginArrayDelegate array;
    array.delegateArray = {&first, &silent, &second};
    array.onFrameResolved();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// A member that is not a render delegate stops the process at the first forwarded call.
TEST(RenderPluginDeathTest, NonDelegateMemberStops)
{
    LifeCycleListener notADelegate;
    RenderPluginArrayDelegate array;
    array.delegateArray = {&notADelegate};
    EXPECT_DEATH(array.onFrameResolved(), "only render delegates can be added to RenderPluginArrayDelegate");
}

// Registration subscribes only what a listener answers: a URL listener hears "kOrrinOnOpenURL" and nothing
// else, and a render delegate joins the life-cycle notifications when its display is ready.
TEST(RenderPluginTest, ListenersSubscribeWhatTheyAnswer)
{
    ShellFixture shell;
    HostNotificationCenter& center = HostNotificationCenter::Default();
    UrlOnly listener;
    AddAppDelegateListener(&listener);
    EXPECT_TRUE(center.IsObserving(&listener, kOrrinOnOpenURL));
    EXPECT_FALSE(center.IsObserving(&listener, HostApplication::kDidBecomeActive));
    EXPECT_FALSE(center.IsObserving(&listener, kOrrinDidReceiveRemoteNotification));
    center.Post(kOrrinOnOpenURL, nullptr);
    EXPECT_EQ(listener.urls, 1);
    center.RemoveObserver(&listener);

    BecomesActive delegate;
    delegate.mainDisplayInited(nullptr);
    center.Post(HostApplication::kDidBecomeActive, nullptr);
    EXPECT_EQ(delegate.active, 1);
    EXPECT_FALSE(center.IsObserving(&delegate, HostApplication::kWillTerminate));
    center.RemoveObserver(&delegate);
}
