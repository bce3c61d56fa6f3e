/*
 * Builds a mesh along a spline and keeps it current as the spline changes. Refresh runs the whole
 * chain: BuildCaps picks the cross-section, Prepare samples the range into mSegmentInfo, the two
 * total methods size the buffers, and Extrude fills them before they go to the mesh. These steps
 * share StartMeshInfo, EndMeshInfo and mSegmentInfo, so they work only in that order. OnEnable
 * finds or makes the output mesh, Start and Update tie rebuilding to the spline, and OnDisable
 * destroys the mesh if the builder made it.
 */
#include "Game/Splines/SplinePathMeshBuilder.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineGroup.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <string>

namespace Game
{

using Bendy::Utils::BendyMeshSegmentInfo;
using Bendy::Utils::MeshHelper;
using Bendy::Utils::MeshInfo;
using OrrinEngine::Mesh;
using OrrinEngine::MeshFilter;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;
using SegmentInfoList = System::Collections::Generic::List<BendyMeshSegmentInfo>;

// The list is allocated up front because get_SegmentSteps reads it without a null check, even
// before the first Refresh.
SplinePathMeshBuilder::SplinePathMeshBuilder() : mSegmentInfo(ScriptRuntime::New<SegmentInfoList>()) {}

SplinePathMeshBuilder* SplinePathMeshBuilder::Create()
{
    Ref<OrrinEngine::GameObject> owner =
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("BendyMeshPath"));
    if (!ObjectAlive(owner->GetComponent<MeshFilter>().Get()))
        owner->AddComponent<MeshFilter>();
    if (!ObjectAlive(owner->GetComponent<OrrinEngine::MeshRenderer>().Get()))
        owner->AddComponent<OrrinEngine::MeshRenderer>();
    // The builder is added last, so the filter and renderer are already in place when its OnEnable
    // looks for the filter.
    return owner->AddComponent<SplinePathMeshBuilder>().Get();
}

// Yields null when Spline is of another kind, such as a group, which get_TargetSplineGroup covers.
BendySpline* SplinePathMeshBuilder::get_TargetSpline()
{
    return ScriptRuntime::As<BendySpline>(reinterpret_cast<System::Object*>(Spline));
}

BendySplineGroup* SplinePathMeshBuilder::get_TargetSplineGroup()
{
    return ScriptRuntime::As<BendySplineGroup>(reinterpret_cast<System::Object*>(Spline));
}

int32_t SplinePathMeshBuilder::get_VertexCount()
{
    return ObjectAlive(mMesh) ? mMesh->get_vertexCount() : 0;
}

// Counts from the index buffer, three entries to a triangle, so padding reserved for shapes
// without loops is included.
int32_t SplinePathMeshBuilder::get_TriangleCount()
{
    return mTris != nullptr ? mTris->get_Length() / 3 : 0;
}

OrrinEngine::Transform* SplinePathMeshBuilder::get_Transform()
{
    if (!ObjectAlive(mTransform))
        mTransform = get_transform().Get();
    return mTransform;
}

Mesh* SplinePathMeshBuilder::ShapeMesh()
{
    return ObjectAlive(StartMesh) ? StartMesh : nullptr;
}

// Falls back to the start shape, so a single mesh is enough to cap both ends.
Mesh* SplinePathMeshBuilder::EndShapeMesh()
{
    return ObjectAlive(EndMesh) ? EndMesh : ShapeMesh();
}

// The number of vertices one ring adds to the buffer. A shape with border loops contributes only
// its loop vertices, one without contributes all of its vertices. Extrude and getTotalVertexCount
// both build on this figure, so they must keep agreeing on it.
int32_t SplinePathMeshBuilder::RingSize()
{
    if (StartMeshInfo == nullptr)
        return 0;
    return StartMeshInfo->get_LoopVertexCount() > 0 ? StartMeshInfo->get_LoopVertexCount()
                                                    : StartMeshInfo->get_VertexCount();
}

