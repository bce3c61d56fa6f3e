/*
 * Gives scripts a notification object backed by the engine, and passes scheduling, remote
 * registration and device token requests on to it. A LocalNotification sets itself up in its
 * constructor, takes its date and texts through the setters, each of which goes straight to the
 * engine, and is then handed to ScheduleLocalNotification. Destroy ends the engine side, called
 * either by the script or by the finalizer. The last part registers the classes and the enum with
 * the script runtime.
 */
#include "ScriptApi/Services/NotificationServices.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

// A constant, so that it holds before the static initialisers of other files run.
int64_t LocalNotification::m_NSReferenceDateTicks = 631139040000000000;

LocalNotification::LocalNotification()
{
    InitWrapper();
}

// Registered below as Finalize, so the garbage collector brings about Destroy for an object the
// script did not destroy itself. No flag records an earlier explicit Destroy, so the engine
// function can be entered twice for one object.
void LocalNotification::FinalizeOverride()
{
    Destroy();
}

void LocalNotification::InitWrapper()
{
    // The signature names an instance method, whose object is implicit in script; in C++ it is
    // passed as the first argument. The setters and Destroy do the same.
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*), "OrrinEngine.LocalNotification::InitWrapper()")(this);
}

void LocalNotification::SetFireDate(double seconds)
{
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*, double),
                         "OrrinEngine.LocalNotification::SetFireDate(System.Double)")(this, seconds);
}

void LocalNotification::set_fireDate(System::DateTime value)
{
    // The date is converted to UTC before the subtraction, so that the result does not shift with
    // the device's time zone. ToUniversalTime treats a date of unspecified kind as local time. A
    // date before the reference gives a negative count.
    int64_t ticks = value.ToUniversalTime().get_Ticks() - m_NSReferenceDateTicks;
    // A tick is 100 nanoseconds, so 10,000,000 make a second. The conversion to double comes
    // before the division to keep fractions: 15,000,000 ticks give 1.5, where integer division
    // would give 1.
    SetFireDate(double(ticks) / 10000000.0);
}

void LocalNotification::set_alertBody(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*, System::String*),
                         "OrrinEngine.LocalNotification::set_alertBody(System.String)")(this, value);
}

void LocalNotification::set_alertAction(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*, System::String*),
                         "OrrinEngine.LocalNotification::set_alertAction(System.String)")(this, value);
}

void LocalNotification::Destroy()
{
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*), "OrrinEngine.LocalNotification::Destroy()")(this);
}

void NotificationServices::ScheduleLocalNotification(LocalNotification* notification)
{
    SCRIPT_INTERNAL_CALL(void (*)(LocalNotification*),
                         "OrrinEngine.NotificationServices::ScheduleLocalNotification(OrrinEngine.LocalNotification)")(
        notification);
}

void NotificationServices::RegisterForRemoteNotificationTypes(RemoteNotificationType notificationTypes)
{
    SCRIPT_INTERNAL_CALL(void (*)(int32_t), "OrrinEngine.NotificationServices::RegisterForRemoteNotificationTypes("
                                            "OrrinEngine.RemoteNotificationType)")(int32_t(notificationTypes));
}

ScriptRuntime::ArrayOf<uint8_t>* NotificationServices::get_deviceToken()
{
    return SCRIPT_INTERNAL_CALL(ScriptRuntime::ArrayOf<uint8_t>* (*)(),
                                "OrrinEngine.NotificationServices::get_deviceToken()")();
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, RemoteNotificationType, "OrrinEngine", "RemoteNotificationType",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_RemoteNotificationType)

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::LocalNotification, System::Object, "OrrinEngine", "LocalNotification",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::LocalNotification;
    builder.Field<&LocalNotification::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&LocalNotification::m_NSReferenceDateTicks>("m_NSReferenceDateTicks",
                                                                    ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    // InitWrapper and SetFireDate are left out of this list; they are reached through the
    // constructor and set_fireDate.
    builder.Method<&LocalNotification::set_fireDate>("set_fireDate");
    builder.Method<&LocalNotification::set_alertBody>("set_alertBody");
    builder.Method<&LocalNotification::set_alertAction>("set_alertAction");
    builder.Method<&LocalNotification::Destroy>("Destroy");
    // The runtime finds a finalizer by the name Finalize, so the C++ method may be called
    // something else but this string may not change.
    builder.Override<&LocalNotification::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}

// Sealed together with abstract is how the runtime's metadata expresses a static class, which can
// be neither created nor derived from. That is why no constructor is registered.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::NotificationServices, System::Object, "OrrinEngine", "NotificationServices",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed | ScriptRuntime::kTypeAbstract)
{
    using OrrinEngine::NotificationServices;
    builder.Method<&NotificationServices::ScheduleLocalNotification>("ScheduleLocalNotification");
    builder.Method<&NotificationServices::RegisterForRemoteNotificationTypes>("RegisterForRemoteNotificationTypes");
    builder.Method<&NotificationServices::get_deviceToken>("get_deviceToken");
}
