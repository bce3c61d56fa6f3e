#include "Runtime/GUI/GUIModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GUI/GUITextureDrawing.h"

namespace
{
void CleanupGUI()
{
    ForgetGUITextureMaterial();
}
} // namespace

const EngineModule& GetGUIModule()
{
    static const EngineModule module = {"GUI", nullptr, nullptr, nullptr, nullptr, &CleanupGUI};
    return module;
}
