/*
 * Draws the meshes of tree prototypes into strips of one render texture, so distant trees can be
 * shown as flat pictures. The constructor fixes the strips with Layout and makes the texture and a
 * disabled camera. Update compares the view's pitch and yaw with those of the last drawing and, on
 * a change, clears the atlas and calls RenderPrototype per strip. AngleFactors is fed that last
 * pitch, so it needs a drawing first. The database is held by reference and must outlive the
 * atlas.
 */
#include "Runtime/Terrain/TreeImposterAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
constexpr float kImposterTwoPi = 6.2831855f;
constexpr float kImposterPi = 3.1415927f;
// A tenth of a degree, in radians.
constexpr float kImposterTurn = 0.0017453292f;

bool ImposterAngleClose(float angle, float stored)
{
    if (stored == std::numeric_limits<float>::infinity())
        return false;
    float d = angle - stored;
    d -= std::floor(d / kImposterTwoPi) * kImposterTwoPi;
    if (d > kImposterPi)
        d -= kImposterTwoPi;
    return std::fabs(d) < kImposterTurn;
}

// A missing prototype still gets a strip, so area indices keep matching prototype indices.
float ImposterAspect(const TreeDatabase::Prototype* prototype)
{
    return prototype != nullptr ? prototype->billboardAspect : 1.0f;
}
} // namespace

TreeImposterAtlas::TreeImposterAtlas(const TreeDatabase& database)
    : m_Database(database),
      m_LastPitch(std::numeric_limits<float>::infinity()),
      m_LastYaw(std::numeric_limits<float>::infinity())
{
    m_CameraMatrix.SetIdentity();
    if (!RenderTexture::IsEnabled())
        return;
    m_Supported = true;
    std::vector<float> aspects;
    for (const TreeDatabase::Prototype* prototype : database.GetPrototypes())
        aspects.push_back(ImposterAspect(prototype));
    const int32_t width = Layout(aspects, m_Areas);
    m_Texture = CreateTexture(width, kHeight);

    Orrin::GameObject* object = NewGameObjectWithFlagsAndComponents("Imposter Camera", true, kHideAndDontSave, {"Camera"});
    m_Camera = object != nullptr ? object->QueryComponent<Camera>() : nullptr;
    if (m_Camera == nullptr)
        return;
    m_Camera->SetTargetTexture(m_Texture);
    m_Camera->SetClearFlags(2);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0.0f));
    m_Camera->SetOrthographic(true);
    m_Camera->SetCullingMask(0);
    // Never drawn by the frame loop: only by Update.
    m_Camera->SetEnabled(false);
}

TreeImposterAtlas::~TreeImposterAtlas()
{
    if (m_Camera != nullptr)
        DestroyObjectImmediately(m_Camera->GetGameObjectPtr(), 1);
    if (m_Texture != nullptr)
        DestroyObjectNow(m_Texture);
}

// Each strip asks for 256 pixels times its aspect, capped at 1, plus one. Aspects 1 and 0.5 sum to
// 257 + 129 = 386; 512 is 126 away and 256 is 130, so the width is 512. Strips are fractions of
// the sum, here about 0.663 and 0.332, so they fit even when the width is rounded down or capped.
int32_t TreeImposterAtlas::Layout(const std::vector<float>& aspects, std::vector<Rectf>& areas)
{
    areas.assign(aspects.size(), Rectf(0, 0, 0, 0));
    float sum = 0.0f;
    for (float aspect : aspects)
        sum += float(kHeight) * std::min(aspect, 1.0f) + 1.0f;
    const uint32_t needed = uint32_t(sum + 0.5f);
    // Filling every bit below the highest one and adding one gives the next power of two, or
    // needed itself if it is one. With no aspects the subtraction wraps to all ones, so p and the
    // width come out as 0.
    uint32_t v = needed - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    const uint32_t p = v + 1u;
    // The nearer power of two, the larger one on a tie.
    uint32_t width = (needed - p / 2u) < (p - needed) ? p / 2u : p;
    width = std::min(width, uint32_t(kMaxWidth));
    if (width == 0)
        return 0;
    const float t = 1.0f / float(width);
    float x0 = 0.0f;
    for (size_t i = 0; i < aspects.size(); ++i)
    {
        const float w = float(kHeight) * std::min(aspects[i], 1.0f) / sum;
        // One texel is left out at either side, which keeps filtering off the neighbouring tree.
        areas[i] = Rectf(x0 + t, 0.0f, w - 2.0f * t, 1.0f);
        x0 += w;
    }
    return int32_t(width);
}

