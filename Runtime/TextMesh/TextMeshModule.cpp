/*
 * Describes the text mesh module to the engine through two functions, one registering the class
 * with its set-up and clean-up hooks, the other its script bindings.
 */
#include "Runtime/TextMesh/TextMeshModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/TextMesh/TextMesh.h"
#include "Runtime/TextMesh/TextMeshBindings.h"

namespace
{
void RegisterTextMeshClasses()
{
    ClassRegistry::AddClassRegistration(TextMesh::kClassID, &TextMesh::RegisterClass, &TextMesh::InitializeClass,
                                        nullptr, &TextMesh::CleanupClass);
}
} // namespace

const EngineModule& GetTextMeshModule()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const EngineModule module = {"TextMesh", &RegisterTextMeshClasses, &RegisterTextMeshBindings,
                                        nullptr,    nullptr,                  nullptr};
    return module;
}
