#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticleSystem)
{
    // Out of the renderer scene until particle geometry is drawn: a pass set up for nothing would cost every
    // frame.
    SetRenderable(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kBillboard;
    m_SortMode = kSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Mesh)
        mesh = nullptr;
    m_LocalBounds = AABB::zero;
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    m_NormalDirection = m_NormalDirection < 0.0f ? 0.0f : std::min(m_NormalDirection, 1.0f);
}

template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Mesh[0], "m_Mesh");
    transfer.Transfer(m_Mesh[1], "m_Mesh1");
    transfer.Transfer(m_Mesh[2], "m_Mesh2");
    transfer.Transfer(m_Mesh[3], "m_Mesh3");
}

IMPLEMENT_TRANSFER_FUNCTIONS(ParticleSystemRenderer)

void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_LocalBounds;
}

void ParticleSystemRenderer::Render(int, const VertexChannelMap&)
{
    // Reading particles waits for the frame's jobs first.
    ParticleSystem::SyncJobs();
}

void ParticleSystemRenderer::SetBounds(const AABB& bounds)
{
    m_LocalBounds = bounds;
    SetBoundsDirty();
}

void ParticleSystemRenderer::ComputeHierarchyBounds(ParticleSystem& system, Vector3f& minimum, Vector3f& maximum,
                                                    bool isRoot)
{
    Orrin::GameObject* gameObject = system.GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (!isRoot && gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    const ParticleSystemRuntime& runtime = system.GetRuntime();
    AABB box((runtime.boundsMin + runtime.boundsMax) * 0.5f, (runtime.boundsMax - runtime.boundsMin) * 0.5f);
    if (!system.GetSettings().moveWithTransform)
    {
        // World particles are drawn in this renderer's space (position and rotation only).
        const Transform& transform = *GetGameObject().GetTransformComponent();
        AABB local;
        InverseTransformBox(box, transform.GetPosition(), transform.GetRotation(), local);
        box = local;
    }
    if (isRoot)
    {
        minimum = box.GetMin();
        maximum = box.GetMax();
    }
    else
    {
        minimum = Min(minimum, box.GetMin());
        maximum = Max(maximum, box.GetMax());
    }
    const Transform* transform = gameObject->GetTransformComponent();
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (ParticleSystem* childSystem = child->GetGameObject().QueryComponent<ParticleSystem>())
                ComputeHierarchyBounds(*childSystem, minimum, maximum, false);
}

void ParticleSystemRenderer::EnsureAxisOfRotationInHierarchy(ParticleSystem& system)
{
    system.EnsureAxisOfRotationArrays();
    const Transform* transform = system.GetGameObject().GetTransformComponent();
    for (int i = 0; transform != nullptr && i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
        {
            Orrin::GameObject& gameObject = child->GetGameObject();
            if (gameObject.QueryComponent<ParticleSystemRenderer>() != nullptr)
                continue;
            if (ParticleSystem* childSystem = gameObject.QueryComponent<ParticleSystem>())
                EnsureAxisOfRotationInHierarchy(*childSystem);
        }
}
