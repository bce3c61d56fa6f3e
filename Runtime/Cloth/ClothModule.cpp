#include "Runtime/Cloth/ClothModule.h"

#include <vector>

#include "Runtime/Cloth/Cloth.h"
#include "Runtime/Cloth/ClothRenderer.h"
#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Cloth/SkinnedCloth.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Physics/ClothInterface.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"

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

    void BeginSkinnedRendererPass() override { UpdateSkinnedMeshesForCloth(m_Skinned); }

    void EndSkinnedRendererPass() override
    {
        UploadSkinnedClothBuffers(m_Skinned);
        m_Skinned.clear();
    }

    // Only skinned cloths live in the pool scenes the pass steps.
    void WriteBack(void* userData) override
    {
        static_cast<Orrin::SkinnedCloth*>(static_cast<Orrin::Cloth*>(userData))->WriteBack();
    }

private:
    // The renderers the pass skinned, between its two ends.
    std::vector<SkinnedMeshRenderer*> m_Skinned;
};

ClothOwners s_ClothOwners;

void RegisterClothClasses()
{
    using namespace Orrin;
    ClassRegistry::AddClassRegistration(Cloth::kClassID, &Cloth::RegisterClass, &Cloth::InitializeClass, nullptr,
                                        &Cloth::CleanupClass);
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
} // namespace

// Neither cloth is bound to scripts, so the module has no internal calls; its pass is the physics manager's frame
// step, which reaches it through the interface.
const EngineModule& GetClothModule()
{
    static const EngineModule module = {"Cloth", &RegisterClothClasses, nullptr, nullptr, nullptr, &CleanupCloth};
    return module;
}
