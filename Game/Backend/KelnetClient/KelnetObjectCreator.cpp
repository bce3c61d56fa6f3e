#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <string>
#include <unordered_map>

namespace KelnetClient
{

namespace
{

struct CreatableMessage
{
    ScriptRuntime::Class* (*klass)();
    KelnetObject* (*make)();
};

template <class T>
constexpr CreatableMessage Creatable()
{
    return {&T::GetScriptClass, []() -> KelnetObject* { return ScriptRuntime::New<T>(); }};
}

// The wire name of each class is its script namespace and name, so the list names classes only.
constexpr CreatableMessage kCreatableMessages[] = {
    Creatable<KelnetSession>(),
    Creatable<KelnetError>(),
    Creatable<DownForMaintenanceError>(),
    Creatable<SessionAuthenticationError>(),
    Creatable<VoidResponse>(),
};

const std::unordered_map<std::u16string, int32_t>& CreatableByName()
{
    static const std::unordered_map<std::u16string, int32_t> s_Positions = [] {
        std::unordered_map<std::u16string, int32_t> positions;
        for (int32_t i = 0; i < int32_t(std::size(kCreatableMessages)); ++i)
        {
            System::String* name = KelnetSerialisable::WireClassName(kCreatableMessages[i].klass());
            positions.emplace(std::u16string(name->View()), i);
        }
        return positions;
    }();
    return s_Positions;
}

}

KelnetObject* KelnetObjectCreator::CreateObject(System::String* name)
{
    if (!name)
        return nullptr;
    const auto& positions = CreatableByName();
    const auto found = positions.find(std::u16string(name->View()));
    if (found == positions.end())
        return nullptr;
    return kCreatableMessages[found->second].make();
}

}
