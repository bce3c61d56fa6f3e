#include "Runtime/Fonts/FontsModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"

namespace
{
void RegisterFontClasses()
{
    // The font back end lives as long as the class: it starts and stops with the class registry.
    ClassRegistry::AddClassRegistration(Font::kClassID, &Font::RegisterClass, &FontBackend::Initialize, nullptr,
                                        &FontBackend::Shutdown);
}

void InitializeFonts()
{
    SetPlayerLoopService(kServiceTextLayoutCachePurge, &TextGeometryCache::CollectUnused);
}

void CleanupFonts()
{
    SetPlayerLoopService(kServiceTextLayoutCachePurge, nullptr);
    TextGeometryCache::Clear();
    ResetBuiltinFont();
}
} // namespace

const EngineModule& GetFontsModule()
{
    static const EngineModule module = {"Fonts", &RegisterFontClasses, nullptr, &InitializeFonts, nullptr,
                                        &CleanupFonts};
    return module;
}
