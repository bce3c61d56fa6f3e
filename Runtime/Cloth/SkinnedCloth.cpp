/*
 * Feeds a renderer's skinned vertices to a cloth simulation and puts the result back in the same
 * buffer. SetSkinnedVertices takes the vertices, calls Create when the mesh has changed, and keeps
 * the buffer pointers and the inverse root rotation that WriteBack later uses. LateUpdate turns
 * the root bone's motion into an acceleration on the particles and advances a blend, which
 * ApplyCoefficients multiplies into their travel limits. Cloth and renderer hold each other's
 * instance ID: Create and enabling set the link, Release and disabling clear it.
 */
#include "Runtime/Cloth/SkinnedCloth.h"

#include <algorithm>
#include <cstring>

#include "Platform/Physics/PhysicsCloth.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
// Turns per-frame differences into rates: a delta of 0.02 gives 50. With no time manager, or a
// delta of 1e-5 or less, the answer is 1, so a stopped clock causes no division by zero.
float InverseFrameDelta()
{
    TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    return dt > 1e-5f ? 1.0f / dt : 1.0f;
}

Vector3f ReadVector(const uint8_t* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

void WriteVector(uint8_t* p, const Vector3f& v)
{
    std::memcpy(p, &v, sizeof(v));
}
} // namespace

namespace Orrin
{
IMPLEMENT_OBJECT_CLASS(SkinnedCloth)

SkinnedCloth::SkinnedCloth(MemLabelId label, ObjectCreationMode mode)
    : Cloth(label, mode), m_InverseRootRotation(Matrix3x3f::identity), m_LateNode(this)
{
}

// Once the base destructor runs, virtual calls no longer reach this class, so the renderer's link
// has to be undone here.
SkinnedCloth::~SkinnedCloth()
{
    SkinnedCloth::Release();
}

template <class TransferFunction>
void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", 1);
}

IMPLEMENT_TRANSFER_FUNCTIONS(SkinnedCloth)

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager()
{
    GetLateBehaviourManager().InsertIntoOrderList(-1, m_LateNode);
}

void SkinnedCloth::RemoveFromManager()
{
    m_LateNode.RemoveFromList();
}

SkinnedMeshRenderer* SkinnedCloth::GetRenderer() const
{
    if (GetGameObjectPtr() == nullptr)
        return nullptr;
    return static_cast<SkinnedMeshRenderer*>(GetGameObject().FindComponentDerivedFrom(SkinnedMeshRenderer::kClassID));
}

Transform* SkinnedCloth::GetRootTransform() const
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    return renderer != nullptr ? &renderer->GetActualRootBone() : nullptr;
}

// A renderer that has since been linked to another cloth keeps that link, because its cloth ID no
// longer matches.
void SkinnedCloth::Release()
{
    Cloth::Release();
    // The renderer draws its own skinning again; one that already went is left alone.
    if (m_LinkedRenderer != 0)
        if (auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(Object::IDToPointer(m_LinkedRenderer)))
            if (renderer->GetClothInstanceID() == GetInstanceID())
                renderer->SetClothInstanceID(0);
    m_LinkedRenderer = 0;
}

void SkinnedCloth::LinkRenderer(SkinnedMeshRenderer& renderer)
{
    renderer.SetClothInstanceID(GetInstanceID());
    m_LinkedRenderer = renderer.GetInstanceID();
}

