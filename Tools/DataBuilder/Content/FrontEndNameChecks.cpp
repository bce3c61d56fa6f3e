#include "Tools/DataBuilder/Content/FrontEndNameChecks.h"

#include "Game/RunFlow/GameController.h"
#include "Game/Screens/UI.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

#include <cstring>

namespace
{
// The first object of that name at or below the root, depth first, inactive ones included: the controller's own
// walk at waking sees them all.
Transform* FrontEndNameChecksFind(Transform* root, const std::string& name)
{
    if (name == root->GetName())
        return root;
    for (int i = 0; i < root->GetChildrenCount(); ++i)
        if (Transform* found = FrontEndNameChecksFind(root->GetChild(i), name))
            return found;
    return nullptr;
}

template <class T>
T* FrontEndNameChecksInstance(Object& object)
{
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    auto* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    return instance ? ScriptRuntime::As<T>(instance) : nullptr;
}

// The one name the controller looks up by itself, on waking; the rest only the run flow and its screens reach.
const char* const kWakeNames[] = {"Fade"};
}

bool HoldsRunFlow(Object& object)
{
    return FrontEndNameChecksInstance<Game::GameController>(object) != nullptr;
}

std::vector<std::string> CheckFrontEndNames(Object& object, bool runFlow)
{
    std::vector<std::string> errors;
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    if (!FrontEndNameChecksInstance<Game::UI>(object) || !behaviour->GetGameObjectPtr())
        return errors;
    Transform* self = behaviour->GetGameObject().GetTransformComponent();
    Transform* root = self ? self->GetParent() : nullptr;
    if (!root)
        return {"the front-end controller has no parent to hold its panels"};
    int32_t count = int32_t(sizeof(kWakeNames) / sizeof(kWakeNames[0]));
    const char* const* names = kWakeNames;
    if (runFlow)
        names = Game::UI::RequiredNames(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string name = names[i];
        const size_t slash = name.find('/');
        Transform* found = FrontEndNameChecksFind(root, name.substr(0, slash));
        if (found && slash != std::string::npos)
            found = found->FindByPath(name.substr(slash + 1).c_str());
        if (!found)
            errors.push_back("the front end looks up '" + name + "', which the scene lacks below '" +
                             root->GetName() + "'");
    }
    return errors;
}
