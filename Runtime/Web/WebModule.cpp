#include "Runtime/Web/WebModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Web/HardwareStatistics.h"
#include "Runtime/Web/WWWBindings.h"
#include "Runtime/Web/WebStream.h"

namespace
{
void UpdateWebFrame()
{
    UpdateWebStreams();
    UpdateProcessHardwareStatistics();
}

constexpr EngineFrameStep kWebFrameSteps[] = {
    {.service = kServiceUpdateWebStreams, .function = &UpdateWebFrame},
};
} // namespace

const EngineModule& GetWebModule()
{
    static const EngineModule module = {"Web",
                                        nullptr,
                                        &RegisterWWWBindings,
                                        nullptr,
                                        &SendProcessHardwareStatistics,
                                        &ReleaseProcessHardwareStatistics,
                                        kWebFrameSteps};
    return module;
}