void SplinePathMeshBuilder::Refresh()
{
    // Reset first so that a Prepare that gives up early leaves null here, which the check after it
    // takes as nothing to build.
    StartMeshInfo = nullptr;
    EndMeshInfo = nullptr;
    // Emptied ahead of the early returns, so a spline that is missing, not ready or of zero length
    // leaves an empty mesh instead of the previous shape.
    if (ObjectAlive(mMesh))
        mMesh->Clear();
    if (!ObjectAlive(mMesh) || !ObjectAlive(Spline) || !Spline->get_IsInitialized() || Spline->get_Length() == 0.0f)
        return;
    // BuildCaps may replace StartMesh, which Prepare then reads. Prepare also clamps FromTF and
    // ToTF, so the range can be tested only after both have run.
    BuildCaps();
    Prepare();
    if (ShapeMesh() == nullptr || StartMeshInfo == nullptr || ToTF - FromTF == 0.0f)
        return;
    if (getTotalVertexCount() > kMaxVertices)
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(System::String::New(
            "SplinePathMeshBuilder: the path needs more than " + std::to_string(kMaxVertices) +
            " vertices, more than a mesh can index; nothing built. Raise ExtrusionParameter or shorten the range.")));
        // With the rings dropped, get_SegmentSteps reports 0 for a path that was refused.
        mSegmentInfo->Clear();
        return;
    }
    // Extrude writes through raw pointers without bounds checks, so whatever it emits must be
    // matched exactly by the two total methods that size these arrays.
    mVerts = ScriptRuntime::ArrayOf<Vector3>::New(getTotalVertexCount());
    mUV = ScriptRuntime::ArrayOf<Vector2>::New(mVerts->get_Length());
    mTris = ScriptRuntime::ArrayOf<int32_t>::New(getTotalTriIndexCount());
    Extrude();
    mMesh->set_vertices(mVerts);
    mMesh->set_uv(mUV);
    mMesh->set_triangles(mTris);
    // Normals are worked out from the triangles, so this waits until all buffers are set; the
    // optional tangent pass comes after it.
    mMesh->RecalculateNormals();
    if (CalculateTangents)
        MeshHelper::CalculateMeshTangents(mMesh);
}

// The generated shapes overwrite StartMesh on every Refresh, so an authored StartMesh lasts only
// under Custom. EndMesh is left alone in every mode.
void SplinePathMeshBuilder::BuildCaps()
{
    switch (CapShape)
    {
    case MeshCapShape::Line:
        StartMesh = MeshHelper::CreateLineMesh(CapWidth);
        break;
    case MeshCapShape::NGon:
        StartMesh = MeshHelper::CreateNgonMesh(CapSegments, CapWidth, CapHollow);
        break;
    case MeshCapShape::Rectangle:
        StartMesh = MeshHelper::CreateRectangleMesh(CapWidth, CapHeight, CapHollow);
        break;
    case MeshCapShape::Custom:
        break;
    }
}

// A negative distance means the caller knows only the TF, and the segment is then built without
// one. Scale is sampled here, so an OnGetScale handler is asked once for each ring added.
void SplinePathMeshBuilder::AddRing(float tf, float distance)
{
    const Vector3 scale = getScale(tf);
    mSegmentInfo->Add(distance < 0.0f ? BendyMeshSegmentInfo(this, tf, scale)
                                      : BendyMeshSegmentInfo(this, tf, distance, scale));
}

