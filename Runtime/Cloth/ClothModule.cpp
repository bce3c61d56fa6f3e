#include "Runtime/Cloth/ClothModule.h"

#include "Runtime/Cloth/Cloth.h"
#include "Runtime/Cloth/ClothRenderer.h"
#include "Runtime/Cloth/ClothSimulation.h"
#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Cloth/SkinnedCloth.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Physics/ClothInterface.h"

namespace
{
// A kit cloth's user data is the engine cloth that made it.
class ClothOwners : public ICloth
{
public:
    void ForgetKitCloth(void* userData) override { static_cast<Orrin::Cloth*>(userData)->ForgetKitCloth(); }

    void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) override
    {
        static_cast<Orrin::SkinnedCloth&>(cloth).SetSkinnedVertices(vertices, normals, tangents, stride);
    }
};

ClothOwners s_ClothOwners;

void RegisterClothClasses()
{
    using namespace Orrin;
    ClassRegistry::AddClassRegistration(Cloth::kClassID, &Cloth::RegisterClass, &Cloth::InitializeClass, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(InteractiveCloth::kClassID, &InteractiveCloth::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(ClothRenderer::kClassID, &ClothRenderer::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(SkinnedCloth::kClassID, &SkinnedCloth::RegisterClass, nullptr, nullptr,
                                        nullptr);
    // Before any cloth exists, so that physics can reach every one it holds.
    SetClothInterface(&s_ClothOwners);
}

void CleanupCloth()
{
    SetClothInterface(nullptr);
}

constexpr EngineFrameStep kClothFrameSteps[] = {
    {.hookSlot = kHookPhysicsJobPass, .function = &SimulateCloth},
};
} // namespace

// Neither cloth is bound to scripts, so the module has no internal calls.
const EngineModule& GetClothModule()
{
    static const EngineModule module = {"Cloth", &RegisterClothClasses, nullptr, nullptr, nullptr, &CleanupCloth,
                                        kClothFrameSteps};
    return module;
}