RenderTexture* TreeImposterAtlas::CreateTexture(int width, int height)
{
    RenderTexture* texture = CreateObjectFromCode<RenderTexture>(kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(GetActiveColorSpace() == 1);
    texture->SetName("Tree Imposter Texture");
    const int renderer = IsGfxDeviceCreated() ? GetGfxDevice().GetRenderer() : kGfxRendererOpenGLES20;
    texture->SetMipMap(renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30);
    texture->SetMipBias(-1.0f);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

bool TreeImposterAtlas::Update(Camera& camera)
{
    if (!m_Supported || m_Camera == nullptr || m_Texture == nullptr)
        return false;
    bool replaced = false;
    const bool linear = GetActiveColorSpace() == 1;
    if (m_Texture->GetSRGBReadWrite() != linear)
    {
        // The size is kept, so the areas from the constructor still fit.
        RenderTexture* texture = CreateTexture(m_Texture->GetWidth(), m_Texture->GetHeight());
        m_Camera->SetTargetTexture(texture);
        DestroyObjectNow(m_Texture);
        m_Texture = texture;
        replaced = true;
    }
    const Transform* view = camera.GetGameObject().GetTransformComponent();
    const Vector3f euler = QuaternionToEuler(view->GetRotation());
    const float pitch = euler.x, yaw = euler.y;
    // The stored angles are those of the last drawing, not the last frame, so a slow turn adds up
    // until it passes the limit.
    if (m_Texture->IsCreated() && ImposterAngleClose(pitch, m_LastPitch) && ImposterAngleClose(yaw, m_LastYaw))
        return replaced;
    m_LastPitch = pitch;
    m_LastYaw = yaw;
    ++m_RenderCount;
    Transform* own = m_Camera->GetGameObject().GetTransformComponent();
    // The Euler angles come in radians and are turned into degrees; roll is dropped, so tilting
    // the view sideways costs no redraw.
    own->SetLocalEulerAngles(Vector3f(pitch * 57.295776f, yaw * 57.295776f, 0.0f));
    m_CameraMatrix = m_Camera->GetWorldToCameraMatrix();

    CameraRegistry* registry = GetCameraRegistryPtr();
    Camera* remembered = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    // This first render covers the whole atlas and, with a culling mask of 0, draws no objects.
    // The clear flags are set again because RenderPrototype leaves them at 4.
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(2);
    m_Camera->RenderOnDemand(kRenderFlagSetRenderTarget | kRenderFlagDontRestoreState, nullptr, std::string());
    for (size_t i = 0; i < m_Areas.size(); ++i)
        RenderPrototype(m_Areas[i], int(i));
    if (remembered != nullptr)
        remembered->SetupCurrent();
    return replaced;
}

void TreeImposterAtlas::RenderPrototype(const Rectf& area, int index)
{
    const std::vector<TreeDatabase::Prototype*>& prototypes = m_Database.GetPrototypes();
    if (size_t(index) >= prototypes.size() || prototypes[size_t(index)] == nullptr)
        return;
    const TreeDatabase::Prototype& prototype = *prototypes[size_t(index)];
    Mesh* mesh = prototype.mesh;
    if (prototype.imposterMaterials.empty() || mesh == nullptr)
        return;
    const float height = prototype.billboardHeight, width = prototype.billboardWidth;
    Transform* own = m_Camera->GetGameObject().GetTransformComponent();
    // Aims at the middle of the tree, then backs off against the view direction: with top 10,
    // height 12 and width 6 the camera looks at y = 4 from 36 units away. The projection is
    // orthographic, so distance does not change the tree's size.
    own->SetPosition(Vector3f(0.0f, prototype.billboardTop - height * 0.5f, 0.0f));
    own->SetPosition(own->GetPosition() + own->TransformDirection(Vector3f(0, 0, 1)) * ((height + width) * -2.0f));
    m_Camera->SetClearFlags(4);
    m_Camera->SetNormalizedViewportRect(area);
    // The same cap as in Layout, so the picture has the strip's shape. For height 4, width 8 and
    // aspect 2 the view becomes 8 by 8, which holds the full width.
    m_Camera->SetAspect(std::min(prototype.billboardAspect, 1.0f));
    m_Camera->SetOrthographicSize(std::max(height, width) * 0.5f);
    // Draws no objects itself; it puts the target, viewport and camera matrices in place for the
    // direct mesh draws below.
    m_Camera->RenderOnDemand(kRenderFlagSetRenderTarget | kRenderFlagDontRestoreState, nullptr, std::string());

    const FastPropertyName color("_Color"), halfOverCutoff("_HalfOverCutoff"), bend("_TerrainEngineBendTree");
    Matrix4x4f identity;
    identity.SetIdentity();
    const int submeshes = int(mesh->GetSubMeshCount());
    for (size_t i = 0; i < prototype.imposterMaterials.size(); ++i)
    {
        Orrin::Material* material = prototype.imposterMaterials[i];
        if (material == nullptr)
            continue;
        material->SetColor(color, i < prototype.colors.size() ? prototype.colors[i] : ColorRGBAf(1, 1, 1, 1));
        material->SetFloat(halfOverCutoff, i < prototype.inverseAlphaCutoff.size() ? prototype.inverseAlphaCutoff[i]
                                                                                    : 1.0f);
        material->SetMatrix(bend, identity.GetPtr());
        // A material past the mesh's submeshes has nothing of its own to draw.
        if (int(i) >= submeshes)
            continue;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            if (!IsPassEnabledForQuality(pass, *material))
                continue;
            if (const VertexChannelMap* channels = material->SetPass(pass))
                DrawMeshNowAt(*channels, *mesh, Vector3f(0, 0, 0), Quaternionf::identity(), int(i));
        }
    }
}

// The pitch becomes degrees, and above 90 it is taken as negative: 350 turns into -10. The up
// factor is one minus its cosine, so 0 when level and 0.5 at 60 degrees. The fade is a smooth step
// from 40 to 90 degrees, 0.5 at 65, and never falls below 0.1.
void TreeImposterAtlas::AngleFactors(float pitch, float& upFactor, float& fade)
{
    float b = pitch * 0.5f / kImposterPi * 360.0f;
    if (b > 90.0f)
        b -= 360.0f;
    upFactor = 1.0f - std::cos(kImposterPi * (b / 360.0f * 2.0f));
    const float a = std::fabs(b);
    if (a < 40.0f)
        fade = 0.0f;
    else
    {
        const float x = std::clamp((a - 40.0f) / 50.0f, 0.0f, 1.0f);
        fade = 3.0f * x * x - 2.0f * x * x * x;
    }
    fade = std::max(fade, 0.1f);
}