void SplinePathMeshBuilder::Prepare()
{
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones, none of which could bring tf up to ToTF.
    if (!ObjectAlive(Spline) || ShapeMesh() == nullptr || !(ExtrusionParameter > 0.0f))
        return;
    // Only the start shape supplies the rings. The end shape is used for the end cap alone, so a
    // different EndMesh does not change the body of the extrusion.
    StartMeshInfo = ScriptRuntime::New<MeshInfo>(ShapeMesh(), true, false);
    EndMeshInfo = ScriptRuntime::New<MeshInfo>(EndShapeMesh(), false, true);
    mSegmentInfo->Clear();
    FromTF = OrrinEngine::Mathf::Clamp01(FromTF);
    // The corrected range is written back to the fields. A ToTF below FromTF is raised to it: 0.6
    // to 0.2 becomes 0.6 to 0.6, an empty range that builds nothing.
    ToTF = OrrinEngine::Mathf::Clamp01(std::max(FromTF, ToTF));
    if (FromTF == ToTF)
        return;
    // Past this many rings the mesh is refused anyway; stopping here also ends a step too small to advance TF.
    const int32_t ringLimit = kMaxVertices / std::max(RingSize(), 1) + 1;
    // With 10 vertices to a ring the limit is 65535 / 10 + 1 = 6554. Room runs out only once 6555
    // rings are stored, and those already need 65550 vertices, so Refresh is sure to refuse the
    // mesh instead of building a truncated one.
    auto roomLeft = [&] { return mSegmentInfo->get_Count() <= ringLimit; };
    float tf = FromTF;
    switch (Extrusion)
    {
    case MeshExtrusion::FixedF:
        for (; tf < ToTF && roomLeft(); tf += ExtrusionParameter)
            AddRing(tf, -1.0f);
        break;
    case MeshExtrusion::FixedDistance:
    {
        float d = Spline->TFToDistance(FromTF);
        // The position is tracked as a length and turned back into a TF for each ring, which keeps
        // the spacing even where TF and length do not advance in step.
        for (tf = Spline->DistanceToTF(d); tf < ToTF && roomLeft(); tf = Spline->DistanceToTF(d))
        {
            AddRing(tf, d);
            d += ExtrusionParameter;
        }
        break;
    }
    case MeshExtrusion::Adaptive:
    {
        int32_t direction = 1;
        while (tf < ToTF && roomLeft())
        {
            AddRing(tf, -1.0f);
            // ExtrusionParameter is passed as an angle here, while FixedF takes it as a TF step
            // and FixedDistance as a length. Switching Extrusion therefore calls for a new value.
            Spline->MoveByAngle(tf, direction, ExtrusionParameter, BendyClamping::Clamp, 0.005f);
        }
        break;
    }
    }
    // Closes the range with a ring at its end, whichever mode ran. In FixedF from 0 to 1 by 0.3,
    // the loop adds rings at 0, 0.3, 0.6 and 0.9 and leaves tf at 1.2, so the last ring goes to 1,
    // five in all.
    AddRing(OrrinEngine::Mathf::Approximately(tf, ToTF) ? tf : ToTF, -1.0f);
}

int32_t SplinePathMeshBuilder::getTotalVertexCount()
{
    if (ShapeMesh() == nullptr || StartMeshInfo == nullptr)
        return 0;
    // Caps get vertices of their own instead of sharing the end rings, because they carry the
    // shape's own UVs. Five rings of 10 with two caps of 12 come to 50 + 24 = 74.
    int32_t count = get_SegmentSteps() * RingSize();
    if (StartCap)
        count += StartMeshInfo->get_VertexCount();
    if (EndCap && EndMeshInfo != nullptr)
        count += EndMeshInfo->get_VertexCount();
    return count;
}

int32_t SplinePathMeshBuilder::getTotalTriIndexCount()
{
    if (StartMeshInfo == nullptr)
        return 0;
    int32_t count = 0;
    if (StartCap)
        count += StartMeshInfo->Triangles->get_Length();
    if (EndCap && EndMeshInfo != nullptr)
        count += EndMeshInfo->Triangles->get_Length();
    const int32_t joins = std::max(get_SegmentSteps() - 1, 0);
    // Without loops, a join between two rings of 4 vertices takes 6 * 3 = 18 indices. For a shape
    // of 2 vertices the minimum of 2 reserves 12 although Extrude writes 6; it repeats this
    // formula to find where the caps start, so change both together.
    if (StartMeshInfo->get_LoopVertexCount() > 0)
        count += StartMeshInfo->get_LoopTriIndexCount() * joins;
    else
        count += 6 * joins * std::max(2, StartMeshInfo->get_VertexCount() - 1);
    return count;
}

