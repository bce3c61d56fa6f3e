/*
 * Keeps lens flares in numbered slots, fades each one per camera and draws them as textured quads
 * in camera space. Callers get a handle from AddFlare, fill the slot with UpdateFlare and free it
 * with DeleteFlare. RenderFlares works for the registry's current camera: it sizes that camera's
 * brightness list, calls Update to move the values towards visible or hidden, then draws what is
 * still bright. Brightness lists are indexed by handle, so each must be as long as m_Entries.
 */
#include "Runtime/Camera/FlareManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LightEffectDrawing.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/RaycastInterface.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
Camera* CurrentFlareCamera()
{
    CameraRegistry* registry = GetCameraRegistryPtr();
    return registry != nullptr ? registry->GetCurrentCamera() : nullptr;
}

// Made on first use and kept; a missing shader is looked for again next time.
Orrin::Material* LoadFlareMaterial()
{
    return Orrin::GetHiddenEngineMaterial("Hidden/Internal-Flare");
}

Flare* ResolveFlare(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->IsDerivedFrom(Flare::kClassID) ? static_cast<Flare*>(object) : nullptr;
}

Texture* ResolveFlareTexture(const Flare& flare)
{
    Object* object = flare.GetTexture();
    return object != nullptr && object->IsDerivedFrom(Texture::kClassID) ? static_cast<Texture*>(object) : nullptr;
}

// Something on a layer of the mask lies between the camera and the flare.
bool IsFlareOccluded(const Vector3f& origin, const FlareEntry& entry)
{
    IRaycast* raycast = GetRaycastInterface();
    // Without a raycast interface nothing can block a flare, so it counts as visible.
    if (raycast == nullptr)
        return false;
    Vector3f direction;
    float distance;
    if (entry.infinite)
    {
        // For an infinite flare, position holds the light's forward direction, so the ray towards
        // the sun runs the opposite way.
        direction = NormalizeSafe(-entry.position);
        distance = FlareManager::kInfiniteRayLength;
    }
    else
    {
        const Vector3f toFlare = entry.position - origin;
        distance = Magnitude(toFlare);
        // A flare exactly at the camera has no direction, and dividing by its distance would fail.
        // The negated test also catches NaN.
        if (!(distance > 0.0f))
            return false;
        direction = toFlare / distance;
    }
    RaycastCompactHit hit;
    // The ray tests the layers that are not ignored, hence the inverted mask.
    return raycast->Raycast(Ray(origin, direction), distance, int(~entry.ignoreLayers), hit);
}

ColorRGBA32 FlareElementColor(const FlareElement& e, const FlareEntry& entry, float brightness)
{
    ColorRGBAf c = e.m_Color;
    // With the light's colour, m_Fade decides whether brightness applies; without it, brightness
    // applies regardless. At brightness 0.5, a white element lit by 0.8 red gets red 0.4 with
    // fading and 0.8 without.
    if (e.m_UseLightColor)
    {
        c = ColorRGBAf(c.r * entry.color.r, c.g * entry.color.g, c.b * entry.color.b, c.a * entry.color.a);
        if (e.m_Fade)
            c = c * brightness;
    }
    else
        c = c * brightness;
    return ConvertToColorRGBA32(c);
}
} // namespace

FlareImageRect GetFlareImageRect(int layout, int imageIndex, float hx, float hy)
{
    // Results are left, right, bottom, top, with v growing upwards. The half-texel insets keep
    // filtering from picking up neighbouring images. A negative index counts as image 0.
    const int i = std::max(imageIndex, 0);
    if (layout == Flare::kLayoutLargeAndSmall)
    {
        if (i == 0)
            return {hx, 1.0f - hx, 0.5f + hy, 1.0f - hy};
        // Small images fill the lower half in rows of two, top row first. Image 4 gives k = 3, c =
        // 1, r = 1, so u runs from 0.5 to 1 and v from 0 to 0.25 before the inset.
        const int k = i - 1, c = k % 2, r = k / 2;
        return {0.5f * c + hx, 0.5f * (c + 1) - hx, 0.25f - 0.25f * r + hy, 0.5f - 0.25f * r - hy};
    }
    if (layout == Flare::kLayoutMixedSizes)
    {
        if (i == 0)
            return {0.0f, 1.0f - hx, 0.5f + hy, 1.0f};
        if (i == 1)
            return {0.0f, 0.5f - hx, 0.25f + hy, 0.5f};
        if (i == 2)
            return {0.0f, 0.5f - hx, hy, 0.25f};
        // Small images lie in the lower right quarter, two to a row. Image 6 gives k = 3, c = 1, r
        // = 1: u from 0.75 to 1 and v from 0.25 to 0.375 before the inset.
        const int k = i - 3, c = k % 2, r = k / 2;
        return {0.5f + 0.25f * c + hx, 0.5f + 0.25f * (c + 1) - hx, 0.375f - 0.125f * r + hy,
                0.5f - 0.125f * r - hy};
    }
    // Layout 4 is a 3 x 3 grid, where image 5 is column 2, row 1: u from 2/3 to 1, v from 1/3 to
    // 2/3. The lower bound of 1 keeps the divisions below valid.
    const int m = std::max(layout - 1, 1);
    const int col = i % m, row = i / m;
    return {float(col) / m + hx, float(col + 1) / m - hx, 1.0f - float(row + 1) / m + hy, 1.0f - float(row) / m - hy};
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].used)
        {
            m_Entries[i].used = true;
            // The new owner of a reused slot starts dark for each camera and doesn't inherit the
            // old flare's fade.
            for (auto& camera : m_BrightnessPerCamera)
                camera.second[i] = 0.0f;
            return int(i);
        }
    m_Entries.push_back(FlareEntry());
    // Grows the lists together with m_Entries, which Update relies on when it indexes them.
    for (auto& camera : m_BrightnessPerCamera)
        camera.second.push_back(0.0f);
    return int(m_Entries.size() - 1);
}

