#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The user information of a notification: text values under keys, in the order they were set.
class HostUserInfo
{
public:
    void Set(const std::string& key, const std::string& value);
    const std::string* Find(const std::string& key) const;
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_Entries; }
    bool Empty() const { return m_Entries.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> m_Entries;
};

struct HostNotification
{
    const std::string& name;
    const void* sender;             // the object that posted it (or that it is about)
    const HostUserInfo* userInfo;   // may be null
    const void* payload;            // an object that is not text (a token, a record); may be null
};

using HostObserverId = uint64_t;

// Named notifications with observers, on the main thread. Observers are called in the order they were added;
// one removed while a notification is being delivered is not called after its removal, one added meanwhile
// only hears the next notifications.
class HostNotificationCenter
{
public:
    using Handler = std::function<void(const HostNotification&)>;

    static HostNotificationCenter& Default();

    // `observer` identifies the registration for removal (any pointer the caller owns); `sender` null hears
    // every sender.
    HostObserverId AddObserver(const void* observer, const std::string& name, const void* sender, Handler handler);
    void RemoveObserver(HostObserverId id);
    // Every registration of the observer, or only those for one name.
    void RemoveObserver(const void* observer);
    void RemoveObserver(const void* observer, const std::string& name);

    void Post(const std::string& name, const void* sender, const HostUserInfo* userInfo = nullptr,
              const void* payload = nullptr);

    size_t CountObservers(const std::string& name) const;
    bool IsObserving(const void* observer, const std::string& name) const;

private:
    struct Registration
    {
        HostObserverId id;
        const void* observer;
        std::string name;
        const void* sender;
        Handler handler;
    };
    std::vector<Registration> m_Registrations;
    HostObserverId m_NextId = 1;
};