// The tf passed in is the place on the whole spline, not within the extruded range: a path from
// 0.5 to 1 reads only the second half of the curve. Delegate without a handler and AnimationCurve
// without a curve both fall back to a scale of one.
Vector3 SplinePathMeshBuilder::getScale(float tf)
{
    const Vector3 one(1.0f, 1.0f, 1.0f);
    switch (ScaleModifier)
    {
    case MeshScaleModifier::ControlPoint:
        return Spline->InterpolateScale(tf);
    case MeshScaleModifier::UserValue:
        return Spline->InterpolateUserValue(tf, ScaleModifierUserValueSlot);
    case MeshScaleModifier::Delegate:
        return OnGetScale.handlers != nullptr ? OnGetScale.handlers->Invoke(this, tf) : one;
    case MeshScaleModifier::AnimationCurve:
        return ScaleModifierCurve != nullptr ? one * ScaleModifierCurve->Evaluate(tf) : one;
    case MeshScaleModifier::None:
        break;
    }
    return one;
}

// Texture v for ring index out of count. With UVParameter 2 and ring 1 of 4, StretchV gives 2 * 1
// / 4 = 0.5 and StretchVSegment gives 2; Absolute at distance 6 gives 6 / 2 = 3, so there a larger
// parameter stretches the texture.
float SplinePathMeshBuilder::getV(BendyMeshSegmentInfo info, int32_t index, int32_t count)
{
    switch (UV)
    {
    case MeshUV::Absolute:
        return info.get_Distance() / UVParameter;
    case MeshUV::StretchVSegment:
        return UVParameter * float(index);
    case MeshUV::StretchV:
        break;
    }
    return UVParameter * float(index) / float(count);
}

