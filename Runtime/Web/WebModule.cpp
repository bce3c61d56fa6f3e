#include "Runtime/Web/WebModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Web/WWWBindings.h"

const EngineModule& GetWebModule()
{
    static const EngineModule module = {"Web", nullptr, &RegisterWWWBindings, nullptr, nullptr, nullptr};
    return module;
}
