/*
 * Checks how notifications from the platform are parsed and stored, and how handles to local ones
 * behave. Payloads are built as nested dictionaries and either parsed directly or passed to
 * OnRemoteNotificationReceived, which appends the result to one global store. That store also
 * takes received local notifications and the registration error. The handle functions work on the
 * handle's own notification pointer, which may be null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostLocalNotification.h"
#include "Platform/Host/HostPayload.h"
#include "Runtime/Misc/Notifications.h"

namespace NotificationsTestsLocal
{
// Takes the entries by value so that their payloads can be moved into the dictionary.
HostPayload Dict(std::vector<std::pair<std::string, HostPayload>> entries)
{
    HostPayload payload = HostPayload::Dictionary();
    for (auto& [key, value] : entries)
        payload.Set(key, std::move(value));
    return payload;
}

// Wraps the entries in a payload whose only key is aps.
HostPayload Aps(std::vector<std::pair<std::string, HostPayload>> entries)
{
    return Dict({{"aps", Dict(std::move(entries))}});
}

class NotificationsTest : public testing::Test
{
protected:
    // The store is shared by the whole process, so it is reset before a test, whatever ran
    // earlier, and again afterwards so that nothing received here reaches other tests.
    void SetUp() override { GetNotificationStore() = NotificationStore(); }
    void TearDown() override { GetNotificationStore() = NotificationStore(); }
};
}

using NotificationsTestsLocal::Aps;
using NotificationsTestsLocal::Dict;
using NotificationsTestsLocal::NotificationsTest;

// The payload comes from outside: each field takes its value only from the kind of value that carries it, and
// anything else leaves the default rather than a misread value.
TEST_F(NotificationsTest, RemotePayloadParsing)
{
    struct Case
    {
        const char* name;
        HostPayload payload;
        std::string body;
        // True unless show-view turns it off. A number works as well as a Bool, so 0 gives false,
        // but the text "no" leaves it true.
        bool hasAction;
        // 0 by default. A real is truncated, 2.9 to 2, and 1 << 40 is held at INT32_MAX instead of
        // wrapping; the text "3" is not parsed.
        int32_t badge;
        std::string sound;
        // Whatever the payload holds outside aps, which is left out even when it has the wrong
        // kind. With no other key there is no value at all, and the comparison would tell that
        // from an empty dictionary.
        std::optional<HostPayload> userInfo;
    };
    const Case cases[] = {
        {"text alert", Aps({{"alert", HostPayload::Text("Hello")}}), "Hello", true, 0, "", std::nullopt},
        {"dictionary alert, badge, sound, extra key",
         Dict({{"aps", Dict({{"alert", Dict({{"body", HostPayload::Text("Run!")},
                                              {"show-view", HostPayload::Bool(false)}})},
                             {"badge", HostPayload::Integer(3)},
                             {"sound", HostPayload::Text("chime.caf")}})},
               {"level", HostPayload::Integer(7)}}),
         "Run!", false, 3, "chime.caf", Dict({{"level", HostPayload::Integer(7)}})},
        {"show-view as a number", Aps({{"alert", Dict({{"show-view", HostPayload::Integer(0)}})}}), "", false, 0, "",
         std::nullopt},
        {"real badge truncates", Aps({{"badge", HostPayload::Real(2.9)}}), "", true, 2, "", std::nullopt},
        {"huge badge saturates", Aps({{"badge", HostPayload::Integer(int64_t(1) << 40)}}), "", true, INT32_MAX, "",
         std::nullopt},
        {"user info without aps",
         Dict({{"a", HostPayload::Text("x")}, {"b", HostPayload::Array({HostPayload::Integer(1)})}}), "", true, 0, "",
         Dict({{"a", HostPayload::Text("x")}, {"b", HostPayload::Array({HostPayload::Integer(1)})}})},
        {"wrong kinds keep the defaults",
         Aps({{"alert", HostPayload::Integer(5)},
              {"badge", HostPayload::Text("3")},
              {"sound", HostPayload::Bool(true)}}),
         "", true, 0, "", std::nullopt},
        {"wrong kinds inside the alert dictionary",
         Aps({{"alert", Dict({{"body", HostPayload::Integer(1)}, {"show-view", HostPayload::Text("no")}})}}), "", true,
         0, "", std::nullopt},
        {"aps that is not a dictionary", Dict({{"aps", HostPayload::Text("alert")}}), "", true, 0, "", std::nullopt},
        {"payload that is not a dictionary", HostPayload::Text("aps"), "", true, 0, "", std::nullopt},
        {"empty aps", Aps({}), "", true, 0, "", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReceivedRemoteNotification parsed = ParseRemoteNotification(c.payload);
        EXPECT_EQ(parsed.alertBody, c.body);
        EXPECT_EQ(parsed.hasAction, c.hasAction);
        EXPECT_EQ(parsed.badgeNumber, c.badge);
        EXPECT_EQ(parsed.soundName, c.sound);
        EXPECT_EQ(parsed.userInfo, c.userInfo);
    }
}

// Received notifications are kept in order of arrival; a failure without a description reads "unknown error".
TEST_F(NotificationsTest, ReceivedListsAndRegistrationOutcome)
{
    OnRemoteNotificationReceived(Aps({{"alert", HostPayload::Text("first")}}));
    OnRemoteNotificationReceived(Aps({{"alert", HostPayload::Text("second")}}));
    HostLocalNotification local;
    local.alertBody = "local";
    OnLocalNotificationReceived(local);

    NotificationStore& store = GetNotificationStore();
    // A wrong size has to stop the test here, as the next line indexes the second element.
    ASSERT_EQ(store.receivedRemote.size(), 2u);
    EXPECT_EQ(store.receivedRemote[1].alertBody, "second");
    ASSERT_EQ(store.receivedLocal.size(), 1u);
    EXPECT_EQ(store.receivedLocal[0], local);

    SetRemoteRegistrationError("");
    EXPECT_EQ(store.registrationError, "unknown error");
    std::vector<uint8_t> empty;
    // An empty token reads back as a null pointer with length 0, so having set a token does not
    // guarantee bytes to read.
    SetDeviceToken(&empty);
    EXPECT_EQ(GetDeviceTokenBytes(), nullptr);
    EXPECT_EQ(GetDeviceTokenLength(), 0u);
}

// A handle whose platform notification is gone ignores every operation.
TEST_F(NotificationsTest, HandleWithoutNotificationDoesNothing)
{
    // A new handle holds no notification. The setters and the schedule call must accept that and
    // must not create one, hence the null check after them.
    LocalNotificationHandle handle;
    std::string text = "x";
    SetLocalNotificationFireDate(handle, 1.0);
    SetLocalNotificationAlertBody(handle, &text);
    ScheduleLocalNotification(handle);
    EXPECT_EQ(handle.notification, nullptr);

    CreateLocalNotification(handle);
    SetLocalNotificationAlertAction(handle, &text);
    EXPECT_EQ(handle.notification->alertAction, std::optional<std::string>("x"));
    // Destroying also clears the pointer, which puts the handle back in the state where operations
    // are ignored and leaves no stale address in it.
    DestroyLocalNotification(handle);
    EXPECT_EQ(handle.notification, nullptr);
}
