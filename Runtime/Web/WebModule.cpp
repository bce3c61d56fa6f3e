#include "Runtime/Web/WebModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Web/HardwareStatistics.h"
#include "Runtime/Web/WWWBindings.h"

namespace
{
constexpr EngineFrameStep kWebFrameSteps[] = {
    {.service = kServiceUpdateWebStreams, .function = &UpdateProcessHardwareStatistics},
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
