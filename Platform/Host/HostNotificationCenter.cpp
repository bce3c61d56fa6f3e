/*
 * Delivers named notifications to registered handlers, and keeps the small ordered key and value
 * list that can travel with them. Registrations sit in one vector in the order they were added,
 * and posting walks them in that order. Each gets an id that is never handed out again, which lets
 * a post in progress recognise registrations even while handlers change the vector.
 */
#include "Platform/Host/HostNotificationCenter.h"

#include <algorithm>

void HostUserInfo::Set(const std::string& key, const std::string& value)
{
    // A known key keeps its position and only its value changes, so keys stay unique.
    for (auto& entry : m_Entries)
    {
        if (entry.first == key)
        {
            entry.second = value;
            return;
        }
    }
    m_Entries.emplace_back(key, value);
}

const std::string* HostUserInfo::Find(const std::string& key) const
{
    // The result points into the vector, so a later Set may invalidate it or change the text
    // behind it.
    for (const auto& entry : m_Entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

HostNotificationCenter& HostNotificationCenter::Default()
{
    static HostNotificationCenter center;
    return center;
}

HostObserverId HostNotificationCenter::AddObserver(const void* observer, const std::string& name, const void* sender,
                                                   Handler handler)
{
    HostObserverId id = m_NextId++;
    // Nothing is merged: adding the same observer and name twice gives two registrations, and both
    // are called.
    m_Registrations.push_back(Registration{id, observer, name, sender, std::move(handler)});
    return id;
}

void HostNotificationCenter::RemoveObserver(HostObserverId id)
{
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const Registration& r) { return r.id == id; }),
                          m_Registrations.end());
}

void HostNotificationCenter::RemoveObserver(const void* observer)
{
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const Registration& r) { return r.observer == observer; }),
                          m_Registrations.end());
}

void HostNotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    m_Registrations.erase(
        std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                       [&](const Registration& r) { return r.observer == observer && r.name == name; }),
        m_Registrations.end());
}

void HostNotificationCenter::Post(const std::string& name, const void* sender, const HostUserInfo* userInfo,
                                  const void* payload)
{
    // Handlers may add and remove registrations, so the matching ids are taken first and each is looked up
    // again just before its call.
    std::vector<HostObserverId> ids;
    // A registration with a null sender matches every post; one with a sender matches only that
    // same pointer.
    for (const Registration& r : m_Registrations)
        if (r.name == name && (r.sender == nullptr || r.sender == sender))
            ids.push_back(r.id);
    // Holds the name by reference and the other arguments as plain pointers, so a handler that
    // needs them after the post must copy what they refer to.
    HostNotification notification{name, sender, userInfo, payload};
    for (HostObserverId id : ids)
    {
        auto it = std::find_if(m_Registrations.begin(), m_Registrations.end(),
                               [&](const Registration& r) { return r.id == id; });
        // Removed by an earlier handler of this same post. With observers 1, 2 and 3, if 1 removes
        // 2, the calls are 1 and 3.
        if (it == m_Registrations.end())
            continue;
        Handler handler = it->handler; // the registration may go away during its own call
        handler(notification);
    }
}

size_t HostNotificationCenter::CountObservers(const std::string& name) const
{
    return (size_t)std::count_if(m_Registrations.begin(), m_Registrations.end(),
                                 [&](const Registration& r) { return r.name == name; });
}

bool HostNotificationCenter::IsObserving(const void* observer, const std::string& name) const
{
    return std::any_of(m_Registrations.begin(), m_Registrations.end(),
                       [&](const Registration& r) { return r.observer == observer && r.name == name; });
}
