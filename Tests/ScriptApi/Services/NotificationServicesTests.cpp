#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostPushService.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Misc/NotificationBindings.h"
#include "Runtime/Misc/Notifications.h"
#include "ScriptApi/Services/NotificationServices.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace OE = OrrinEngine;
using ScriptRuntime::Str;

namespace NotificationServicesTestsLocal
{
// Forwards the registration outcome the way the shell's application controller does.
class ForwardingDelegate : public HostApplicationDelegate
{
public:
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override { SetDeviceToken(&token); }
    void DidFailToRegisterForRemoteNotifications(const std::string& error) override
    {
        SetRemoteRegistrationError(error);
    }
};

// The script classes over the bindings, with an application object that keeps what gets scheduled.
class NotificationServicesTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        RegisterNotificationBindings();
        GetNotificationStore() = NotificationStore();
        m_Application.SetDelegate(&m_Delegate);
    }
    void TearDown() override
    {
        GetNotificationStore() = NotificationStore();
        BindingTest::TearDown();
    }

    const std::vector<HostLocalNotification>& Scheduled() const
    {
        return m_Application.GetScheduledLocalNotifications();
    }

    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    HostNotificationCenter m_Center;
    HostApplication m_Application{m_Loop, m_Center};
    ForwardingDelegate m_Delegate;
};

double UnixSecondsToReference(double unixSeconds)
{
    return unixSeconds - 978307200.0;
}
}

using NotificationServicesTestsLocal::NotificationServicesTest;

// The fire date reaches the platform as seconds after 2001-01-01 UTC: a wrong reference date, a lost fraction or
// a local time not converted to UTC would all show here.
TEST_F(NotificationServicesTest, FireDateIsSecondsAfterTheReferenceDate)
{
    using System::DateTime;
    using System::DateTimeKind;
    std::tm local{};
    local.tm_year = 2010 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 1;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const double localNoon = NotificationServicesTestsLocal::UnixSecondsToReference(double(std::mktime(&local)));
    struct Case
    {
        DateTime date;
        double seconds;
    };
    const Case cases[] = {
        {DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0.0},
        {DateTime(2001, 1, 1, 0, 0, 1, 500, DateTimeKind::Utc), 1.5},
        {DateTime(2000, 12, 31, 23, 59, 59, DateTimeKind::Utc), -1.0},
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), -978307200.0},
        {DateTime(2026, 12, 17, 12, 0, 0, DateTimeKind::Utc), 819201600.0},
        {DateTime(2010, 6, 1, 12, 0, 0, DateTimeKind::Local), localNoon},
    };
    for (const Case& c : cases)
    {
        auto* notification = ScriptRuntime::New<OE::LocalNotification>();
        notification->set_fireDate(c.date);
        OE::NotificationServices::ScheduleLocalNotification(notification);
        ASSERT_TRUE(Scheduled().back().fireDate.has_value());
        EXPECT_DOUBLE_EQ(*Scheduled().back().fireDate, c.seconds) << c.date.get_Ticks();
    }
    EXPECT_EQ(OE::LocalNotification::m_NSReferenceDateTicks,
              DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc).get_Ticks());
}

// Scheduling copies the builder's current values: texts set, then cleared by null, and a later change does not
// reach a notification already scheduled.
TEST_F(NotificationServicesTest, ScheduleCopiesTheTextsAsTheyStand)
{
    auto* notification = ScriptRuntime::New<OE::LocalNotification>();
    notification->set_alertBody(Str("Come back"));
    notification->set_alertAction(Str("Play"));
    OE::NotificationServices::ScheduleLocalNotification(notification);
    notification->set_alertBody(nullptr);
    notification->set_alertAction(Str(""));
    OE::NotificationServices::ScheduleLocalNotification(notification);

    ASSERT_EQ(Scheduled().size(), 2u);
    EXPECT_EQ(Scheduled()[0].alertBody, std::optional<std::string>("Come back"));
    EXPECT_EQ(Scheduled()[0].alertAction, std::optional<std::string>("Play"));
    EXPECT_FALSE(Scheduled()[1].alertBody.has_value());
    EXPECT_EQ(Scheduled()[1].alertAction, std::optional<std::string>(""));
    EXPECT_FALSE(Scheduled()[1].fireDate.has_value());
}

