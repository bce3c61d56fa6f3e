#include "Platform/Host/HostLocalNotification.h"
#include "Platform/Host/HostNotificationCenter.h"

#include <gtest/gtest.h>

// The shell hands notifications over as user information: the host's keys become the notification's fields,
// and a fire date that is not a number is left unset.
TEST(HostLocalNotificationTest, FromUserInfo)
{
    HostUserInfo info;
    info.Set("fireDate", "12.5");
    info.Set("alertBody", "b");
    HostLocalNotification parsed = HostLocalNotification::FromUserInfo(info);
    EXPECT_EQ(parsed.fireDate, std::optional<double>(12.5));
    EXPECT_EQ(parsed.alertBody, std::optional<std::string>("b"));
    EXPECT_FALSE(parsed.alertAction.has_value());

    for (const char* bad : {"", "12x", "nan", "inf", "1e999"})
    {
        HostUserInfo wrong;
        wrong.Set("fireDate", bad);
        EXPECT_FALSE(HostLocalNotification::FromUserInfo(wrong).fireDate.has_value()) << bad;
    }
}
