/*
 * Draws a material over the renderers inside a projector's frustum, as one more pass over geometry
 * the camera already sees. While registered, the object is called back by the camera registry at
 * the queue GetRegistrationQueue picks, and RenderAtQueue leads to RenderProjector. That call
 * builds the world-space matrices once through CalculateProjectorMatrices, then combines them with
 * the world matrix of each renderer it draws. CheckConsistency keeps the fields in ranges the
 * matrix code can divide by, so it has to run after they are edited or loaded. m_Registered pairs
 * every registration with one removal.
 */
#include "Runtime/RenderLoops/Projector.h"

#include <cmath>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

using Orrin::Material;

IMPLEMENT_OBJECT_CLASS(Projector)

namespace
{
constexpr int kProjectorDefaultQueue = 2501;
constexpr int kProjectorGeometryQueue = 2000;
// The projection and clip matrices divide by far minus near, so the planes are kept at least this
// far apart.
constexpr float kProjectorMinimumPlaneGap = 0.01f;
constexpr float kProjectorMinimumMagnitude = 1e-8f;

// Keeps the sign while pushing tiny values off zero: -1e-12 becomes -1e-8, and exact zero becomes
// +1e-8. Larger values, negative ones included, pass unchanged.
float AwayFromZero(float value)
{
    if (std::fabs(value) < kProjectorMinimumMagnitude)
        return value < 0.0f ? -kProjectorMinimumMagnitude : kProjectorMinimumMagnitude;
    return value;
}

Matrix4x4f ProjectorScale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f ProjectorTranslation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

// The renderer's material slot asks to be left out of projections.
bool MaterialIgnoresProjectors(const BaseRenderer& renderer, int slot)
{
    // An empty slot, or an id that is not a material, counts as not ignoring, so the projection is
    // still drawn on that slot.
    Object* object = Object::IDToPointer(renderer.GetMaterialID(slot));
    if (object == nullptr || !object->IsDerivedFrom(Material::kClassID))
        return false;
    const Shader* shader = static_cast<Material*>(object)->GetShader();
    const Tintora::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return form != nullptr && form->ignoreProjector;
}
} // namespace

Projector::Projector(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // A zero mask excludes no layer, so a new projector reaches renderers on every layer.
    m_IgnoreLayers.m_Bits = 0;
}

Projector::~Projector()
{
    // A virtual call inside a destructor runs this class's own version, so the registry drops its
    // pointer before the object is gone.
    if (m_Registered)
        RemoveFromManager();
}

void Projector::InitializeClass()
{
    // Data saved under the old spellings loads into the renamed fields. The new names here must
    // stay equal to the strings passed in Transfer.
    RegisterFieldNameConversion("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldNameConversion("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

// Repeats the header's initial values, so change both together. The material is left as it is.
void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Orthographic)
    {
        // Orthographic planes may be negative or reversed, so only their gap is enforced, on the
        // side far already lies: near 5 and far 5 give far 5.01, while near 5 and far 4.995 give
        // far 4.99.
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < kProjectorMinimumPlaneGap)
            m_FarClipPlane = m_FarClipPlane < m_NearClipPlane ? m_NearClipPlane - kProjectorMinimumPlaneGap
                                                              : m_NearClipPlane + kProjectorMinimumPlaneGap;
    }
    else
    {
        // A perspective projection needs near above zero and far beyond it. Near must be fixed
        // first because far's limit is derived from it: near 0 and far 0 become 0.01 and 0.02.
        m_NearClipPlane = std::max(m_NearClipPlane, kProjectorMinimumPlaneGap);
        m_FarClipPlane = std::max(m_FarClipPlane, m_NearClipPlane + kProjectorMinimumPlaneGap);
    }
    // Aspect ratio and orthographic size end up as divisors in the orthographic matrix, so zero
    // would give infinite entries.
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

int Projector::GetRegistrationQueue() const
{
    const Material* material = m_Material.Get();
    if (material == nullptr)
        return kProjectorDefaultQueue;
    const int queue = material->GetRenderQueue();
    // At the geometry queue the projector would run among the surfaces it has to be drawn over, so
    // 2000 becomes 2501. Other queues, such as 2100, are used as set.
    return queue == kProjectorGeometryQueue ? kProjectorDefaultQueue : queue;
}

void Projector::AddToManager()
{
    // Removing first keeps a repeated call from registering twice, and lets it move the callback
    // when the material's queue has changed.
    RemoveFromManager();
    CameraRegistry* registry = GetCameraRegistryPtr();
    if (registry == nullptr)
        return;
    registry->AddRenderQueueCallback(this, GetRegistrationQueue());
    m_Registered = true;
}

void Projector::RemoveFromManager()
{
    if (!m_Registered)
        return;
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->RemoveRenderQueueCallback(this);
    // Cleared even when the registry no longer exists, so a later call does nothing.
    m_Registered = false;
}

Matrix4x4f Projector::GetProjectorProjectionMatrix() const
{
    Matrix4x4f m;
    if (!m_Orthographic)
    {
        m.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
        return m;
    }
    // The size is half the height: size 10 with aspect 2 covers x from -20 to 20 and y from -10 to
    // 10.
    const float h = m_OrthographicSize;
    const float w = h * m_AspectRatio;
    const float depth = m_FarClipPlane - m_NearClipPlane;
    for (float& value : m.m_Data)
        value = 0.0f;
    m.Get(0, 0) = 1.0f / w;
    m.Get(1, 1) = 1.0f / h;
    // These two entries map view z of -near to -1 and of -far to 1.
    m.Get(2, 2) = -2.0f / depth;
    m.Get(2, 3) = -(m_FarClipPlane + m_NearClipPlane) / depth;
    m.Get(3, 3) = 1.0f;
    return m;
}

