/*
 * Registers the cloth classes with the class registry and gives physics an object through which it
 * calls back into engine cloths. RegisterClothClasses has to run before a cloth is made, and
 * RemoveClothInterface sets the interface back to null at clean-up.
 */
#include "Runtime/Cloth/ClothRegistration.h"

#include "Runtime/Cloth/Cloth.h"
#include "Runtime/Cloth/ClothRenderer.h"
#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Cloth/SkinnedCloth.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Physics/ClothInterface.h"

namespace
{
// A kit cloth's user data is the engine cloth that made it.
class ClothOwners : public ICloth
{
public:
    // The void pointer is cast straight to Cloth, so the user data must have been stored as a
    // Cloth pointer, not as one to a derived class.
    void ForgetKitCloth(void* userData) override { static_cast<Orrin::Cloth*>(userData)->ForgetKitCloth(); }

    void UpdateSkinnedCloth(Object& cloth, void* vertices, void* normals, void* tangents, uint32_t stride) override
    {
        // The downcast is unchecked: the caller must pass an object that is a SkinnedCloth.
        static_cast<Orrin::SkinnedCloth&>(cloth).SetSkinnedVertices(vertices, normals, tangents, stride);
    }
};

ClothOwners s_ClothOwners;
} // namespace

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

void RemoveClothInterface()
{
    SetClothInterface(nullptr);
}