void FlareManager::UpdateFlare(int handle, int flareInstanceID, const Vector3f& position, bool infinite,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layers,
                               uint32_t ignoreLayers)
{
    if (handle < 0 || size_t(handle) >= m_Entries.size())
        return;
    FlareEntry& entry = m_Entries[size_t(handle)];
    entry.flareInstanceID = flareInstanceID;
    entry.position = position;
    entry.infinite = infinite;
    // This is the flare's own strength. The fade value is kept apart, per camera, and the two are
    // multiplied when drawing.
    entry.brightness = brightness;
    entry.color = color;
    entry.fadeSpeed = fadeSpeed;
    entry.layers = layers;
    entry.ignoreLayers = ignoreLayers;
}

void FlareManager::DeleteFlare(int handle)
{
    if (handle >= 0 && size_t(handle) < m_Entries.size())
        m_Entries[size_t(handle)].used = false;
}

const std::vector<float>* FlareManager::GetBrightness(const Camera& camera) const
{
    auto found = m_BrightnessPerCamera.find(camera.GetInstanceID());
    // Null means that this camera has not drawn flares yet.
    return found != m_BrightnessPerCamera.end() ? &found->second : nullptr;
}

bool FlareManager::IsOnScreen(Camera& camera, const FlareEntry& entry) const
{
    // The sun lies opposite to where a directional light shines, where the flare is drawn and tested.
    const Vector3f point = entry.infinite ? camera.GetPosition() - entry.position : entry.position;
    const Vector3f viewport = camera.WorldToViewportPoint(point);
    // Behind the camera the projection mirrors a point onto the screen.
    if (!(viewport.z > 0.0f))
        return false;
    // An infinite flare's point merely stands for a direction, so its depth isn't compared with
    // the far plane.
    if (!entry.infinite && !(viewport.z < camera.GetFar()))
        return false;
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

void FlareManager::Update()
{
    Camera* camera = CurrentFlareCamera();
    if (camera == nullptr || m_Entries.empty())
        return;
    auto found = m_BrightnessPerCamera.find(camera->GetInstanceID());
    // Nothing is created here; RenderFlares makes the list before it calls this.
    if (found == m_BrightnessPerCamera.end())
        return;
    std::vector<float>& values = found->second;
    const TimeManager* time = GetTimeManager();
    // Outside play mode each update counts as a full second. In play, a fade speed of 3 at 0.02
    // seconds steps in by 0.06 and out by 0.03, so a full fade takes 17 updates in and 34 out.
    const float deltaTime = IsPlaying() && time != nullptr ? time->GetDeltaTime() : 1.0f;
    const Vector3f origin = camera->GetPosition();
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        // A flare whose layers are all ignored is skipped and keeps its present brightness.
        if (!entry.used || (entry.layers & ~entry.ignoreLayers) == 0)
            continue;
        const float stepIn = entry.fadeSpeed * deltaTime;
        // Flares fade out at half the speed they fade in.
        const float stepOut = stepIn * 0.5f;
        const float target = IsOnScreen(*camera, entry) && !IsFlareOccluded(origin, entry) ? 1.0f : 0.0f;
        float& b = values[i];
        // The clamps stop the value at 0 or 1, so it doesn't overshoot and flicker around the
        // target.
        if (target > b)
            b = std::min(1.0f, b + stepIn);
        else if (target < b)
            b = std::max(0.0f, b - stepOut);
    }
}

