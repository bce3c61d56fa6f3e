#pragma once

#include <optional>
#include <string>

class HostUserInfo;

// 2001-01-01 00:00 UTC in seconds since 1970.
constexpr double kReferenceDateUnixSeconds = 978307200.0;

// A local notification: when it fires and what its alert says. A text that was never set (or was cleared) is
// absent, which the platform treats differently from an empty one.
struct HostLocalNotification
{
    // Seconds after 2001-01-01 00:00 UTC, the platform's reference date.
    std::optional<double> fireDate;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;

    // A notification that reaches the application delegate as user information: "fireDate" (seconds after the
    // reference date, decimal), "alertBody" and "alertAction", each only when present. A fire date that is
    // not a finite number is left unset.
    static HostLocalNotification FromUserInfo(const HostUserInfo& info);
    // The same keys, the date written so that FromUserInfo reads back the very same number.
    HostUserInfo ToUserInfo() const;

    bool operator==(const HostLocalNotification&) const = default;
};