void SplinePathMeshBuilder::Extrude()
{
    const int32_t S = get_SegmentSteps();
    const int32_t R = RingSize();
    Ref<MeshInfo> shape(StartMeshInfo);
    const bool loops = shape->get_LoopVertexCount() > 0;
    Vector3* verts = mVerts->Data();
    Vector2* uv = mUV->Data();
    int32_t* tris = mTris->Data();
    // Runs on through the rings, the start cap and the end cap; the index code below relies on
    // this order.
    int32_t vi = 0;
    // Ring vertices in loop order: entry o + k of the loop arrays is position k of the loop starting at o.
    for (int32_t i = 0; i < S; ++i)
    {
        BendyMeshSegmentInfo info = mSegmentInfo->get_Item(i);
        const float v = getV(info, i, S);
        if (loops)
            for (int32_t e = 0; e < shape->get_LoopVertexCount(); ++e)
            {
                verts[vi] = info.Matrix.MultiplyPoint3x4((*shape->EdgeVertices)[e]);
                uv[vi++] = Vector2((*shape->EdgeUV)[e].x, v);
            }
        else
            for (int32_t k = 0; k < shape->get_VertexCount(); ++k)
            {
                verts[vi] = info.Matrix.MultiplyPoint3x4((*shape->Vertices)[k]);
                uv[vi++] = Vector2(k < shape->UVs->get_Length() ? (*shape->UVs)[k].x : 0.0f, v);
            }
    }
    // Appends a cap, moved into place by its ring's matrix, and returns the index of its first
    // vertex so that its triangles can be shifted by that amount.
    auto placeCap = [&](MeshInfo* cap, const BendyMeshSegmentInfo& at) {
        const int32_t first = vi;
        Ref<ScriptRuntime::ArrayOf<Vector3>> placed(cap->TRSVertices(at.Matrix));
        for (int32_t k = 0; k < placed->get_Length(); ++k)
        {
            verts[first + k] = (*placed)[k];
            // A shape may have fewer UVs than vertices, so the copy is checked for each vertex.
            if (k < cap->UVs->get_Length())
                uv[first + k] = (*cap->UVs)[k];
        }
        vi += placed->get_Length();
        return first;
    };
    const int32_t startFirst = StartCap ? placeCap(shape.Get(), mSegmentInfo->get_Item(0)) : 0;
    const int32_t endFirst = EndCap ? placeCap(EndMeshInfo, mSegmentInfo->get_Item(S - 1)) : 0;

    int32_t ti = 0;
    for (int32_t c = 0; c + 1 < S; ++c)
    {
        const int32_t b0 = c * R;
        const int32_t b1 = (c + 1) * R;
        if (loops)
        {
            int32_t o = 0;
            for (Bendy::Utils::EdgeLoop* loop : *shape->EdgeLoops)
            {
                const int32_t count = loop->get_vertexCount();
                for (int32_t k = 0; k < count; ++k)
                {
                    const int32_t p = o + k;
                    // The modulo joins the last vertex of a loop to its first, and o keeps
                    // separate loops apart. With two loops of 4 (R = 8), join c = 1 and k = 3 in
                    // the second loop, p = 7 and q = 4, so the quad is 15, 23, 12 and 23, 20, 12.
                    const int32_t q = o + (k + 1) % count;
                    const int32_t quad[6] = {b0 + p, b1 + p, b0 + q, b1 + p, b1 + q, b0 + q};
                    std::copy_n(quad, 6, tris + ti);
                    ti += 6;
                }
                o += count;
            }
        }
        else
            for (int32_t k = 0; k + 1 < R; ++k)
            {
                // An open shape is not wrapped round, so R vertices give R - 1 quads.
                const int32_t p = b0 + k;
                const int32_t quad[6] = {p, p + R, p + R + 1, p + R + 1, p + 1, p};
                std::copy_n(quad, 6, tris + ti);
                ti += 6;
            }
    }
    // The ring part of a shape without loops is reserved larger than it is written; caps follow the reservation.
    if (!loops)
        ti = 6 * std::max(S - 1, 0) * std::max(2, shape->get_VertexCount() - 1);
    if (StartCap)
        for (int32_t index : *shape->Triangles)
            tris[ti++] = index + startFirst;
    // EndMeshInfo needs no null check here because Prepare sets it together with StartMeshInfo,
    // which Refresh has tested.
    if (EndCap)
        for (int32_t index : *EndMeshInfo->Triangles)
            tris[ti++] = index + endFirst;
}

// Update and OnDisable remove the subscription with a handler obtained from a separate call. That
// relies on delegates with the same target and method comparing equal, as they do in .NET.
RefreshEvent* SplinePathMeshBuilder::Handler()
{
    return RefreshEvent::FromMember<&SplinePathMeshBuilder::OnSplineRefresh, RefreshEvent>(
        reinterpret_cast<System::Object*>(this));
}

// AutoRefreshSpeed is a minimum interval, not a rate. At 0.5, after a rebuild at 10.0, an event at
// 10.3 is dropped, not deferred, and one at 10.6 rebuilds.
void SplinePathMeshBuilder::OnSplineRefresh(BendySplineBase*)
{
    const float now = OrrinEngine::Time::get_realtimeSinceStartup();
    if (now - mLastRefresh > AutoRefreshSpeed)
    {
        mLastRefresh = now;
        Refresh();
    }
}

void SplinePathMeshBuilder::OnEnable()
{
    mMeshFilter = get_gameObject()->GetComponent<MeshFilter>().Get();
    if (ObjectAlive(mMeshFilter))
    {
        // A mesh already on the filter is adopted as the output, so Refresh clears and refills it.
        // Only a mesh created here is recorded in mOwnMesh, which is what later allows OnDisable
        // to destroy it.
        mMesh = mMeshFilter->get_sharedMesh();
        if (!ObjectAlive(mMesh))
        {
            mMesh = ScriptRuntime::New<Mesh>();
            mMesh->set_name(System::String::New("BendyMesh"));
            mMesh->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
            mMeshFilter->set_sharedMesh(mMesh);
            mOwnMesh = mMesh;
        }
    }
    // In play mode the first build is left to Start, which waits for the spline; in the editor the
    // spline is initialized on the spot.
    if (OrrinEngine::Application::get_isPlaying())
        return;
    if (ObjectAlive(Spline) && !Spline->get_IsInitialized())
        Spline->RefreshImmediately(true, true, false);
    Refresh();
}

