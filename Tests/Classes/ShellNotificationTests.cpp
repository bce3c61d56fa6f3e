/*
 * Calls an engine adapter's notification callbacks directly, then reads the shared store to see
 * that each one left its data there. Values come back typed: the fire date goes in as text and is
 * read as a number.
 */
#include "Classes/ShellPlayerEngine.h"
#include "Platform/Host/HostLocalNotification.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Runtime/Misc/Notifications.h"

#include <gtest/gtest.h>

// What the application delegate hears of notifications reaches the engine's store, which the script API reads.
TEST(ShellNotificationTest, DelegateCallbacksReachTheEngineStore)
{
    // The store outlives a single test, so a fresh one goes in first; otherwise leftover entries
    // could break the counts of one below.
    GetNotificationStore() = NotificationStore();
    ShellPlayerEngine adapter("", nullptr);

    adapter.ShellDidRegisterForRemoteNotifications({1, 2, 3});
    EXPECT_EQ(GetDeviceTokenLength(), 3u);
    adapter.ShellDidFailToRegisterForRemoteNotifications("no service");
    EXPECT_EQ(GetNotificationStore().registrationError, "no service");

    HostUserInfo local;
    local.Set("alertBody", "Time to run");
    local.Set("fireDate", "60");
    adapter.ShellDidReceiveLocalNotification(local);
    HostUserInfo remote;
    remote.Set("campaign", "spring");
    adapter.ShellDidReceiveRemoteNotification(remote);

    const NotificationStore& store = GetNotificationStore();
    // Stops the test on a wrong count, since indexing an empty list is undefined.
    ASSERT_EQ(store.receivedLocal.size(), 1u);
    EXPECT_EQ(store.receivedLocal[0].alertBody, std::optional<std::string>("Time to run"));
    EXPECT_EQ(store.receivedLocal[0].fireDate, std::optional<double>(60.0));
    ASSERT_EQ(store.receivedRemote.size(), 1u);
    ASSERT_TRUE(store.receivedRemote[0].userInfo.has_value());
    ASSERT_NE(store.receivedRemote[0].userInfo->Find("campaign"), nullptr);
    EXPECT_EQ(store.receivedRemote[0].userInfo->Find("campaign")->AsText(), "spring");
    GetNotificationStore() = NotificationStore();
}
