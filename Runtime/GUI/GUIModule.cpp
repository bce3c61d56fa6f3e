#include "Runtime/GUI/GUIModule.h"

#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUIElementBindings.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Shaders/GUITextureDrawing.h"

namespace
{
void RegisterGUIClasses()
{
    ClassRegistry::AddClassRegistration(GUIElement::kClassID, &GUIElement::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(GUIText::kClassID, &GUIText::RegisterClass, nullptr, nullptr, nullptr);
    // The GUI texture material is forgotten with the texture element's class.
    ClassRegistry::AddClassRegistration(GUITexture::kClassID, &GUITexture::RegisterClass, nullptr, nullptr,
                                        &ForgetGUITextureMaterial);
    ClassRegistry::AddClassRegistration(GUILayer::kClassID, &GUILayer::RegisterClass, &GUILayer::InitializeClass,
                                        nullptr, &GUILayer::CleanupClass);
}

void InitializeGUI()
{
    SetCameraGUILayerFunction(&RenderCameraGUILayer);
}

void CleanupGUI()
{
    SetCameraGUILayerFunction(nullptr);
    ResetGUITextDefaultFont();
}
} // namespace

const EngineModule& GetGUIModule()
{
    static const EngineModule module = {"GUI",   &RegisterGUIClasses, &RegisterGUIElementBindings, &InitializeGUI,
                                        nullptr, &CleanupGUI};
    return module;
}
