#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

// Device state objects by the bytes of their description: identical descriptions share one object, which
// lives as long as the cache. Descriptions name all their bytes (no compiler padding), so the key is exact.
template <class Desc, class State>
class DeviceStateCache
{
public:
    static_assert(std::is_trivially_copyable_v<Desc>);

    template <class Make>
    State* FindOrCreate(const Desc& desc, Make&& make)
    {
        std::string key(reinterpret_cast<const char*>(&desc), sizeof(Desc));
        auto it = m_States.find(key);
        if (it != m_States.end())
            return it->second.get();
        std::unique_ptr<State> state = make(desc);
        State* result = state.get();
        m_States.emplace(std::move(key), std::move(state));
        return result;
    }

    size_t GetCount() const { return m_States.size(); }
    void Clear() { m_States.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<State>> m_States;
};
