/*
 * Poses a skinned model's bones along a spline and bakes the pose into a separate mesh object.
 * Update decides when Align runs; Align lists the descendants of both renderers in the same order,
 * takes the spacing from the reference list and places its own bones by index at growing distances
 * along the spline. BakeCopy comes last because it captures the skin as the bones then stand.
 */
#include "Game/Splines/AlignBonesToSpline.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace Game
{

using OrrinEngine::Mathf;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

namespace
{
// Every descendant, depth first, each child before its own children.
using AlignedBoneList = System::Collections::Generic::List<OrrinEngine::Transform*>;

// For a single chain this gives root to tip. A branching hierarchy is flattened into one row, with
// a branch's descendants before its next sibling.
void GatherDescendants(OrrinEngine::Transform* parent, AlignedBoneList* out)
{
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        OrrinEngine::Transform* child = parent->GetChild(i);
        out->Add(child);
        GatherDescendants(child, out);
    }
}

void LogText(const char* text, bool error)
{
    auto* message = reinterpret_cast<System::Object*>(System::String::New(text));
    if (error)
        OrrinEngine::Debug::LogError(message);
    else
        OrrinEngine::Debug::Log(message);
}
}

void AlignBonesToSpline::Update()
{
    if (Execute || Realtime)
        Align();
    // Cleared even when Align returned early, so a request made without a spline or reference is
    // dropped, not kept for later.
    Execute = false;
}

Quaternion AlignBonesToSpline::MakeQuatSane(Quaternion q)
{
    const Vector3 euler = q.get_eulerAngles();
    // The shift by 360 before and after moves the wrap point: 370 becomes 730, wraps to 10 and
    // ends as -350, while 90 stays 90.
    auto sane = [](float angle) { return Mathf::Repeat(angle + 360.0f, 720.0f) - 360.0f; };
    return Quaternion::Euler(sane(euler.x), sane(euler.y), sane(euler.z));
}

void AlignBonesToSpline::Align()
{
    if (!OrrinEngine::Object::op_Implicit(spline) || !OrrinEngine::Object::op_Implicit(referenceMesh))
        return;
    ScriptRuntime::Ref<OrrinEngine::SkinnedMeshRenderer> own = GetComponent<OrrinEngine::SkinnedMeshRenderer>();
    if (!OrrinEngine::Object::op_Implicit(own.Get()))
    {
        LogText("Script must be added to a SkinnedMeshRenderer object", false);
        return;
    }
    if (OrrinEngine::Object::op_Equality(own.Get(), referenceMesh))
    {
        LogText("Cannot use own mesh as reference", true);
        return;
    }
    ScriptRuntime::Ref<AlignedBoneList> referenceBones(ScriptRuntime::New<AlignedBoneList>());
    ScriptRuntime::Ref<AlignedBoneList> ownBones(ScriptRuntime::New<AlignedBoneList>());
    GatherDescendants(referenceMesh->get_transform(), referenceBones.Get());
    GatherDescendants(get_transform(), ownBones.Get());
    std::vector<float> lengths;
    float sum = 0.0f;
    // Starts at 1 because the first bone's local position is its offset from the renderer's
    // object, not a distance between bones. N reference bones therefore give N - 1 lengths.
    for (int32_t i = 1; i < referenceBones->get_Count(); ++i)
    {
        lengths.push_back(referenceBones->get_Item(i)->get_localPosition().get_magnitude());
        sum += lengths.back();
    }
    // A reference chain of no length puts every bone at the start rather than at a position of NaN.
    const float scale = sum > 0.0f ? spline->get_Length() / sum : 0.0f;
    // Lengths 1 and 3 on a spline of length 8 give a scale of 2, so the first two bones sit at
    // distances 0 and 2.
    float u = 0.0f;
    // Own bones beyond the reference lengths are not placed by the loop; the last one is handled
    // after it.
    const int32_t placed = std::min(int32_t(lengths.size()), ownBones->get_Count());
    for (int32_t j = 0; j < placed; ++j)
    {
        const float tf = spline->DistanceToTF(u);
        OrrinEngine::Transform* bone = ownBones->get_Item(j);
        // These are world positions, so the list's order of parent before child matters: moving a
        // parent later would carry an already placed child along.
        bone->set_position(spline->Interpolate(tf));
        bone->set_rotation(MakeQuatSane(spline->GetOrientationFast(tf)));
        u += scale * lengths[size_t(j)];
    }
    // The last bone is pinned to the spline's end, whatever distance the loop may have given it.
    if (ownBones->get_Count() > 0)
    {
        OrrinEngine::Transform* last = ownBones->get_Item(ownBones->get_Count() - 1);
        last->set_position(spline->Interpolate(1.0f));
        last->set_rotation(MakeQuatSane(spline->GetOrientationFast(1.0f)));
    }
    BakeCopy(own.Get());
}

void AlignBonesToSpline::BakeCopy(OrrinEngine::SkinnedMeshRenderer* skinned)
{
    auto* copy = ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("Copy"));
    ScriptRuntime::Ref<OrrinEngine::MeshFilter> filter = copy->AddComponent<OrrinEngine::MeshFilter>();
    ScriptRuntime::Ref<OrrinEngine::MeshRenderer> renderer = copy->AddComponent<OrrinEngine::MeshRenderer>();
    auto* mesh = ScriptRuntime::New<OrrinEngine::Mesh>();
    skinned->BakeMesh(mesh);
    // Works from the baked vertices, so it has to follow BakeMesh.
    mesh->RecalculateNormals();
    filter->set_sharedMesh(mesh);
    renderer->set_sharedMaterials(skinned->get_sharedMaterials());
}

}

SCRIPT_DEFINE_CLASS(Game::AlignBonesToSpline, OrrinEngine::ScriptBehaviour, "", "AlignBonesToSpline",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(Realtime);
    SCRIPT_FIELD(Execute);
    SCRIPT_FIELD(spline);
    SCRIPT_FIELD(referenceMesh);
    SCRIPT_METHOD(Align);
    SCRIPT_METHOD(MakeQuatSane);
}
