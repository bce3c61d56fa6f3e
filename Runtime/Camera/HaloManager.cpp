/*
 * Keeps one record per halo and draws those in view as camera-facing fans joined into one triangle
 * strip. Waking registers the manager with the camera registry, which calls it back at the halo
 * queue. The draw then takes the registry's current camera, moves each record into view space on
 * the CPU and writes its vertices into a chunk of the dynamic buffer. Callers hold handles rather
 * than positions in the list, because erasing a record shifts those behind it.
 */
#include "Runtime/Camera/HaloManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LightEffectDrawing.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/Material.h"

IMPLEMENT_OBJECT_CLASS(HaloManager)

namespace
{
// The shader's material is made on first use and kept; a missing shader is looked for again next time.
Orrin::Material* LoadHaloMaterial()
{
    return Orrin::GetHiddenEngineMaterial("Hidden/Internal-Halo");
}

// Between one and two radii in front of the camera a halo fades out towards the nearer radius.
ColorRGBA32 FadedHaloColor(ColorRGBA32 c, float depth, float radius)
{
    // View space looks down negative z, so depths in front of the camera are negative. A radius of
    // zero returns here for the depths RenderHalos lets through, which keeps the division below
    // away from zero.
    if (depth <= -2.0f * radius)
        return c;
    // At a depth of -1.5 radii this is 255 * 0.5 = 127.5, rounded to 128.
    const long f = std::clamp(std::lround(255.0f * (-depth / radius - 1.0f)), 0L, 255L);
    // With a fade of 128 a channel of 200 becomes 200 * 129 >> 8 = 100. The + 1 lets a fade of 255
    // return the channel unchanged.
    auto scale = [f](uint8_t channel) { return uint8_t((int(channel) * int(f + 1)) >> 8); };
    return ColorRGBA32(scale(c.r), scale(c.g), scale(c.b), scale(c.a));
}

// A fan of eight triangles around a centre raised towards the camera, as one strip; the doubled centres at
// both ends join consecutive halos with degenerate triangles.
LightEffectVertex* AppendHaloStrip(LightEffectVertex* out, const Vector3f& p, float r, ColorRGBA32 c)
{
    // Larger z is nearer the camera, so a third of the radius turns the flat disc into a shallow
    // cone.
    const LightEffectVertex centre = {p.x, p.y, p.z + 0.333f * r, c, 0.5f, 0.5f};
    const LightEffectVertex rim[8] = {
        {p.x - r, p.y, p.z, c, 0.0f, 0.5f},     {p.x - r, p.y - r, p.z, c, 0.0f, 0.0f},
        {p.x, p.y - r, p.z, c, 0.5f, 0.0f},     {p.x + r, p.y - r, p.z, c, 1.0f, 0.0f},
        {p.x + r, p.y, p.z, c, 1.0f, 0.5f},     {p.x + r, p.y + r, p.z, c, 1.0f, 1.0f},
        {p.x, p.y + r, p.z, c, 0.5f, 1.0f},     {p.x - r, p.y + r, p.z, c, 0.0f, 1.0f},
    };
    *out++ = centre;
    // Going back to the centre before each rim point leaves one real triangle between neighbouring
    // rim points. The total of 1 + 8 * 2 + 4 = 21 vertices must stay equal to kVerticesPerHalo.
    for (const LightEffectVertex& point : rim)
    {
        *out++ = centre;
        *out++ = point;
    }
    *out++ = centre;
    *out++ = rim[0];
    *out++ = centre;
    *out++ = centre;
    return out;
}
} // namespace

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager()
{
    // The registry was given a pointer to this object, so it must be taken out before the object
    // goes.
    if (CameraRegistry* registry = GetCameraRegistryPtr())
        registry->RemoveRenderQueueCallback(this);
}

void HaloManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (CameraRegistry* registry = GetCameraRegistryPtr())
    {
        // A second awake must not draw every halo twice.
        registry->RemoveRenderQueueCallback(this);
        registry->AddRenderQueueCallback(this, kRenderQueue);
    }
}

int HaloManager::AddHalo()
{
    HaloRecord record;
    // Appending last + 1 keeps the list in ascending handle order: with 1, 2 and 3 held and 2
    // deleted, the next handle is 4.
    record.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(record);
    return record.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size,
                             uint32_t layers)
{
    auto found =
        std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloRecord& h) { return h.handle == handle; });
    if (found == m_Halos.end())
        return;
    found->position = position;
    found->color = color;
    found->size = size;
    found->layers = layers;
}

void HaloManager::DeleteHalo(int handle)
{
    auto found =
        std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloRecord& h) { return h.handle == handle; });
    if (found != m_Halos.end())
        m_Halos.erase(found);
}

void HaloManager::RenderHalos(CullResults& results)
{
    if (m_Halos.empty() || results.replacementShader != nullptr)
        return;
    Orrin::Material* material = LoadHaloMaterial();
    CameraRegistry* registry = GetCameraRegistryPtr();
    Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    if (material == nullptr || camera == nullptr)
        return;
    Shader* shader = material->GetShader();

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    // The cap counts records before the layer and depth tests: of 4000 records the first 3120 are
    // considered, hidden ones included.
    const uint32_t count = uint32_t(std::min<size_t>(m_Halos.size(), kMaxHalos));
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0,
                      count * kVerticesPerHalo, 0, DynamicVBO::kDrawTriangleStrip, &vertices, &indices))
        return;

    const uint32_t mask = camera->GetCullingMask();
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    LightEffectVertex* out = static_cast<LightEffectVertex*>(vertices);
    uint32_t appended = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HaloRecord& halo = m_Halos[i];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float r = halo.size;
        // Closer than its own radius, or behind the camera.
        if (p.z > -r || (halo.layers & mask) == 0)
            continue;
        out = AppendHaloStrip(out, p, r, FadedHaloColor(halo.color, p.z, r));
        ++appended;
    }
    // The chunk was sized for count halos, so the part really written is reported here. This comes
    // before the empty test because a chunk once obtained must be released either way.
    vbo.ReleaseChunk(appended * kVerticesPerHalo, 0);
    if (appended == 0)
        return;

    // The vertices are in view space already, so the camera's view transform must not be applied
    // to them again.
    ViewSpaceDrawScope viewSpace(device);
    if (const VertexChannelMap* channels = material->SetPassWithShader(0, shader, 0))
        vbo.DrawChunk(*channels);
}

HaloManager* GetHaloManager()
{
    // The class ID is checked before the cast, so a slot holding another class gives null.
    Object* manager = GetManagerPointerFromSlot(kHaloManagerSlot);
    return manager != nullptr && manager->GetClassID() == HaloManager::kClassID ? static_cast<HaloManager*>(manager)
                                                                                : nullptr;
}
