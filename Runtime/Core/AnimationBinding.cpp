#include "Runtime/Core/AnimationBinding.h"

#include <vector>

namespace
{
struct PendingRegistration
{
    int classID;
    int customType;
    IAnimationBinding* binding;
};

AnimationBindingRegistrar s_Registrar = nullptr;

// Class initialisation (where the renderers and scripts offer their bindings) runs before the engine modules
// start, so registrations made before the registrar exists wait here.
std::vector<PendingRegistration>& Pending()
{
    static std::vector<PendingRegistration> pending;
    return pending;
}
} // namespace

void SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar)
{
    s_Registrar = registrar;
    if (registrar == nullptr)
        return;
    std::vector<PendingRegistration> pending;
    pending.swap(Pending());
    for (const PendingRegistration& entry : pending)
        registrar(entry.classID, entry.customType, entry.binding);
}

void RegisterCustomAnimationBinding(int classID, int customType, IAnimationBinding* binding)
{
    if (s_Registrar != nullptr)
    {
        s_Registrar(classID, customType, binding);
        return;
    }
    std::vector<PendingRegistration>& pending = Pending();
    for (PendingRegistration& entry : pending)
    {
        if (entry.classID == classID && entry.customType == customType)
        {
            entry.binding = binding;
            return;
        }
    }
    pending.push_back({classID, customType, binding});
}
