#include "Runtime/Core/AnimationBinding.h"

namespace
{
AnimationBindingRegistrar s_Registrar = nullptr;
}

void SetAnimationBindingRegistrar(AnimationBindingRegistrar registrar)
{
    s_Registrar = registrar;
}

void RegisterCustomAnimationBinding(int classID, int customType, IAnimationBinding* binding)
{
    if (s_Registrar != nullptr)
        s_Registrar(classID, customType, binding);
}
