#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The C++ events of the backend client and the online glue: handlers added with an id that removes them again, raised in the order
// added. A handler may add or remove handlers while it runs; the raise in progress keeps its own copy.

namespace KelnetClient
{

template <class... A>
class HandlerList
{
public:
    using Handler = std::function<void(A...)>;

    int32_t Add(Handler handler)
    {
        m_Handlers.emplace_back(m_NextId, std::move(handler));
        return m_NextId++;
    }
    void Remove(int32_t id)
    {
        std::erase_if(m_Handlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return m_Handlers.empty(); }
    void Raise(A... arguments) const
    {
        const auto running = m_Handlers;
        for (const auto& handler : running)
            handler.second(arguments...);
    }

private:
    std::vector<std::pair<int32_t, Handler>> m_Handlers;
    int32_t m_NextId = 1;
};

} // namespace KelnetClient
