/*
 * Finds the material for a camera's sky and draws it as a cube centred on that camera.
 * GetCameraSkyboxMaterial tries the camera's own component before the scene settings. DrawSkybox
 * swaps the device's world and projection matrices, then chooses by the material's pass count
 * between one quad per pass and the whole cube per pass. Both ways read the same vertex table, the
 * first with its UVs and the second with its positions as directions.
 */
#include "Runtime/Camera/Skybox.h"

#include <cstring>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_OBJECT_CLASS(Skybox)

const float kSkyboxFaceVertices[6][4][5] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

namespace
{
constexpr int kSixSidedPassCount = 6;

// World, view and projection of the device, put back on every way out.
class SkyboxMatrixScope
{
public:
    explicit SkyboxMatrixScope(GfxDevice& device)
        : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
          m_Projection(device.GetProjectionMatrix())
    {
    }
    ~SkyboxMatrixScope()
    {
        // The view first: setting it resets the world matrix.
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
        m_Device.SetProjectionMatrix(m_Projection);
    }

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World, m_View, m_Projection;
};

// Far plane at infinity, near plane close to the camera: the huge cube is never clipped.
Matrix4x4f SkyboxProjection(Camera& camera, float nearPlane)
{
    // Depth is rewritten for an infinite far plane: a point at view z = -near gets depth -near /
    // near = -1, and far points approach 0.999999, just short of the limit of 1. An orthographic
    // camera starts from identity, but the -1 in row 3 still gives its sky perspective.
    Matrix4x4f projection = camera.GetOrthographic() ? Matrix4x4f::identity : camera.GetProjectionForNearPlane(nearPlane);
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    return projection;
}

void DrawSixSidedFaces(GfxDevice& device, Orrin::Material& material)
{
    const uint32_t channels = kVertexChannelBitPosition | kVertexChannelBitUV0;
    for (int face = 0; face < 6; ++face)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        // The chunk holds four vertices and no indices, since quads need none. A face that gets no
        // chunk is skipped and the others are still tried.
        if (!vbo.GetChunk(channels, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
            continue;
        // Copied as it stands, so the table's five floats per vertex must match the channels asked
        // for: three of position, then two of UV0.
        std::memcpy(vertices, kSkyboxFaceVertices[face], sizeof(kSkyboxFaceVertices[face]));
        vbo.ReleaseChunk(4, 0);
        const VertexChannelMap* map = material.SetPass(face, 0);
        if (map != nullptr)
            vbo.DrawChunk(*map);
    }
}

void DrawCubeMapCube(GfxDevice& device, Orrin::Material& material, int passCount)
{
    for (int pass = 0; pass < passCount; ++pass)
    {
        // A pass that cannot be set is skipped before ImmediateBegin, so Begin and End stay
        // paired.
        if (material.SetPass(pass, 0) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kSkyboxFaceVertices)
            for (const float* v : face)
            {
                // The corner position doubles as the lookup direction. It needs no normalizing,
                // because a cube map lookup depends on direction alone.
                device.ImmediateTexCoordAll(v[0], v[1], v[2]);
                device.ImmediateVertex(v[0], v[1], v[2]);
            }
        device.ImmediateEnd();
    }
}
} // namespace

Skybox::Skybox(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Skybox::~Skybox() = default;

Orrin::Material* Skybox::GetMaterial() const
{
    return static_cast<Orrin::Material*>(m_CustomSkybox.ResolveAs(MaterialReferenceClass::kClassID));
}

void Skybox::SetMaterial(Object* material)
{
    m_CustomSkybox.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
}

void Skybox::DrawSkybox(Orrin::Material* material, Camera& camera)
{
    if (material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    SkyboxMatrixScope scope(device);
    // Both scales follow the camera's range: near 0.3 and far 1000 give a near plane of 0.003 and
    // corners 10000 units out along each axis.
    const float nearPlane = camera.GetNear() * 0.01f;
    const float size = camera.GetFar() * 10.0f;
    Matrix4x4f world;
    world.SetScale(Vector3f(size, size, size));
    // Moving the cube to the camera cancels the view's translation, so the sky turns with the
    // camera but does not shift as it travels.
    const Vector3f position = camera.GetPosition();
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(SkyboxProjection(camera, nearPlane));
    const int passCount = material->GetPassCount();
    if (passCount == kSixSidedPassCount)
        DrawSixSidedFaces(device, *material);
    else
        DrawCubeMapCube(device, *material, passCount);
}

Orrin::Material* GetCameraSkyboxMaterial(Camera& camera)
{
    // A Skybox that is disabled, or whose material resolves to null, does not blank the sky:
    // control falls through to the scene's material.
    if (Orrin::GameObject* go = camera.GetGameObjectPtr())
        if (auto* skybox = static_cast<Skybox*>(go->FindComponentDerivedFrom(Skybox::kClassID)))
            if (skybox->GetEnabled())
                if (Orrin::Material* material = skybox->GetMaterial())
                    return material;
    RenderSettings* settings = GetRenderSettings();
    return settings != nullptr
               ? static_cast<Orrin::Material*>(settings->m_SkyboxMaterial.ResolveAs(MaterialReferenceClass::kClassID))
               : nullptr;
}

template <class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", kSimpleEditorMetaFlag);
}

IMPLEMENT_TRANSFER_FUNCTIONS(Skybox)
