/*
 * Gives script code access to the native notification functions. RegisterNotificationBindings ties
 * script method names to small wrappers that unpack script objects, strings and arrays and pass
 * the work on to Notifications.h. A wrapper for a local notification reaches its handle through a
 * pointer slot inside the script object, which InitWrapper fills and Destroy empties. Between
 * those calls the slot holds the handle; outside them it is null and the setters and scheduling do
 * nothing.
 */
#include "Runtime/Misc/NotificationBindings.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Misc/Notifications.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"

// Native side of LocalNotification and NotificationServices: a script notification's m_Ptr owns its handle.

namespace
{

LocalNotificationHandle*& LocalNotificationSlot(ScriptingObjectPtr self)
{
    // The slot is the first field after the object header, so the script class must keep its
    // pointer field first. Returning a reference lets InitWrapper and Destroy replace the pointer
    // in place.
    return *reinterpret_cast<LocalNotificationHandle**>(reinterpret_cast<char*>(ScriptingNullCheck(self)) +
                                                       ScriptRuntime::kObjectHeaderSize);
}

void LocalNotification_InitWrapper(ScriptingObjectPtr self)
{
    LocalNotificationHandle*& slot = LocalNotificationSlot(self);
    // Running the initializer again on the same object frees the earlier handle first; on a new
    // object the slot is null and delete does nothing.
    delete slot;
    slot = new LocalNotificationHandle();
    MarkOwnedByScriptHandle(slot);
    CreateLocalNotification(*slot);
}

void LocalNotification_SetFireDate(ScriptingObjectPtr self, double seconds)
{
    if (LocalNotificationHandle* handle = LocalNotificationSlot(self))
        SetLocalNotificationFireDate(*handle, seconds);
}

// Null clears the text.
void SetLocalNotificationText(ScriptingObjectPtr self, ScriptingStringPtr text,
                              void (*setter)(LocalNotificationHandle&, const std::string*))
{
    LocalNotificationHandle* handle = LocalNotificationSlot(self);
    if (!handle)
        return;
    // An empty script string still passes a pointer, so it sets an empty text, while null passes
    // nullptr and clears the field. The setter has to copy, since utf8 ends with this call.
    std::string utf8 = text ? ScriptingStringToUTF8(text) : std::string();
    setter(*handle, text ? &utf8 : nullptr);
}

void LocalNotification_SetAlertBody(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetLocalNotificationText(self, text, &SetLocalNotificationAlertBody);
}

void LocalNotification_SetAlertAction(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    SetLocalNotificationText(self, text, &SetLocalNotificationAlertAction);
}

void LocalNotification_Destroy(ScriptingObjectPtr self)
{
    LocalNotificationHandle*& slot = LocalNotificationSlot(self);
    if (!slot)
        return;
    DestroyLocalNotification(*slot);
    delete slot;
    // Clearing the slot turns a second Destroy, or a setter called afterwards, into a no-op
    // instead of a use of freed memory.
    slot = nullptr;
}

void NotificationServices_ScheduleLocalNotification(ScriptingObjectPtr notification)
{
    if (LocalNotificationHandle* handle = LocalNotificationSlot(notification))
        ScheduleLocalNotification(*handle);
}

void NotificationServices_RegisterForRemoteNotificationTypes(int32_t types)
{
    RegisterForRemoteNotificationTypes(types);
}

ScriptingArrayPtr NotificationServices_GetDeviceToken()
{
    const uint8_t* bytes = GetDeviceTokenBytes();
    // A missing token and an empty one both reach the script as a null array, never as an array of
    // length zero.
    if (!bytes)
        return nullptr;
    size_t length = GetDeviceTokenLength();
    auto* array = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(length));
    std::memcpy(array->Data(), bytes, length);
    return array;
}

}

void RegisterNotificationBindings()
{
    RegisterInternalCall("OrrinEngine.LocalNotification::InitWrapper", &LocalNotification_InitWrapper);
    RegisterInternalCall("OrrinEngine.LocalNotification::SetFireDate", &LocalNotification_SetFireDate);
    RegisterInternalCall("OrrinEngine.LocalNotification::set_alertBody", &LocalNotification_SetAlertBody);
    RegisterInternalCall("OrrinEngine.LocalNotification::set_alertAction", &LocalNotification_SetAlertAction);
    RegisterInternalCall("OrrinEngine.LocalNotification::Destroy", &LocalNotification_Destroy);
    RegisterInternalCall("OrrinEngine.NotificationServices::ScheduleLocalNotification",
                         &NotificationServices_ScheduleLocalNotification);
    RegisterInternalCall("OrrinEngine.NotificationServices::RegisterForRemoteNotificationTypes",
                         &NotificationServices_RegisterForRemoteNotificationTypes);
    RegisterInternalCall("OrrinEngine.NotificationServices::get_deviceToken", &NotificationServices_GetDeviceToken);
}
