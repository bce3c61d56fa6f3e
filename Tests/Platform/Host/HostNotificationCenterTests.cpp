#include "Platform/Host/HostNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Observers hear only their name and sender (a null sender hears all), in the order they were added, with
// the user information as posted; each kind of removal takes exactly what it names.
TEST(HostNotificationCenterTest, DeliversByNameAndSenderAndRemovesWhatIsNamed)
{
    HostNotificationCenter center;
    std::vector<std::string> heard;
    int a = 0, b = 0, senderX = 0, senderY = 0;
    auto record = [&](const char* who) {
        return [&heard, who](const HostNotification& n) {
            const std::string* url = n.userInfo ? n.userInfo->Find("url") : nullptr;
            heard.push_back(std::string(who) + ":" + n.name + (url ? "=" + *url : ""));
        };
    };
    center.AddObserver(&a, "Open", nullptr, record("a"));
    center.AddObserver(&b, "Open", &senderX, record("b"));
    HostObserverId bClose = center.AddObserver(&b, "Close", nullptr, record("b"));
    center.AddObserver(&a, "Close", nullptr, record("a"));

    HostUserInfo info;
    info.Set("url", "grum://x");
    center.Post("Open", &senderY, &info);
    center.Post("Open", &senderX);
    center.Post("Close", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Open=grum://x", "a:Open", "b:Open", "b:Close", "a:Close"}));

    heard.clear();
    center.RemoveObserver(bClose);
    EXPECT_TRUE(center.IsObserving(&b, "Open"));
    EXPECT_FALSE(center.IsObserving(&b, "Close"));
    center.RemoveObserver(&a, "Open");
    EXPECT_TRUE(center.IsObserving(&a, "Close"));
    center.Post("Open", &senderX);
    center.Post("Close", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:Open", "a:Close"}));

    center.RemoveObserver(&a);
    center.RemoveObserver(&b);
    EXPECT_EQ(center.CountObservers("Open") + center.CountObservers("Close"), 0u);
}

// An observer removed by an earlier one during a post is not called any more, one that removes itself is
// safe, and one added during a post only hears the next post.
TEST(HostNotificationCenterTest, ToleratesChangesWhileDelivering)
{
    HostNotificationCenter center;
    int first = 0, second = 0, third = 0, added = 0;
    std::vector<std::string> heard;
    center.AddObserver(&first, "N", nullptr, [&](const HostNotification&) {
        heard.push_back("first");
        center.RemoveObserver(&second);
        center.AddObserver(&added, "N", nullptr, [&](const HostNotification&) { heard.push_back("added"); });
    });
    center.AddObserver(&second, "N", nullptr, [&](const HostNotification&) { heard.push_back("second"); });
    center.AddObserver(&third, "N", nullptr, [&](const HostNotification&) {
        heard.push_back("third");
        center.RemoveObserver(&third);
    });
    center.Post("N", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    heard.clear();
    center.RemoveObserver(&first);
    center.Post("N", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
}

// User information keeps the order keys were set in (the URL notification's "url", "sourceApplication",
// "annotation") and a second set replaces in place.
TEST(HostNotificationCenterTest, UserInfoKeepsKeyOrder)
{
    HostUserInfo info;
    info.Set("url", "u");
    info.Set("annotation", "a");
    info.Set("url", "v");
    ASSERT_EQ(info.Entries().size(), 2u);
    EXPECT_EQ(info.Entries()[0], (std::pair<std::string, std::string>{"url", "v"}));
    EXPECT_EQ(info.Entries()[1].first, "annotation");
    EXPECT_EQ(info.Find("sourceApplication"), nullptr);
}
