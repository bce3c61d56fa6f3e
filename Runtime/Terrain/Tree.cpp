/*
 * Gives a tree's mesh renderer its wind just before the renderer is drawn. InitializeClass
 * registers UpdateWind for the will-render message; each call sums the wind zones over the
 * renderer's world bounds, turns the sum into the tree's own space and stores it on the renderer.
 * The component itself keeps no wind between calls.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Misc/WindZone.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/MaterialProperties.h"

IMPLEMENT_OBJECT_CLASS(Tree)

namespace
{
const FastPropertyName& TreeWindProperty()
{
    static const FastPropertyName name("_Wind");
    return name;
}
} // namespace

Tree::Tree(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

Tree::~Tree() {}

void Tree::InitializeClass()
{
    // The data builder runs without the dispatch table: nothing is drawn there.
    if (kOnWillRenderObject.index < 0)
        return;
    AddMessageCallback(kClassID, kOnWillRenderObject, &MessageHandlerNoPayload<Tree, &Tree::UpdateWind>, 0);
}

template <class TransferFunction>
void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Tree)

void Tree::UpdateWind()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Only a plain mesh renderer: the shaders of other renderers take no tree wind.
    auto* renderer = static_cast<MeshRenderer*>(gameObject->FindComponentOfExactClass(MeshRenderer::kClassID));
    if (renderer == nullptr)
        return;
    const Vector4f wind = SumWindForces(GetWindZoneList(), renderer->GetWorldAABB());
    // Only x, y and z form a direction and are turned with the transform; w goes through
    // unchanged.
    const Vector3f local = gameObject->GetTransformComponent()->InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z));
    const float value[4] = {local.x, local.y, local.z, wind.w};
    PropertyValueList& properties = renderer->GetOrCreateCustomProperties();
    properties.Clear();
    properties.SetVector(TreeWindProperty().index, value);
    // The values were changed through a reference, so the renderer is told about it separately.
    renderer->CustomPropertiesChanged();
}
