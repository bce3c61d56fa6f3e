/*
 * Schedules a notification through the game's helper and reads back what the host application
 * recorded. The fixture wires a clock, run loop, notification centre and application together and
 * registers the internal calls before each test. UTC is read before and after the call, so the
 * fire date can be bounded without knowing the exact moment it was counted from.
 */
#include "Game/Shared/Extensions/ZERudid.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostClock.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Player/EngineModules.h"
#include "Tests/ScriptApi/ScriptApiTest.h"

namespace UtilityNotificationTestsLocal
{
class UtilityNotificationTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        RegisterAllInternalCalls();
    }

    // Declaration order matters: the loop is built on the clock, and the application on the loop
    // and the centre.
    HostVirtualClock m_Clock;
    HostRunLoop m_Loop{m_Clock};
    HostNotificationCenter m_Center;
    HostApplication m_Application{m_Loop, m_Center};
};

double SecondsAfterReferenceDate(System::DateTime utc)
{
    // Subtracting whole 100 ns ticks before converting keeps precision that a double would lose on
    // the full tick counts.
    return double(utc.get_Ticks() - System::DateTime(2001, 1, 1, 0, 0, 0, System::DateTimeKind::Utc).get_Ticks()) /
           1e7;
}
}

using UtilityNotificationTestsLocal::UtilityNotificationTest;

// One notification is scheduled, with the action and body the right way round, firing the span after now.
TEST_F(UtilityNotificationTest, MakeNotificationSchedulesOneFromNow)
{
    const System::TimeSpan span = System::TimeSpan::FromHours(20);
    const double before = UtilityNotificationTestsLocal::SecondsAfterReferenceDate(System::DateTime::get_UtcNow());
    Game::ZERudid::MakeNotification(System::String::New("Play"), System::String::New("Your run awaits"), span);
    const double after = UtilityNotificationTestsLocal::SecondsAfterReferenceDate(System::DateTime::get_UtcNow());

    const auto& scheduled = m_Application.GetScheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].alertAction, std::optional<std::string>("Play"));
    EXPECT_EQ(scheduled[0].alertBody, std::optional<std::string>("Your run awaits"));
    ASSERT_TRUE(scheduled[0].fireDate.has_value());
    // 20 hours is 72000 s; the extra millisecond on either side absorbs rounding.
    EXPECT_GE(*scheduled[0].fireDate, before + 72000.0 - 1e-3);
    EXPECT_LE(*scheduled[0].fireDate, after + 72000.0 + 1e-3);
}
