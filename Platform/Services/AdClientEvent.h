#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// One event of an ad network's client. A handler belongs to an owner; a wrapper set up again takes its earlier
// handlers away first, so no event reaches it twice.
template <class... Args>
class AdClientEvent
{
public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* owner, Handler handler) { m_Handlers.emplace_back(owner, std::move(handler)); }
    void RemoveOwner(const void* owner)
    {
        m_Handlers.erase(std::remove_if(m_Handlers.begin(), m_Handlers.end(),
                                        [owner](const auto& entry) { return entry.first == owner; }),
                         m_Handlers.end());
    }
    void Clear() { m_Handlers.clear(); }
    size_t GetCount() const { return m_Handlers.size(); }
    void Raise(Args... args) const
    {
        // A handler may subscribe or unsubscribe while the event runs.
        const auto handlers = m_Handlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<const void*, Handler>> m_Handlers;
};
