/*
 * Converts a local notification to and from text entries under fixed keys, leaving out whatever is
 * absent.
 */
#include "Platform/Host/HostLocalNotification.h"

#include "Platform/Host/HostNotificationCenter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

HostLocalNotification HostLocalNotification::FromUserInfo(const HostUserInfo& info)
{
    HostLocalNotification notification;
    if (const std::string* date = info.Find("fireDate"))
    {
        const char* begin = date->c_str();
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so a stale value would reject a
        // good date.
        errno = 0;
        double seconds = std::strtod(begin, &end);
        // The whole text must be one number: "12x" fails, and so does "inf", which strtod itself
        // accepts.
        if (end != begin && *end == '\0' && errno == 0 && std::isfinite(seconds))
            notification.fireDate = seconds;
    }
    if (const std::string* body = info.Find("alertBody"))
        notification.alertBody = *body;
    if (const std::string* action = info.Find("alertAction"))
        notification.alertAction = *action;
    return notification;
}

HostUserInfo HostLocalNotification::ToUserInfo() const
{
    HostUserInfo info;
    if (fireDate)
    {
        char text[40];
        // 17 significant digits identify a double exactly; the longest form takes 24 characters.
        std::snprintf(text, sizeof text, "%.17g", *fireDate);
        info.Set("fireDate", text);
    }
    if (alertBody)
        info.Set("alertBody", *alertBody);
    if (alertAction)
        info.Set("alertAction", *alertAction);
    return info;
}
