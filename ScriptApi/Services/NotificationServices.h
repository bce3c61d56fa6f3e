#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// Local notifications the game schedules, and the registration for remote ones with its device token.

namespace OrrinEngine
{

// The values of RemoteNotificationType, for the enum and its script class.
#define ORRIN_ENUM_RemoteNotificationType(ENTRY) \
    ENTRY(None, 0)                               \
    ENTRY(Badge, 1)                              \
    ENTRY(Sound, 2)                              \
    ENTRY(Alert, 4)
enum class RemoteNotificationType : int32_t
{
    ORRIN_ENUM_RemoteNotificationType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RemoteNotificationType);

// A builder of one platform notification: scheduling copies its current values, so it can be scheduled again.
class LocalNotification : public System::Object
{
    SCRIPT_CLASS(LocalNotification)
public:
    LocalNotification();
    void FinalizeOverride();

    // A local time is converted to UTC first.
    void set_fireDate(System::DateTime value);
    // Null clears the text.
    void set_alertBody(System::String* value);
    void set_alertAction(System::String* value);
    void Destroy();

    // The ticks of 2001-01-01 00:00:00 UTC, the platform's reference date.
    static int64_t m_NSReferenceDateTicks;

    void* m_Ptr = nullptr;

private:
    void InitWrapper();
    void SetFireDate(double seconds);
};

class NotificationServices : public System::Object
{
    SCRIPT_CLASS(NotificationServices)
public:
    // Null raises System.NullReferenceException.
    static void ScheduleLocalNotification(LocalNotification* notification);
    static void RegisterForRemoteNotificationTypes(RemoteNotificationType notificationTypes);
    // A new array with the token the platform issued; null while there is none.
    static ScriptRuntime::ArrayOf<uint8_t>* get_deviceToken();
};

}