ScriptRuntime::Enumerator SplinePathMeshBuilder::Start()
{
    if (!ObjectAlive(Spline))
        co_return;
    // Checks again on each pass that the spline is alive, since it may be destroyed while this
    // waits.
    while (ObjectAlive(Spline) && !Spline->get_IsInitialized())
        co_yield nullptr;
    Refresh();
}

void SplinePathMeshBuilder::Update()
{
    if (!ObjectAlive(Spline) || !Spline->get_IsInitialized())
        return;
    // Removing before adding keeps repeated updates from stacking up subscriptions, and lets a
    // change of AutoRefresh take effect at the next Update.
    Spline->remove_OnRefresh(Handler());
    if (AutoRefresh)
        Spline->add_OnRefresh(Handler());
}

void SplinePathMeshBuilder::OnDisable()
{
    if (ObjectAlive(Spline))
        Spline->remove_OnRefresh(Handler());
    // Compares what the filter shows now with the builder's own mesh, so a mesh assigned by
    // someone else in the meantime is left alone.
    Mesh* shared = ObjectAlive(mMeshFilter) ? mMeshFilter->get_sharedMesh() : nullptr;
    if (!ObjectAlive(shared) || shared != mOwnMesh)
        return;
    if (OrrinEngine::Application::get_isPlaying())
        OrrinEngine::Object::Destroy(shared);
    else
        OrrinEngine::Object::DestroyImmediate(shared, true);
    mOwnMesh = nullptr;
    mMesh = nullptr;
    OrrinEngine::Resources::UnloadUnusedAssets();
}

OrrinEngine::GameObject* SplinePathMeshBuilder::Detach()
{
    Ref<OrrinEngine::GameObject> detached =
        ScriptRuntime::New<OrrinEngine::GameObject>(System::String::New("BendyMeshPath_detached"));
    detached->get_transform()->set_position(get_transform()->get_position());
    Ref<MeshFilter> filter = detached->AddComponent<MeshFilter>();
    Ref<OrrinEngine::MeshRenderer> renderer = detached->AddComponent<OrrinEngine::MeshRenderer>();
    if (ObjectAlive(mMesh))
    {
        // The detached object needs its own copy, because the next Refresh clears mMesh.
        // Materials, in contrast, are shared with the builder's renderer.
        Ref<Mesh> copy(reinterpret_cast<Mesh*>(OrrinEngine::Object::Instantiate(mMesh)));
        copy->set_name(System::String::New("BendyMesh"));
        copy->RecalculateBounds();
        filter->set_sharedMesh(copy.Get());
    }
    Ref<OrrinEngine::MeshRenderer> own = get_gameObject()->GetComponent<OrrinEngine::MeshRenderer>();
    if (ObjectAlive(own.Get()))
        renderer->set_sharedMaterials(own->get_sharedMaterials());
    return detached.Get();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, MeshExtrusion, "", "MeshExtrusion", Game::GetScriptImage, GRUM_ENUM_MeshExtrusion)
SCRIPT_DEFINE_ENUM_TABLE(Game, MeshCapShape, "", "MeshCapShape", Game::GetScriptImage, GRUM_ENUM_MeshCapShape)
SCRIPT_DEFINE_ENUM_TABLE(Game, MeshUV, "", "MeshUV", Game::GetScriptImage, GRUM_ENUM_MeshUV)
SCRIPT_DEFINE_ENUM_TABLE(Game, MeshScaleModifier, "", "MeshScaleModifier", Game::GetScriptImage,
                         GRUM_ENUM_MeshScaleModifier)

