/*
 * Measures the stretch of a reference mesh that is repeated along a spline and draws it as a wire
 * box when the object is selected. Awake and Update both pass through KeepRepeatBounds, which
 * measures again from the shared mesh while autoCalculateRepeatBounds is set, so values typed into
 * repeatMinZ and repeatLengthZ last only with that flag off.
 */
#include "Game/Track/Deform/DeformToSplineReference.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Vector3;

OrrinEngine::Mesh* DeformToSplineReference::GetSharedMesh()
{
    ScriptRuntime::Ref<OrrinEngine::MeshFilter> filter = get_gameObject()->GetComponent<OrrinEngine::MeshFilter>();
    return OrrinEngine::Object::op_Implicit(filter.Get()) ? filter->get_sharedMesh() : nullptr;
}

void DeformToSplineReference::CalcRepeatBounds()
{
    // Reads the bounds without a test of its own, so a caller must know there is a mesh, as
    // KeepRepeatBounds does. A centre z of 2 with an extent of 3 gives a start of -1 and a length
    // of 6.
    const OrrinEngine::Bounds b = ScriptRuntime::Ref<OrrinEngine::Mesh>(GetSharedMesh())->get_bounds();
    repeatMinZ = b.get_center().z - b.get_extents().z;
    repeatLengthZ = b.get_extents().z * 2.0f;
}

void DeformToSplineReference::KeepRepeatBounds()
{
    if (autoCalculateRepeatBounds && OrrinEngine::Object::op_Implicit(GetSharedMesh()))
        CalcRepeatBounds();
}

void DeformToSplineReference::OnDrawGizmosSelected()
{
    OrrinEngine::Mesh* mesh = GetSharedMesh();
    if (!OrrinEngine::Object::op_Implicit(mesh))
        return;
    const OrrinEngine::Bounds b = mesh->get_bounds();
    const Vector3 min = b.get_min();
    const Vector3 max = b.get_max();
    ScriptRuntime::Ref<OrrinEngine::Transform> t(get_transform());
    const float endZ = repeatMinZ + repeatLengthZ;
    // The corners go round the rectangle in order, so that i and (i + 1) % 4 share an edge and the
    // last joins the first. Width comes from the mesh, depth from the repeat fields.
    const Vector3 bottom[4] = {t->TransformPoint(Vector3(min.x, min.y, repeatMinZ)),
                               t->TransformPoint(Vector3(max.x, min.y, repeatMinZ)),
                               t->TransformPoint(Vector3(max.x, min.y, endZ)),
                               t->TransformPoint(Vector3(min.x, min.y, endZ))};
    const Vector3 up(0.0f, b.get_size().y, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        const Vector3& a = bottom[i];
        const Vector3& c = bottom[(i + 1) % 4];
        OrrinEngine::Gizmos::DrawLine(a, c);
        OrrinEngine::Gizmos::DrawLine(a + up, c + up);
        OrrinEngine::Gizmos::DrawLine(a, a + up);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::DeformToSplineReference, OrrinEngine::ScriptBehaviour, "", "DeformToSplineReference",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(repeatMinZ);
    SCRIPT_FIELD(repeatLengthZ);
    SCRIPT_FIELD(autoCalculateRepeatBounds);
    SCRIPT_METHOD(GetSharedMesh);
    SCRIPT_METHOD(CalcRepeatBounds);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDrawGizmosSelected);
}