// A null notification raises with the runtime's null message; a destroyed one ignores setters and scheduling,
// and destroying twice is harmless (the finaliser runs after an explicit Destroy).
TEST_F(NotificationServicesTest, NullAndDestroyedNotifications)
{
    EXPECT_EQ(RaisedClass([] { OE::NotificationServices::ScheduleLocalNotification(nullptr); }),
              "System.NullReferenceException");
    EXPECT_EQ(RaisedMessage([] { OE::NotificationServices::ScheduleLocalNotification(nullptr); }), "(null)");

    auto* notification = ScriptRuntime::New<OE::LocalNotification>();
    EXPECT_NE(notification->m_Ptr, nullptr);
    notification->Destroy();
    EXPECT_EQ(notification->m_Ptr, nullptr);
    notification->set_alertBody(Str("ignored"));
    notification->set_fireDate(System::DateTime(2020, 1, 1, 0, 0, 0, System::DateTimeKind::Utc));
    OE::NotificationServices::ScheduleLocalNotification(notification);
    notification->FinalizeOverride();
    EXPECT_TRUE(Scheduled().empty());
}

// A registration asks for the types and drops the token delivered before; the script sees no token until the
// push service's answer comes on the loop's next turn, then its 32 bytes. Without an application object nobody
// can answer: the registration fails with the host's text.
TEST_F(NotificationServicesTest, RemoteRegistrationDeliversATokenLater)
{
    EXPECT_EQ(OE::NotificationServices::get_deviceToken(), nullptr);
    std::vector<uint8_t> token = {0xde, 0xad, 0xbe, 0xef};
    SetDeviceToken(&token);
    ScriptRuntime::ArrayOf<uint8_t>* delivered = OE::NotificationServices::get_deviceToken();
    ASSERT_NE(delivered, nullptr);
    ASSERT_EQ(delivered->get_Length(), 4);
    EXPECT_EQ((*delivered)[3], 0xef);

    OE::NotificationServices::RegisterForRemoteNotificationTypes(
        OE::RemoteNotificationType(int32_t(OE::RemoteNotificationType::Badge) |
                                   int32_t(OE::RemoteNotificationType::Alert)));
    EXPECT_EQ(OE::NotificationServices::get_deviceToken(), nullptr);
    EXPECT_EQ(m_Application.GetRegisteredNotificationTypes(), 5);
    m_Loop.RunOneTurn();
    delivered = OE::NotificationServices::get_deviceToken();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->get_Length(), int32_t(HostPushService::kTokenSize));
    EXPECT_TRUE(GetNotificationStore().registrationError.empty());

    // The same types again are no change; other types replace the registered ones, with the warning.
    LogCapture log;
    RegisterForRemoteNotificationTypes(5);
    EXPECT_EQ(log.Count("were requested with different notification types"), 0);
    RegisterForRemoteNotificationTypes(7);
    EXPECT_EQ(log.Count("Warning: NotificationServices.RegisterForLocalNotificationTypes() and "
                        "NotificationServices.RegisterForRemoteNotificationTypes() were requested with different "
                        "notification types."),
              1);
    EXPECT_EQ(m_Application.GetRegisteredNotificationTypes(), 7);
}

TEST(NotificationServicesNoApplicationTest, RegistrationFailsWithoutAnApplication)
{
    GetNotificationStore() = NotificationStore();
    RegisterForRemoteNotificationTypes(7);
    EXPECT_EQ(GetDeviceTokenLength(), 0u);
    EXPECT_EQ(GetNotificationStore().registrationError, HostApplication::kNoPushServiceError);
    GetNotificationStore() = NotificationStore();
}