void FlareManager::RenderFlares()
{
    Orrin::Material* material = LoadFlareMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    Camera* camera = CurrentFlareCamera();
    if (shader == nullptr || camera == nullptr)
        return;
    // The lookup creates an empty list on a camera's first draw, and the resize starts it dark.
    // Both must precede Update, which skips cameras without a list.
    std::vector<float>& values = m_BrightnessPerCamera[camera->GetInstanceID()];
    values.resize(m_Entries.size(), 0.0f);
    Update();

    GfxDevice& device = GetGfxDevice();
    ViewSpaceDrawScope viewSpace(device);
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const float nearPlane = camera->GetNear();
    static PersistentPropertyName s_FlareTextureName("_FlareTexture");
    const int flareTexture = s_FlareTextureName.Index();
    Texture* bound = nullptr;
    const VertexChannelMap* channels = nullptr;
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const FlareEntry& entry = m_Entries[i];
        if (!entry.used || !(values[i] > 0.0f))
            continue;
        Flare* flare = ResolveFlare(entry.flareInstanceID);
        Texture* texture = flare != nullptr ? ResolveFlareTexture(*flare) : nullptr;
        if (texture == nullptr)
            continue;
        // The sun at twice the near distance, opposite to the light's forward direction.
        const Vector3f p = entry.infinite ? -worldToCamera.MultiplyVector3(entry.position * (2.0f * nearPlane))
                                          : worldToCamera.MultiplyPoint3(entry.position);
        // Consecutive flares with the same texture share one pass setup. The global texture is set
        // before the pass is applied so that the pass picks it up.
        if (texture != bound)
        {
            Tintora::SetGlobalTexture(flareTexture, texture);
            channels = material->SetPassWithShader(0, shader, 0);
            bound = texture;
        }
        if (channels != nullptr)
            DrawFlareElements(*flare, p, entry.brightness * values[i], entry, *channels);
    }
}

void FlareManager::DrawFlareElements(Flare& flare, const Vector3f& p, float brightness, const FlareEntry& entry,
                                     const VertexChannelMap& channels)
{
    // Measured once per flare asset and then reused. The exact comparison works because -1 is
    // stored as a literal by the code that resets it.
    if (flare.m_HalfTexelU == -1.0f)
    {
        const Texture* texture = ResolveFlareTexture(flare);
        flare.m_HalfTexelU = texture != nullptr ? texture->GetTexelSizeX() * 0.5f : 0.0f;
        flare.m_HalfTexelV = texture != nullptr ? texture->GetTexelSizeY() * 0.5f : 0.0f;
    }
    // Unit direction from the screen centre to the flare, used to turn rotating elements. At the
    // centre there is none, so it falls back to (1, 0).
    float dx = 1.0f, dy = 0.0f;
    const float lengthSq = p.x * p.x + p.y * p.y;
    if (lengthSq > 0.00001f)
    {
        const float length = std::sqrt(lengthSq);
        dx = p.x / length;
        dy = p.y / length;
    }
    float b = brightness;
    if (flare.m_UseFog)
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0f - settings->CalcFogFactor(p.z);

    const std::vector<FlareElement>& elements = flare.m_Elements;
    if (elements.empty())
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Four vertices per element and no indices, drawn as quads. If no chunk is available, this
    // flare is left out for the frame.
    if (!vbo.GetChunk(kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0,
                      uint32_t(elements.size() * 4), 0, DynamicVBO::kDrawQuads, &vertices, &indices))
        return;
    LightEffectVertex* out = static_cast<LightEffectVertex*>(vertices);
    for (const FlareElement& e : elements)
    {
        const FlareImageRect uv =
            GetFlareImageRect(flare.m_TextureLayout, e.m_ImageIndex, flare.m_HalfTexelU, flare.m_HalfTexelV);
        // Scaling by depth keeps the size on screen constant in perspective. Depth is negative in
        // front of the camera, so s is too: size 10 at z = -5 gives -0.5. That puts the first
        // vertex, at cx - ha and cy - hb, at the upper right, matching its right and top texture
        // coordinates.
        const float s = e.m_Size * p.z * (e.m_Zoom ? b * 0.01f : 0.01f);
        // About the square root of 2, since a rotated corner lies half a diagonal from the centre.
        // At 45 degrees, 1.4 * 0.707 is about 0.99, nearly the unrotated corner.
        const float ha = e.m_Rotate ? 1.4f * s * dx : s;
        const float hb = e.m_Rotate ? 1.4f * s * dy : s;
        // Positions above 1 cross to the far side of the centre: with p.x = 3, position 1.5 gives
        // -1.5.
        const float cx = (1.0f - e.m_Position) * p.x;
        const float cy = (1.0f - e.m_Position) * p.y;
        const ColorRGBA32 c = FlareElementColor(e, entry, b);
        *out++ = {cx - ha, cy - hb, p.z, c, uv.right, uv.top};
        *out++ = {cx + hb, cy - ha, p.z, c, uv.left, uv.top};
        *out++ = {cx + ha, cy + hb, p.z, c, uv.left, uv.bottom};
        *out++ = {cx - hb, cy + ha, p.z, c, uv.right, uv.bottom};
    }
    // The count must match the vertices written above, and the chunk is released before it is
    // drawn.
    vbo.ReleaseChunk(uint32_t(elements.size() * 4), 0);
    vbo.DrawChunk(channels);
}

FlareManager& GetFlareManager()
{
    // Lights of every level hand out handles into it until the process ends.
    static FlareManager* manager = new FlareManager();
    return *manager;
}
