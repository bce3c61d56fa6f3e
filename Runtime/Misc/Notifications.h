#pragma once

#include "Platform/Host/HostPayload.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HostLocalNotification;

// The engine's side of local and remote notifications: the handles script notifications build, the device
// token and registration outcome the application delegate reports, and what was received. Main thread only.

// One per script LocalNotification: the platform notification it builds, or none when the platform has no
// local notifications or once it was destroyed. Every operation on a handle without one does nothing.
struct LocalNotificationHandle
{
    LocalNotificationHandle();
    ~LocalNotificationHandle();
    std::unique_ptr<HostLocalNotification> notification;
};

// The alert types of a registration, as bits.
enum RemoteNotificationTypeBits : int32_t
{
    kRemoteNotificationNone = 0,
    kRemoteNotificationBadge = 1,
    kRemoteNotificationSound = 2,
    kRemoteNotificationAlert = 4,
};

struct ReceivedRemoteNotification
{
    std::string alertBody;
    bool hasAction = true;
    int32_t badgeNumber = 0;
    std::string soundName;
    // Every top-level key of the payload other than "aps"; none when there was no such key.
    std::optional<HostPayload> userInfo;
};

struct NotificationStore
{
    std::optional<std::vector<uint8_t>> deviceToken;
    std::string registrationError;
    std::vector<HostLocalNotification> receivedLocal;
    std::vector<ReceivedRemoteNotification> receivedRemote;

    NotificationStore();
    ~NotificationStore();
    NotificationStore(NotificationStore&&) noexcept;
    NotificationStore& operator=(NotificationStore&&) noexcept;
};

// The process's one store; the received lists keep every notification for the life of the process.
NotificationStore& GetNotificationStore();

void CreateLocalNotification(LocalNotificationHandle& handle);
// Seconds after 2001-01-01 00:00 UTC.
void SetLocalNotificationFireDate(LocalNotificationHandle& handle, double seconds);
// Null clears the text.
void SetLocalNotificationAlertBody(LocalNotificationHandle& handle, const std::string* text);
void SetLocalNotificationAlertAction(LocalNotificationHandle& handle, const std::string* text);
void DestroyLocalNotification(LocalNotificationHandle& handle);
// Hands a copy to the shared application; later changes to the handle do not reach it.
void ScheduleLocalNotification(const LocalNotificationHandle& handle);

// Forgets the token and the last failure and asks the platform to register; the outcome arrives through the
// application delegate (SetDeviceToken or SetRemoteRegistrationError).
void RegisterForRemoteNotificationTypes(int32_t types);
// Null forgets the token.
void SetDeviceToken(const std::vector<uint8_t>* token);
// Null when there is no token.
const uint8_t* GetDeviceTokenBytes();
size_t GetDeviceTokenLength();
// An empty description is stored as "unknown error".
void SetRemoteRegistrationError(const std::string& description);

void OnLocalNotificationReceived(const HostLocalNotification& notification);
void OnRemoteNotificationReceived(const HostPayload& payload);
// The payload comes from outside: a value of the wrong kind leaves its field at the default.
ReceivedRemoteNotification ParseRemoteNotification(const HostPayload& payload);
