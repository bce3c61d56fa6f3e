#include "Runtime/Fonts/FontsModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBindings.h"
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

void CleanupFonts()
{
    TextGeometryCache::Clear();
    ResetBuiltinFont();
}

constexpr EngineFrameStep kFontsFrameSteps[] = {
    {.service = kServiceTextLayoutCachePurge, .function = &TextGeometryCache::CollectUnused},
};
} // namespace

// Its script classes (ScriptApi/Text) join the engine's assembly from their own files.
const EngineModule& GetFontsModule()
{
    static const EngineModule module = {"Fonts", &RegisterFontClasses, &RegisterFontBindings, nullptr, nullptr,
                                        &CleanupFonts, kFontsFrameSteps};
    return module;
}