void SkinnedCloth::Create()
{
    SkinnedCloth::Release();
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return;
    // Starting at the root's present place keeps the first LateUpdate from reading an old position
    // as a jump.
    m_PreviousRootPosition = renderer->GetActualRootBone().GetPosition();
    m_PreviousVelocityTerm = Vector3f(0, 0, 0);
    LinkRenderer(*renderer);
    m_Mesh = renderer->GetMesh();
    if (!SetupMeshData(false, true, 1))
        return;
    PhysicsClothDesc desc;
    FillCommonDescriptor(desc, false);
    desc.flags |= kPhysicsClothDisableCollision;
    PhysicsScene* scene = PhysicsManager::GetLeastLoadedClothScene();
    // Without a scene no kit cloth is made from the descriptor, so its cloth mesh is released
    // here.
    if (scene != nullptr)
        CreateKitCloth(*scene, desc);
    else
        ReleasePhysicsClothMesh(desc.clothMesh);
    ApplyCoefficients();
    // Drops pointers into the renderer's earlier buffer; WriteBack does nothing until the next
    // feed sets them.
    m_WritePositions = m_WriteNormals = m_WriteTangents = nullptr;
    m_WriteStride = 0;
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Cloth::SetEnabled(enabled);
    SkinnedMeshRenderer* renderer = GetRenderer();
    if (!enabled)
    {
        if (renderer != nullptr && renderer->GetClothInstanceID() == GetInstanceID())
            renderer->SetClothInstanceID(0);
        m_LinkedRenderer = 0;
        return;
    }
    // Fading in from the skinned pose, with every particle placed on it at the next feed.
    m_CurrentBlend = 0.0f;
    m_TargetBlend = 1.0f;
    m_FadeTime = 0.1f;
    m_Teleport = true;
    if (renderer != nullptr)
    {
        LinkRenderer(*renderer);
        // The root may have moved while the cloth was off; that distance must not count as one
        // frame's velocity.
        m_PreviousRootPosition = renderer->GetActualRootBone().GetPosition();
    }
    m_PreviousVelocityTerm = Vector3f(0, 0, 0);
}

void SkinnedCloth::ApplyCoefficients()
{
    // Without particles there is nothing to size the list to, and the stored values are kept.
    if (m_NumVertices == 0)
        return;
    // Added entries get the struct's defaults; entries beyond the particle count are lost.
    m_Coefficients.resize(m_NumVertices);
    if (m_Cloth == nullptr)
        return;
    static_assert(sizeof(ClothConstrainCoefficients) == sizeof(PhysicsClothConstraint), "copied whole");
    if (m_CurrentBlend == 1.0f)
    {
        m_Cloth->SetConstrainCoefficients(reinterpret_cast<const PhysicsClothConstraint*>(m_Coefficients.data()), 16);
        return;
    }
    // Scales a copy so that the stored limits survive the fade: a maxDistance of 0.05 at blend 0.4
    // is handed over as 0.02.
    std::vector<ClothConstrainCoefficients> scaled = m_Coefficients;
    for (ClothConstrainCoefficients& c : scaled)
        c.maxDistance *= m_CurrentBlend;
    m_Cloth->SetConstrainCoefficients(reinterpret_cast<const PhysicsClothConstraint*>(scaled.data()), 16);
}

void SkinnedCloth::LateUpdate()
{
    if (m_Cloth != nullptr)
    {
        // For u from 0 to 1, 1 - 2u runs from 1 to -1, so each axis varies by up to its random
        // acceleration either way.
        const float u1 = ClothRandomUnit(), u2 = ClothRandomUnit(), u3 = ClothRandomUnit();
        const Vector3f& r = m_RandomAcceleration;
        const Vector3f base =
            m_ExternalAcceleration + Vector3f(r.x * (1 - 2 * u1), r.y * (1 - 2 * u2), r.z * (1 - 2 * u3));
        const float inverse = InverseFrameDelta();
        Transform* root = GetRootTransform();
        const Vector3f p = root != nullptr ? root->GetPosition() : m_PreviousRootPosition;
        // The root's velocity, negated: the cloth is dragged against the root's motion and its acceleration.
        const Vector3f d = (m_PreviousRootPosition - p) * inverse;
        m_PreviousRootPosition = p;
        // With the default scales, a root that moves 0.1 along x in 0.02 s from rest gives d = -5,
        // an acceleration term of 250 and a velocity term of -12.5; base changes by -262.5,
        // against the motion.
        const Vector3f accelerationTerm = (m_PreviousVelocityTerm - d) * inverse * m_WorldAccelerationScale;
        const Vector3f velocityTerm = d * Magnitude(d) * m_WorldVelocityScale;
        m_PreviousVelocityTerm = d;
        m_Cloth->SetExternalAcceleration(ToKit(base + velocityTerm - accelerationTerm));
    }
    if (m_CurrentBlend == m_TargetBlend)
        return;
    if (m_FadeTime == 0.0f)
    {
        m_CurrentBlend = m_TargetBlend;
    }
    else
    {
        TimeManager* time = GetTimeManager();
        const float step = (time != nullptr ? time->GetDeltaTime() : 0.0f) / m_FadeTime;
        // The clamp lands exactly on the target, which the equality tests here and in
        // ApplyCoefficients rely on. A 0.1 s fade at 0.02 s per frame moves 0.2 each time.
        m_CurrentBlend = m_CurrentBlend < m_TargetBlend ? std::min(m_CurrentBlend + step, m_TargetBlend)
                                                        : std::max(m_CurrentBlend - step, m_TargetBlend);
    }
    ApplyCoefficients();
}

