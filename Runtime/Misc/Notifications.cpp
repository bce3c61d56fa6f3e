/*
 * Keeps the engine's notification state and talks to the host application. Local notifications are
 * built up in a handle and then passed to the host, while a remote registration resets the stored
 * outcome, asks the host, and waits for SetDeviceToken or SetRemoteRegistrationError to fill it
 * in. Received notifications are appended to lists in the same store, remote ones after being
 * parsed from their payload into plain fields. The store has no locking.
 */
#include "Runtime/Misc/Notifications.h"

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostLocalNotification.h"
#include "Runtime/Utilities/Logging.h"

#include <limits>

// The special members are defined here because the header only forward-declares
// HostLocalNotification, and destroying the unique_ptr needs the complete type.
LocalNotificationHandle::LocalNotificationHandle() = default;
LocalNotificationHandle::~LocalNotificationHandle() = default;

// Defined here for the same reason: the vector of HostLocalNotification needs the complete element
// type to destroy or move its contents.
NotificationStore::NotificationStore() = default;
NotificationStore::~NotificationStore() = default;
NotificationStore::NotificationStore(NotificationStore&&) noexcept = default;
NotificationStore& NotificationStore::operator=(NotificationStore&&) noexcept = default;

NotificationStore& GetNotificationStore()
{
    static NotificationStore store;
    return store;
}

void CreateLocalNotification(LocalNotificationHandle& handle)
{
    // Calling this on a handle that already has a notification destroys the old one, and its date
    // and texts are lost.
    handle.notification = std::make_unique<HostLocalNotification>();
}

void SetLocalNotificationFireDate(LocalNotificationHandle& handle, double seconds)
{
    if (handle.notification)
        handle.notification->fireDate = seconds;
}

namespace
{
void SetNotificationText(std::optional<std::string>& field, const std::string* text)
{
    // The optional keeps an absent text apart from an empty one: a pointer to an empty string
    // stores an empty text, and null removes the value.
    if (text)
        field = *text;
    else
        field.reset();
}
}

void SetLocalNotificationAlertBody(LocalNotificationHandle& handle, const std::string* text)
{
    if (handle.notification)
        SetNotificationText(handle.notification->alertBody, text);
}

void SetLocalNotificationAlertAction(LocalNotificationHandle& handle, const std::string* text)
{
    if (handle.notification)
        SetNotificationText(handle.notification->alertAction, text);
}

void DestroyLocalNotification(LocalNotificationHandle& handle)
{
    handle.notification.reset();
}

void ScheduleLocalNotification(const LocalNotificationHandle& handle)
{
    HostApplication* application = HostApplication::GetShared();
    // Without a notification or an application object the request is dropped without a log
    // message.
    if (handle.notification && application)
        application->ScheduleLocalNotification(*handle.notification);
}

void RegisterForRemoteNotificationTypes(int32_t types)
{
    NotificationStore& store = GetNotificationStore();
    // The old outcome is cleared before the host is asked, so a reader cannot take the result of
    // an earlier registration for this one, and an error reported during the calls below is not
    // wiped.
    store.registrationError.clear();
    store.deviceToken.reset();
    HostApplication* application = HostApplication::GetShared();
    if (!application)
    {
        // Without an application object there is nobody to register with: the host's own answer.
        SetRemoteRegistrationError(HostApplication::kNoPushServiceError);
        return;
    }
    // The host offers the newer registration only: the alert settings first, then the remote registration. The
    // settings are shared with the local notifications, so types that differ from those registered before
    // replace them.
    const int previous = application->GetRegisteredNotificationTypes();
    // A previous value of 0 means there is nothing to conflict with. With 7 registered and 4
    // requested, the warning is logged and registration still goes on with 4.
    if (previous != 0 && previous != types)
        WarningString("Warning: NotificationServices.RegisterForLocalNotificationTypes() and "
                      "NotificationServices.RegisterForRemoteNotificationTypes() were requested with different "
                      "notification types.");
    application->RegisterUserNotificationSettings(types);
    application->RegisterForRemoteNotifications();
}

void SetDeviceToken(const std::vector<uint8_t>* token)
{
    NotificationStore& store = GetNotificationStore();
    if (token)
        store.deviceToken = *token;
    else
        store.deviceToken.reset();
}

const uint8_t* GetDeviceTokenBytes()
{
    const NotificationStore& store = GetNotificationStore();
    // An empty token is reported as null, in agreement with the length of 0. The pointer refers to
    // the store's own vector, so it is valid only until the token is set or reset.
    return store.deviceToken && !store.deviceToken->empty() ? store.deviceToken->data() : nullptr;
}

size_t GetDeviceTokenLength()
{
    const NotificationStore& store = GetNotificationStore();
    return store.deviceToken ? store.deviceToken->size() : 0;
}

void SetRemoteRegistrationError(const std::string& description)
{
    // An empty registrationError is the state a new registration starts from, so a failure without
    // a description needs some text to be told apart from it.
    GetNotificationStore().registrationError = description.empty() ? std::string("unknown error") : description;
}

void OnLocalNotificationReceived(const HostLocalNotification& notification)
{
    GetNotificationStore().receivedLocal.push_back(notification);
}

void OnRemoteNotificationReceived(const HostPayload& payload)
{
    GetNotificationStore().receivedRemote.push_back(ParseRemoteNotification(payload));
}

namespace
{
int32_t ClampedBadgeNumber(const HostPayload& value)
{
    // Values outside the 32-bit range are limited before the cast, so 3000000000 becomes
    // 2147483647 instead of wrapping to a negative badge.
    int64_t number = value.AsInteger();
    if (number > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (number < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(number);
}

void ParseApsDictionary(const HostPayload& aps, ReceivedRemoteNotification& result)
{
    if (const HostPayload* alert = aps.Find("alert"))
    {
        // The alert may be a dictionary with its own body or simply the text itself; both forms
        // end up in alertBody.
        if (alert->GetKind() == HostPayload::kDictionary)
        {
            const HostPayload* body = alert->Find("body");
            if (body && body->GetKind() == HostPayload::kText)
                result.alertBody = body->AsText();
            const HostPayload* showView = alert->Find("show-view");
            // Only a number of 0 turns hasAction off. A missing or non-numeric entry leaves it
            // true.
            if (showView && showView->IsNumber())
                result.hasAction = showView->AsReal() != 0.0;
        }
        else if (alert->GetKind() == HostPayload::kText)
            result.alertBody = alert->AsText();
    }
    const HostPayload* badge = aps.Find("badge");
    if (badge && badge->IsNumber())
        result.badgeNumber = ClampedBadgeNumber(*badge);
    const HostPayload* sound = aps.Find("sound");
    if (sound && sound->GetKind() == HostPayload::kText)
        result.soundName = sound->AsText();
}
}

ReceivedRemoteNotification ParseRemoteNotification(const HostPayload& payload)
{
    ReceivedRemoteNotification result;
    // A payload that is not a dictionary has no keys to walk and gives a result with default
    // fields.
    if (payload.GetKind() != HostPayload::kDictionary)
        return result;
    for (size_t i = 0; i < payload.Count(); ++i)
    {
        const std::string& key = payload.KeyAt(i);
        if (key == "aps")
        {
            ParseApsDictionary(payload.ItemAt(i), result);
            // Skipping the rest of the loop keeps the aps entry out of userInfo.
            continue;
        }
        // The dictionary is created at the first custom key, so a payload holding only aps leaves
        // userInfo without a value.
        if (!result.userInfo)
            result.userInfo = HostPayload::Dictionary();
        result.userInfo->Set(key, payload.ItemAt(i));
    }
    return result;
}