void Projector::CalculateProjectorMatrices(Material& material, ProjectorRenderData& out) const
{
    const Matrix4x4f P = GetProjectorProjectionMatrix();
    // The projector looks along its local +z while the projection expects -z ahead, hence the
    // flip.
    const Matrix4x4f Z = ProjectorScale(1, 1, -1);
    const Transform* transform = GetGameObject().GetTransformComponent();
    const Matrix4x4f W = transform != nullptr ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
    // Copies z into x.
    Matrix4x4f D = Matrix4x4f::identity;
    D.Get(0, 0) = 0.0f;
    D.Get(0, 2) = 1.0f;

    // Read right to left: world to local, halve x and y, flip z, project, then add half of w.
    // After the divide by w, -1..1 has become 0..1: an edge at x = -w gives -0.5w + 0.5w = 0.
    out.projectorMatrix = ProjectorTranslation(0.5f, 0.5f, 0) * P * Z * ProjectorScale(0.5f, 0.5f, 1) * W;
    // The x result is local z over far, so it is 0 at the projector and 1 at the far plane.
    out.distanceMatrix = D * ProjectorScale(1.0f / m_FarClipPlane, 1.0f / m_FarClipPlane, 1.0f / m_FarClipPlane) * W;
    const float range = m_FarClipPlane - m_NearClipPlane;
    // The x result is 0 at the near plane and 1 at the far plane: with near 0.1 and far 100, z =
    // 50.05 gives 49.95 / 99.9 = 0.5.
    out.clipMatrix = D * ProjectorScale(1.0f / range, 1.0f / range, 1.0f / range) *
                     ProjectorTranslation(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane) * W;
    out.viewProjection = P * Z * W;
    out.material = &material;
    out.shader = material.GetShader();
    out.subShaderIndex = 0;
    const Tintora::RuntimeShader* form = out.shader != nullptr ? out.shader->GetRuntimeShader() : nullptr;
    // A shader without a run-time form or sub-shaders yields zero passes, which turns the draw
    // loop into a no-op.
    out.passCount = form != nullptr && form->GetSubShaderCount() > 0 ? int(form->subShaders[0]->passes.size()) : 0;
}

void Projector::RenderProjector(CullResults& results)
{
    Material* material = m_Material.Get();
    // Nothing is projected while the view is rendered with a replacement shader.
    if (material == nullptr || results.replacementShader != nullptr)
        return;
    CameraRegistry* registry = GetCameraRegistryPtr();
    const Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    const Orrin::GameObject* go = GetGameObjectPtr();
    // The projector's own layer must be in the camera's culling mask. Masking with 31 keeps the
    // shift within the 32 bits.
    if (camera == nullptr || go == nullptr || (camera->GetCullingMask() & (1u << (go->GetLayer() & 31))) == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    // Saved because the loop sets a new world matrix for each renderer it draws; both matrices are
    // put back at the end.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    ProjectorRenderData data;
    CalculateProjectorMatrices(*material, data);
    if (data.shader == nullptr)
        return;
    Plane planes[6];
    ExtractFrustumPlanes(data.viewProjection, planes);
    BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();

    for (const VisibleNode& node : results.visibleNodes)
    {
        BaseRenderer& renderer = *node.renderer;
        if (!node.worldAABB.IntersectsFrustum(planes) ||
            (m_IgnoreLayers.m_Bits & (1u << (renderer.GetLayer() & 31))) != 0)
            continue;
        // The cached transform has to be refreshed before its world matrix is read, or the
        // projection would land on the old position.
        if (renderer.IsTransformOrBoundsDirty())
        {
            renderer.UpdateTransformInfo();
            renderer.ClearTransformAndBoundsDirty();
        }
        const TransformInfo& info = renderer.GetTransformInfo();
        // The projector matrices start from world space; multiplying by the object's world matrix
        // lets them take object-space vertices.
        builtins.SetMatrixParam(kShaderMatProjector, data.projectorMatrix * info.worldMatrix);
        builtins.SetMatrixParam(kShaderMatProjectorDistance, data.distanceMatrix * info.worldMatrix);
        builtins.SetMatrixParam(kShaderMatProjectorClip, data.clipMatrix * info.worldMatrix);
        SetDeviceWorldMatrix(info.worldMatrix, info.transformType);
        for (int pass = 0; pass < data.passCount; ++pass)
        {
            const VertexChannelMap* channels = material->SetPassWithShader(pass, data.shader, 0);
            if (channels == nullptr)
                continue;
            // Each subset is drawn again per projector pass, so 2 passes over 3 accepting slots
            // make 6 draws. The slot's own material is consulted only for its opt-out.
            for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
                if (!MaterialIgnoresProjectors(renderer, slot))
                    renderer.Render(renderer.GetSubsetIndex(slot), *channels);
        }
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

template <class TransferFunction>
void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", kSimpleEditorMetaFlag);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", kSimpleEditorMetaFlag);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", kSimpleEditorMetaFlag);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    // The one-byte bool is padded here so that the following float starts aligned. Moving or
    // dropping this changes the layout of the serialized data.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", kSimpleEditorMetaFlag);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

IMPLEMENT_TRANSFER_FUNCTIONS(Projector)