void SkinnedCloth::SetSkinnedVertices(void* positions, void* normals, void* tangents, uint32_t stride)
{
    SkinnedMeshRenderer* renderer = GetRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return;
    if (mesh != m_Mesh.Get() || m_VertexRemap.size() != mesh->GetVertexCount())
        Create();
    if (m_Cloth == nullptr || positions == nullptr)
        return;
    // Cached at the feed so that WriteBack, on its worker, need not touch the transform.
    Quaternionf inverse = Inverse(renderer->GetActualRootBone().GetRotation());
    QuaternionToMatrix(inverse, m_InverseRootRotation);
    const auto* p = static_cast<const uint8_t*>(positions);
    const auto* n = static_cast<const uint8_t*>(normals);
    for (size_t i = 0; i < m_VertexRemap.size(); ++i)
    {
        m_Vertices[m_VertexRemap[i]] = ReadVector(p + i * stride);
        if (n != nullptr)
            m_Normals[m_VertexRemap[i]] = ReadVector(n + i * stride);
    }
    // Constraint targets alone would leave the particles where they last were; this also moves the
    // particles themselves onto the pose, once.
    if (m_Teleport)
    {
        m_Teleport = false;
        m_Cloth->SetPositions(m_Vertices.data(), 12);
    }
    m_Cloth->SetConstrainPositions(m_Vertices.data(), 12);
    if (n != nullptr)
        m_Cloth->SetConstrainNormals(m_Normals.data(), 12);
    m_WritePositions = static_cast<uint8_t*>(positions);
    m_WriteNormals = static_cast<uint8_t*>(normals);
    m_WriteTangents = static_cast<uint8_t*>(tangents);
    m_WriteStride = stride;
}

// Rotates the particle arrays and the buffer's tangents in place, so a second call on the same
// data would turn them twice.
void SkinnedCloth::WriteBack()
{
    if (m_WritePositions == nullptr)
        return;
    const Matrix3x3f& r = m_InverseRootRotation;
    for (uint32_t i = 0; i < m_NumVertices; ++i)
    {
        m_Vertices[i] = r.MultiplyVector3(m_Vertices[i]);
        m_Normals[i] = r.MultiplyVector3(m_Normals[i]);
    }
    // Mesh vertices that share a particle all receive the same position and normal.
    for (size_t i = 0; i < m_VertexRemap.size(); ++i)
    {
        WriteVector(m_WritePositions + i * m_WriteStride, m_Vertices[m_VertexRemap[i]]);
        if (m_WriteNormals != nullptr)
            WriteVector(m_WriteNormals + i * m_WriteStride, m_Normals[m_VertexRemap[i]]);
        // Tangents are not simulated: the skinned ones are only rotated, and just their first
        // three floats are rewritten.
        if (m_WriteTangents != nullptr)
            WriteVector(m_WriteTangents + i * m_WriteStride, r.MultiplyVector3(ReadVector(m_WriteTangents + i * m_WriteStride)));
    }
}
} // namespace Orrin