SCRIPT_DEFINE_CLASS_FLAGS(Game::OnGetScaleEvent, System::MulticastDelegate, "", "OnGetScaleEvent",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<OrrinEngine::Vector3(Game::SplinePathMeshBuilder*, float)>::DefineInvoke<
        Game::OnGetScaleEvent>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::SplinePathMeshBuilder, OrrinEngine::ScriptBehaviour, "", "SplinePathMeshBuilder",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(OnEnable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(OnDisable, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Start, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(Update, ScriptRuntime::kMethodPrivate);
    using namespace ScriptRuntime;
    using Game::SplinePathMeshBuilder;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    // Ensures the filter that OnEnable looks up and the renderer whose materials Detach passes on.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(),
                                                     ScriptRuntime::TypeObjectOf<OrrinEngine::MeshRenderer>());
    SCRIPT_FIELD(Spline);
    SCRIPT_FIELD(FromTF);
    SCRIPT_FIELD(ToTF);
    SCRIPT_FIELD(FastInterpolation);
    SCRIPT_FIELD(UseWorldPosition);
    SCRIPT_FIELD(Extrusion);
    SCRIPT_FIELD(ExtrusionParameter);
    SCRIPT_FIELD(CapShape);
    SCRIPT_FIELD(CapWidth);
    SCRIPT_FIELD(CapHeight);
    SCRIPT_FIELD(CapHollow);
    SCRIPT_FIELD(CapSegments);
    SCRIPT_FIELD(StartCap);
    SCRIPT_FIELD(StartMesh);
    SCRIPT_FIELD(EndCap);
    SCRIPT_FIELD(EndMesh);
    SCRIPT_FIELD(UV);
    SCRIPT_FIELD(UVParameter);
    SCRIPT_FIELD(CalculateTangents);
    SCRIPT_FIELD(ScaleModifier);
    SCRIPT_FIELD(ScaleModifierUserValueSlot);
    SCRIPT_FIELD(ScaleModifierCurve);
    SCRIPT_FIELD(AutoRefresh);
    SCRIPT_FIELD(AutoRefreshSpeed);
    // Working state from here to mOwnMesh is left out of saved data; OnEnable and Refresh set it
    // up again.
    SCRIPT_FIELD(mMesh, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mMeshFilter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mVerts, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUV, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTris, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLastRefresh, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSegmentInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(StartMeshInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(EndMeshInfo, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOwnMesh, kFieldPrivate | kFieldNotSerialized);
    builder.EventField<&SplinePathMeshBuilder::OnGetScale>("OnGetScale");
    SCRIPT_METHOD(Create);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(Detach);
    SCRIPT_METHOD(get_TargetSpline);
    SCRIPT_METHOD(get_TargetSplineGroup);
    SCRIPT_METHOD(get_VertexCount);
    SCRIPT_METHOD(get_TriangleCount);
    SCRIPT_METHOD(get_Mesh);
    SCRIPT_METHOD(get_Transform);
    SCRIPT_METHOD(get_SegmentSteps);
    SCRIPT_METHOD(add_OnGetScale);
    SCRIPT_METHOD(remove_OnGetScale);
    // The build steps are registered with family access, .NET's protected, although they are
    // public in C++.
    SCRIPT_METHOD(BuildCaps, kMethodFamily);
    SCRIPT_METHOD(Prepare, kMethodFamily);
    SCRIPT_METHOD(Extrude, kMethodFamily);
    SCRIPT_METHOD(getTotalVertexCount, kMethodFamily);
    SCRIPT_METHOD(getTotalTriIndexCount, kMethodFamily);
    SCRIPT_METHOD(getScale, kMethodFamily);
    SCRIPT_METHOD(getV, kMethodFamily);
    SCRIPT_METHOD(OnSplineRefresh);
}
