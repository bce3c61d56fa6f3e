/*
 * Draws a light's shadow map and publishes the shader state needed to read it. RenderShadowMap is
 * the main path: it sizes a temporary texture, culls and collects the casters, then hands them to
 * the directional, point or spot routine, which loads matrices and calls RenderShadowCasters to
 * sort and batch the draws. ShadowLightCullData carries the split and culling data between these
 * steps. The keyword masks and one property index are statics filled by InitShadowKeywords, which
 * the keyword setters call on first use. BlurScreenShadowMap is a separate step that blurs a
 * finished map.
 */
#include "Runtime/RenderLoops/ShadowMaps.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/RenderLoops/RendererCustomProperties.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ShaderKeywords.h"

using Orrin::Material;

namespace
{
// The order must match kShadowKeywordNames, since one value indexes both the names and the masks,
// and kShadowKeywordCount must stay last because it sizes both arrays.
enum ShadowKeyword
{
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount,
};
const char* const kShadowKeywordNames[kShadowKeywordCount] = {
    "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
    "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
};
// All zero until InitShadowKeywords runs. With a zero mask, setting or clearing a keyword would
// change nothing, so the code that uses these calls EnsureShadowKeywords first.
ShaderKeywordSet s_ShadowKeywordMasks[kShadowKeywordCount] = {};
int s_ShadowProjectionParams = -1;
bool s_ShadowKeywordsReady = false;

const float kShadowBlurTaps[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},  {0.940856f, 0.726248f}, {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.9541f, -0.130284f},   {-0.455428f, 0.317178f},
};

// Rows of the view rotation of each cube face.
const float kShadowCubeFaceRows[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// At most this many sort entries live on the stack.
constexpr int kShadowSortStackEntries = 124;

// One draw to be sorted, which is one part of one caster. It holds indices, so it is valid only
// with the casters and parts vectors it was built from.
struct ShadowSortEntry
{
    uint32_t key;
    uint32_t materialKey;
    int32_t casterIndex;
    int32_t partIndex;
};

void EnsureShadowKeywords()
{
    if (!s_ShadowKeywordsReady)
        InitShadowKeywords();
}

void SetShadowKeyword(ShaderKeywordSet& set, ShadowKeyword keyword, bool on)
{
    if (on)
        set |= s_ShadowKeywordMasks[keyword];
    else
        set &= ~s_ShadowKeywordMasks[keyword];
}

const QualitySetting& ShadowMapQuality()
{
    static const QualitySetting kNoQuality;
    QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent() : kNoQuality;
}

void SetShadowProjectionParams(float nearPlane, float farPlane)
{
    EnsureShadowKeywords();
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetVector(s_ShadowProjectionParams, Vector4f(0, nearPlane, farPlane, 0));
}

Material* ResolveShadowMaterial(const BaseRenderer& renderer, int index)
{
    Object* object = Object::IDToPointer(renderer.GetMaterialID(index));
    if (object != nullptr && object->IsDerivedFrom(Material::kClassID))
        return static_cast<Material*>(object);
    return nullptr;
}

// Clearing the dirty flag after the update lets RenderShadowCasters call this once while sorting
// and again while drawing, the second call normally costing only the test.
void RefreshShadowTransform(BaseRenderer& renderer)
{
    if (renderer.IsTransformOrBoundsDirty())
    {
        renderer.UpdateTransformInfo();
        renderer.ClearTransformAndBoundsDirty();
    }
}

// White and depth 1 stand for the farthest depth, so texels that no caster covers read as lit.
void ClearShadowTarget()
{
    const float white[4] = {1, 1, 1, 1};
    ClearRenderTarget(kGfxClearAll, white, 1.0f, 0);
}

void LoadShadowMatrices(GfxDevice& device, const Matrix4x4f& projection, const Matrix4x4f& view)
{
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    SetCameraWorldClipPlanes(device);
}

// Maps clip coordinates from -1..1 to 0..1 on all three axes: -1 becomes -0.5 + 0.5 = 0 and 1
// becomes 0.5 + 0.5 = 1.
Matrix4x4f ShadowTextureMatrix()
{
    Matrix4x4f texture;
    texture.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    texture.SetPosition(Vector3f(0.5f, 0.5f, 0.5f));
    return texture;
}

Matrix4x4f SpotShadowProjection(const Light& light, float nearPlane)
{
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), nearPlane, light.GetRange());
    return projection;
}

// Negates the third row of the result, so a point 5 units along positive z in light space lands at
// -5, in front of a view that looks down negative z.
Matrix4x4f ShadowFlipZ(const Matrix4x4f& m)
{
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    return flip * m;
}

// Turns wireframe off for the enclosing scope and restores the earlier setting on every way out;
// in wireframe, casters would leave only their edges in the map. Copying is deleted so that the
// setting is restored once.
class ShadowWireframeOff
{
public:
    explicit ShadowWireframeOff(GfxDevice& device) : m_Device(device), m_Saved(device.GetWireframe())
    {
        device.SetWireframe(false);
    }
    ~ShadowWireframeOff() { m_Device.SetWireframe(m_Saved); }
    ShadowWireframeOff(const ShadowWireframeOff&) = delete;
    ShadowWireframeOff& operator=(const ShadowWireframeOff&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Saved;
};

// Draws the splits into tiles of one texture and writes, for each tile, the matrix that takes
// world positions to that tile's part of the map. It also passes data.splitSpheres to be filled
// along the way.
void RenderDirectionalSplits(ShadowLightCullData& data, const Light& light, RenderTexture& texture,
                             const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds,
                             std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts,
                             Matrix4x4f out[4])
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, -1, 12);
    ClearShadowTarget();
    const int count = data.splitCount;
    // Two splits sit side by side, four form a 2x2 grid, and other counts get a single tile. With
    // four splits in a 2048x2048 map, each tile is 1024x1024.
    const int columns = count == 2 || count == 4 ? 2 : 1;
    const int rows = count == 4 ? 2 : 1;
    const int tileWidth = texture.GetDataWidth() / columns;
    const int tileHeight = texture.GetDataHeight() / rows;
    const int projectionMode = ShadowMapQuality().shadowProjection;
    Matrix4x4f lightToWorld;
    InvertAffineMatrix(light.GetWorldToLightMatrix(), lightToWorld);

    ShadowSplit splits[kMaxShadowSplits];
    const int tiles = std::min(count, rows * columns);
    for (int s = 0; s < tiles; ++s)
        CalculateDirectionalSplit(s, data, receiverBounds, casterBounds, lightToWorld, tileWidth, tileHeight,
                                  projectionMode, splits[s], data.splitSpheres[s]);
    // Needs the finished splits, so it follows the loop above. RenderShadowCasters later tests bit
    // s of each caster's visibleSplits for split s.
    CullCastersPerSplit(casters, splits, tiles, lightToWorld, data);

    const float bias = light.GetShadowSettings().m_Bias;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const int s = row * columns + column;
            const ShadowSplit& split = splits[s];
            if (!split.enabled)
            {
                out[s] = Matrix4x4f::identity;
                continue;
            }
            // Loaded before the bias is worked out, because the depth scale below is read back
            // from the projection set here.
            LoadShadowMatrices(device, split.projection, split.worldToLight);
            // The casters add this to clip depth, so it is scaled by the device's own depth row: a device whose
            // clip depth runs over [0, w] would otherwise push the casters twice as far.
            const float depthScale = device.GetDeviceProjectionMatrix().Get(2, 2);
            device.GetBuiltinParamValues().SetVectorParam(kShaderVecOrrinLightShadowBias,
                                                          Vector4f(-bias * depthScale, 1, 0, 0));
            SetShadowProjectionParams(split.projectionNear, split.projectionFar);
            // Squeezes the full map range into this tile. With four splits, index 3 has row 1 and
            // column 1, so x and y are halved and moved by 0.5, taking 0..1 to 0.5..1.
            Matrix4x4f tile = Matrix4x4f::identity;
            tile.Get(0, 0) = 1.0f / float(columns);
            tile.Get(1, 1) = 1.0f / float(rows);
            tile.Get(0, 3) = float(column) / float(columns);
            tile.Get(1, 3) = float(row) / float(rows);
            out[s] = tile * split.shadowMatrix;
            // One split keeps a border of one texel that is never drawn, so clamped lookups outside the map
            // find the cleared depth.
            if (count == 1)
                device.SetViewport(column * tileWidth + 1, row * tileHeight + 1, tileWidth - 2, tileHeight - 2);
            else
                device.SetViewport(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
            RenderShadowCasters(s, casters, parts, data);
        }
}

// Renders a point light's map as six square 90-degree views, which together cover every direction.
// Each face overwrites visibleSplits on all casters, so their earlier masks are lost.
void RenderPointFaces(const ShadowLightCullData& data, const Light& light, RenderTexture& texture,
                      std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts)
{
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecLightPositionRange,
                                                  Vector4f(position.x, position.y, position.z, 1.0f / range));
    // The near plane is 0.01 for ranges of 1 or more and shrinks below that, to 0.005 at range
    // 0.5. The far plane lies 1 percent past the range, 10.1 for a range of 10, so casters right
    // at the edge are not clipped.
    const float nearPlane = std::min(0.01f, 0.01f * range);
    const float farPlane = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    Matrix4x4f translate;
    translate.SetTranslate(-position);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&texture, 0, face, 12);
        ClearShadowTarget();
        const float(*r)[3] = kShadowCubeFaceRows[face];
        Matrix4x4f rotation = Matrix4x4f::identity;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                rotation.Get(row, column) = r[row][column];
        const Matrix4x4f view = rotation * translate;
        LoadShadowMatrices(device, projection, view);
        SetShadowProjectionParams(nearPlane, farPlane);
        Plane planes[6];
        // Planes taken from projection times view are in world space, matching the casters' world
        // bounds. Each face is drawn as split 0, so a caster is marked with bit 0 or not at all.
        ExtractFrustumPlanes(projection * view, planes);
        for (ShadowCaster& caster : casters)
            caster.visibleSplits = caster.worldBounds->IntersectsPlanes(planes, 4) ? 1u : 0u;
        RenderShadowCasters(0, casters, parts, data);
    }
}

// Draws one perspective view along the spot. Casters keep the mask CollectShadowCasters gave them,
// bit 0, which is the split drawn here.
void RenderSpotMap(const ShadowLightCullData& data, const Light& light, RenderTexture& texture,
                   const std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts,
                   Matrix4x4f out[4])
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, -1, 12);
    ClearShadowTarget();
    // Scales with the range, so the far plane is 25 times the near plane for every light: range 10
    // gives 0.4 and 10.
    const float nearPlane = 0.04f * light.GetRange();
    const Matrix4x4f view = ShadowFlipZ(light.GetWorldToLightMatrix());
    const Matrix4x4f projection = SpotShadowProjection(light, nearPlane);
    LoadShadowMatrices(device, projection, view);
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecOrrinLightShadowBias,
                                                  Vector4f(light.GetShadowSettings().m_Bias, 0, 0, 0));
    // Reads right to left: world to light view, then clip space, then 0..1 texture space. The 0.5
    // offset is added before the divide by w, where it is multiplied by w and so still comes out
    // as 0.5.
    out[0] = ShadowTextureMatrix() * projection * view;
    SetShadowProjectionParams(nearPlane, light.GetRange());
    RenderShadowCasters(0, casters, parts, data);
}
} // namespace

void InitShadowKeywords()
{
    for (int i = 0; i < kShadowKeywordCount; ++i)
        s_ShadowKeywordMasks[i] = ShaderKeywordMask(GetShaderKeywordIndex(kShadowKeywordNames[i]));
    s_ShadowProjectionParams = FastPropertyName("_ShadowProjectionParams").index;
    s_ShadowKeywordsReady = true;
}

// Leaves SHADOWS_OFF as the one shadow keyword set. Other keywords keep their state, because the
// global set is read, edited and written back.
void SetNoShadowKeywords()
{
    EnsureShadowKeywords();
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    for (int i = 0; i < kShadowKeywordCount; ++i)
        SetShadowKeyword(set, ShadowKeyword(i), i == kShadowsOff);
    SetGlobalShaderKeywords(set);
}

// Chooses the keywords for a light's shadows: exactly one of SHADOWS_SCREEN, SHADOWS_CUBE and
// SHADOWS_DEPTH ends up on, with screen taking precedence over the light type. SHADOWS_OFF is
// cleared whatever the shadow type, so turning shadows off is the job of SetNoShadowKeywords.
void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed)
{
    EnsureShadowKeywords();
    const GraphicsCaps& caps = GetGraphicsCaps();
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    SetShadowKeyword(set, kShadowsOff, false);
    // Cleared up front because the point light branch does not touch it; the other two branches
    // set it from the device's caps.
    SetShadowKeyword(set, kShadowsNative, false);
    SetShadowKeyword(set, kShadowsSoft, shadowType == 2 && softAllowed);
    SetShadowKeyword(set, kShadowsSplitSpheres, lightType == kLightDirectional && shadowType != 0 &&
                                                    ShadowMapQuality().shadowProjection == 1);
    if (screen)
    {
        SetShadowKeyword(set, kShadowsScreen, true);
        SetShadowKeyword(set, kShadowsDepth, false);
        SetShadowKeyword(set, kShadowsCube, false);
        SetShadowKeyword(set, kShadowsNative, caps.hasShadowSamplers && !caps.screenShadowCollect);
    }
    else if (lightType == kLightPoint)
    {
        SetShadowKeyword(set, kShadowsCube, true);
        SetShadowKeyword(set, kShadowsDepth, false);
        SetShadowKeyword(set, kShadowsScreen, false);
    }
    else
    {
        SetShadowKeyword(set, kShadowsDepth, true);
        SetShadowKeyword(set, kShadowsCube, false);
        SetShadowKeyword(set, kShadowsScreen, false);
        SetShadowKeyword(set, kShadowsNative, caps.hasShadowSamplers);
    }
    SetGlobalShaderKeywords(set);
}

// Publishes the four diagonal half-texel offsets around a sample. For a map 1024 wide, u is 0.5 /
// 1024, about 0.000488. Sizes are held to at least 1 so that the division cannot be by zero.
void SetShadowOffsetParams(const RenderTexture& shadowMap)
{
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const float u = 0.5f / float(std::max(shadowMap.GetGLWidth(), 1));
    const float v = 0.5f / float(std::max(shadowMap.GetGLHeight(), 1));
    values.SetVectorParam(kShaderVecShadowOffsets0, Vector4f(-u, -v, 0, 0));
    values.SetVectorParam(kShaderVecShadowOffsets1, Vector4f(u, -v, 0, 0));
    values.SetVectorParam(kShaderVecShadowOffsets2, Vector4f(-u, v, 0, 0));
    values.SetVectorParam(kShaderVecShadowOffsets3, Vector4f(u, v, 0, 0));
}

// Publishes matrices 1 to 3; matrix 0 is not set here. The five distances are the borders of four
// splits, so each split's far value is the next one's near value: with 0, 10, 20, 40 and 80, split
// 1 runs from 10 to 20.
void SetShadowSplitParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                          const Vector4f splitSpheres[4])
{
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatWorld2Shadow1, shadowMatrices[1]);
    values.SetMatrixParam(kShaderMatWorld2Shadow2, shadowMatrices[2]);
    values.SetMatrixParam(kShaderMatWorld2Shadow3, shadowMatrices[3]);
    values.SetVectorParam(kShaderVecLightSplitsNear,
                          Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]));
    values.SetVectorParam(kShaderVecLightSplitsFar,
                          Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]));
    values.SetVectorParam(kShaderVecOrrinShadowSplitSpheres0, splitSpheres[0]);
    values.SetVectorParam(kShaderVecOrrinShadowSplitSpheres1, splitSpheres[1]);
    values.SetVectorParam(kShaderVecOrrinShadowSplitSpheres2, splitSpheres[2]);
    values.SetVectorParam(kShaderVecOrrinShadowSplitSpheres3, splitSpheres[3]);
    values.SetVectorParam(kShaderVecOrrinShadowSplitSqRadii,
                          Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w));
}

bool SupportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.shaderLevel >= 20 && caps.hasRenderToTexture && caps.supportsRenderTextureFormat[kRTFormatDepth] &&
           caps.hasRenderToCubemap && caps.npotRenderTextures != kNPOTNone && BuildAllowsShadows(false);
}

// Quality settings, device and build must all agree, and without quality settings the answer is
// no.
bool SoftShadowsAllowed()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr)
        return false;
    const QualitySetting& level = quality->GetCurrent();
    // The OpenGL ES 2 device has no soft shadows.
    const bool noSoftShadows = GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES20;
    return !noSoftShadows && level.shadows >= 2 && level.shadowDistance > 0.0f && BuildAllowsSoftShadows();
}

// Turns the culled indices into casters, each holding a half-open range, partsBegin to partsEnd,
// of the shared parts vector. A renderer gets one part per material whose chosen sub-shader has a
// shadow caster pass, and a renderer with no part is dropped. Casters keep pointers to the node
// and bounds in the scene's renderer lists, so those lists must outlive them.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const IndexList* lists,
                          MinMaxAABB& casterBounds, std::vector<ShadowCaster>& casters,
                          std::vector<ShadowCasterPart>& parts)
{
    const bool directional = light.GetType() == kLightDirectional;
    Shader* replacement = data.replacementShader;
    const SceneCullParameters& sc = *data.cullResultsView;
    for (int k = 0; k < kRendererListCount; ++k)
    {
        const RendererCullList& renderers = sc.rendererLists[k];
        const IndexList& list = lists[k];
        for (int i = 0; i < list.size; ++i)
        {
            const int32_t index = list[i];
            const SceneNode& node = renderers.nodes[index];
            const AABB& bounds = renderers.bounds[index];
            BaseRenderer& renderer = *node.renderer;
            // True for directional lights only. For other types casterBounds is never grown here,
            // and RenderShadowMap then uses the receiver bounds.
            const bool seen = directional && bounds.IntersectsPlanes(data.cameraCullPlanes, 6);
            const int32_t first = int32_t(parts.size());
            for (int m = 0; m < renderer.GetMaterialCount(); ++m)
            {
                Material* material = ResolveShadowMaterial(renderer, m);
                Shader* own = material != nullptr ? material->GetShader() : nullptr;
                Tintora::RuntimeShader* form = own != nullptr ? own->GetRuntimeShader() : nullptr;
                if (form == nullptr)
                    continue;
                Shader* shader = own;
                int subShader = form->activeSubShader;
                if (replacement != nullptr)
                {
                    shader = replacement;
                    subShader = 0;
                    if (data.hasReplacementTag)
                    {
                        // The tag value comes from the material's own shader and picks the
                        // replacement's sub-shader. A material without the tag, or with a value
                        // the replacement lacks, adds no part.
                        const int value = form->GetTag(data.replacementTag, true);
                        subShader = value != -1 ? replacement->FindSubShaderWithTag(data.replacementTag, value) : -1;
                        if (subShader < 0)
                            continue;
                    }
                }
                if (shader->GetShadowCasterPass(subShader) == nullptr)
                    continue;
                parts.push_back({renderer.GetSubsetIndex(m), shader, subShader, material});
            }
            if (int32_t(parts.size()) == first)
                continue;
            casters.push_back({&node, &bounds, first, int32_t(parts.size()), 1u});
            // Casters outside the camera's cull planes are still collected, but they do not widen
            // the bounds later used to fit the splits.
            if (seen)
            {
                casterBounds.Encapsulate(bounds.GetMin());
                casterBounds.Encapsulate(bounds.GetMax());
            }
        }
    }
}

// Draws the casters of one split in two steps: it builds and sorts the entries, then walks them
// and sets the pass only where the state changes. Sorting by material first keeps those changes
// few. The render target, viewport and projection must already be set.
void RenderShadowCasters(int split, const std::vector<ShadowCaster>& casters,
                         const std::vector<ShadowCasterPart>& parts, const ShadowCullData& data)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    device.SetScaleParam(1.0f);

    // Each part belongs to one caster, so parts.size() bounds the number of entries. Up to 124
    // stay on the stack and larger counts go to the heap.
    ShadowSortEntry stackEntries[kShadowSortStackEntries];
    std::vector<ShadowSortEntry> heapEntries;
    ShadowSortEntry* entries = stackEntries;
    if (parts.size() > size_t(kShadowSortStackEntries))
    {
        heapEntries.resize(parts.size());
        entries = heapEntries.data();
    }
    int count = 0;
    const uint32_t bit = 1u << split;
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCaster& caster = casters[c];
        if ((caster.visibleSplits & bit) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        RefreshShadowTransform(renderer);
        Vector3f clip;
        float depth = 0.0f;
        if (data.cullingWorldToClip.PerspectiveMultiplyPoint3(caster.worldBounds->GetCenter(), clip))
            depth = std::max(clip.z, 0.0f);
        // Quantises depth to 14 bits: 0.5 becomes 8191 and anything above 1 becomes 16383. Above
        // it sit two bits of transform type and 16 bits of mesh key, so depth only orders entries
        // that agree in both.
        const uint32_t depthBits = depth > 1.0f ? 0x3fffu : uint32_t(depth * 16383.0f);
        const uint32_t key = (uint32_t(renderer.GetMeshBatchKey() & 0xffff) << 16) |
                             (uint32_t(renderer.GetTransformInfo().transformType & 3) << 14) | depthBits;
        for (int32_t p = caster.partsBegin; p < caster.partsEnd; ++p)
        {
            Material& material = *parts[size_t(p)].material;
            if (material.GetProperties() == nullptr)
                material.BuildProperties();
            entries[count++] = {key, material.GetShadowCasterHash(), int32_t(c), p};
        }
    }
    std::sort(entries, entries + count, [](const ShadowSortEntry& a, const ShadowSortEntry& b) {
        if (a.materialKey != b.materialKey)
            return a.materialKey < b.materialKey;
        return a.key < b.key;
    });

    DrawBatcher batcher;
    const VertexChannelMap* channels = nullptr;
    uint32_t previousKey = 0, previousMaterial = 0, previousHash = 0;
    for (int i = 0; i < count; ++i)
    {
        const ShadowSortEntry& entry = entries[i];
        const ShadowCaster& caster = casters[size_t(entry.casterIndex)];
        const ShadowCasterPart& part = parts[size_t(entry.partIndex)];
        BaseRenderer& renderer = *caster.node->renderer;
        RefreshShadowTransform(renderer);
        // Written before the pass is set, so that the pass can pick up this renderer's values.
        ApplyCustomProperties(renderer, *part.material, *part.shader, part.subShaderIndex);
        const uint32_t stateKey = entry.key & ~0x3fffu;
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // The custom property hash counts as state too, since two renderers with the same material
        // may carry different values. Depth was masked out of stateKey, so entries differing only
        // in depth can share a batch.
        if (i == 0 || stateKey != previousKey || entry.materialKey != previousMaterial || hash != previousHash)
        {
            // Pending draws belong to the previous pass, so they must go out before the new one is
            // set.
            batcher.Flush();
            channels = part.material->SetShadowCasterPassWithShader(part.shader, part.subShaderIndex);
        }
        previousKey = stateKey;
        previousMaterial = entry.materialKey;
        previousHash = hash;
        if (channels != nullptr)
        {
            const TransformInfo& info = renderer.GetTransformInfo();
            batcher.Add(&renderer, part.subsetIndex, channels, info.worldMatrix, info.transformType);
        }
    }
    // Sends the last batch, which no later state change would flush, before the view and world
    // matrices are put back.
    batcher.Flush();
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Runs the whole path for one light and returns a texture from the temporary pool, which has to be
// given back after use. Null means there is no map: missing input, no usable format, no room in
// memory, a failed creation or no casters, with any texture already taken released first. The
// output matrices are then identity, as they also are for point lights.
RenderTexture* RenderShadowMap(ShadowLightCullData& data, const ActiveLight& active, const MinMaxAABB& receiverBounds,
                               Matrix4x4f outShadowMatrices[4])
{
    for (int i = 0; i < 4; ++i)
        outShadowMatrices[i] = Matrix4x4f::identity;
    if (!receiverBounds.IsValid() || active.light == nullptr || data.camera == nullptr ||
        data.cullResultsView == nullptr)
        return nullptr;
    const Light& light = *active.light;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const QualitySetting& quality = ShadowMapQuality();
    CalculateLightSplits(light, *data.camera, caps, quality, data);
    // Resolution 0 gives a shift of 3, while 3 or more gives a shift of 0.
    data.resolutionShift = 3 - std::clamp(light.GetShadowResolution(), 0, 3);

    const int type = light.GetType();
    const int format = ChooseShadowMapFormat(type, caps);
    if (format < 0)
        return nullptr;
    const int size = CalculateShadowMapSize(data, active, caps);
    int width = size;
    // Two splits lie side by side, so half the height keeps their tiles square: a size of 2048
    // gives 2048x1024, holding two 1024x1024 tiles.
    int height = data.splitCount == 2 ? size / 2 : size;
    GfxDevice& device = GetGfxDevice();
    const bool cube = type == kLightPoint;
    if (!FitShadowMapToMemory(width, height, format, cube, caps, uint64_t(device.GetRenderTextureBytes())))
        return nullptr;

    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* texture = pool.GetTempBuffer(width, height, 1, format,
                                                cube ? uint32_t(RenderBufferManager::kTempBufferCubemap) : 0u,
                                                RenderBufferManager::kReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    // Averaging neighbouring depths before the comparison would give a depth that belongs to no
    // surface, so formats other than the shadow map format are read with nearest filtering.
    const bool filtered =
        format == kRTFormatShadowMap && (caps.screenShadowCollect || light.GetShadowSettings().m_Type == 2);
    texture->SetFilterMode(filtered ? kTexFilterBilinear : kTexFilterNearest);
    texture->ApplySettings();
    if (!texture->IsCreated() && !texture->Create())
    {
        pool.ReleaseTempBuffer(texture);
        return nullptr;
    }

    const SceneCullParameters& sc = *data.cullResultsView;
    IndexList lists[kRendererListCount];
    for (int k = 0; k < kRendererListCount; ++k)
        lists[k].Reserve(sc.rendererLists[k].count);
    CullShadowCasters(light, data, sc.forwardWithoutDualLightmaps, lists);
    GetRendererScene().NotifyVisible(lists[0].indices.data(), lists[0].size, lists[1].indices.data(), lists[1].size,
                                     sc.rendererLists[kStaticRenderers].count);
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    casters.reserve(64);
    parts.reserve(64);
    MinMaxAABB casterBounds;
    CollectShadowCasters(light, data, lists, casterBounds, casters, parts);
    if (casters.empty())
    {
        pool.ReleaseTempBuffer(texture);
        return nullptr;
    }

    ShadowWireframeOff wireframe(device);
    // Either no collected caster touched the camera's view or the light is not directional. The
    // receiver bounds, checked as valid above, take their place so that the splits are not fitted
    // to invalid bounds.
    if (!casterBounds.IsValid())
        casterBounds = receiverBounds;
    if (type == kLightDirectional)
        RenderDirectionalSplits(data, light, *texture, receiverBounds, casterBounds, casters, parts,
                                outShadowMatrices);
    else if (type == kLightPoint)
        RenderPointFaces(data, light, *texture, casters, parts);
    else
        RenderSpotMap(data, light, *texture, casters, parts, outShadowMatrices);
    return texture;
}

// Takes over the source: after the blur it goes back to the pool and the target is returned in its
// place. If no target can be had, the source itself comes back, so the caller keeps and later
// releases only what it receives.
RenderTexture* BlurScreenShadowMap(RenderTexture* source, float farPlane, float softness, float softnessFade)
{
    if (source == nullptr)
        return nullptr;
    static PersistentPropertyName s_BlurParamsName("orrin_ShadowBlurParams");
    const int blurParams = s_BlurParamsName.Index();
    // The far plane must not be zero. With a far plane of 100 and a fade of 1, the values are
    // 0.002 and 0.04.
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetVector(blurParams, Vector4f(0.2f / farPlane, (4.0f / farPlane) * softnessFade, 0, 0));
    source->SetFilterMode(kTexFilterNearest);
    source->ApplySettings();

    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* target =
        pool.GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0, RenderBufferManager::kReadWriteLinear, 1);
    if (target == nullptr)
        return source;
    RenderTexture::SetActive(target, 0, -1, 12);
    GfxDevice& device = GetGfxDevice();
    ShadowWireframeOff wireframe(device);

    static Material* s_Blur = nullptr;
    static Material* s_BlurRotated = nullptr;
    if (s_Blur == nullptr)
        if (Shader* shader = FindShader(GetScriptMapper(), "Hidden/Shadow-ScreenBlur"))
            s_Blur = Material::CreateMaterial(*shader, 13);
    if (s_BlurRotated == nullptr)
        if (Shader* shader = FindShader(GetScriptMapper(), "Hidden/Shadow-ScreenBlurRotated"))
            s_BlurRotated = Material::CreateMaterial(*shader, 13);
    Material* material = s_BlurRotated;
    float radius = softness * 0.8f;
    // The rotated blur is preferred and runs at 0.8 of the softness; when its shader is missing or
    // unsupported, the plain blur runs at the full softness.
    if (material == nullptr || material->GetShader() == nullptr || !material->GetShader()->IsSupported())
    {
        material = s_Blur;
        radius = softness;
    }
    const CameraRegistry* registry = GetCameraRegistryPtr();
    const int* viewport = registry != nullptr ? registry->GetCurrentViewport() : nullptr;
    const float w = viewport != nullptr ? float(viewport[2]) : float(target->GetDataWidth());
    const float h = viewport != nullptr ? float(viewport[3]) : float(target->GetDataHeight());
    // The viewport's area relative to 640x480, as the factors are 1/640 and 1/480. The radius
    // grows with it by 1 to 2 times: 800x600 gives 1.5625, while 1280x720 gives 3 and is held at
    // 2.
    const float area = (w * 0.0015625f) * h * 0.0020833334f;
    radius *= area < 1.0f ? 1.0f : std::min(area, 2.0f);

    {
        DeviceMatrixScope matrices(device);
        const float white[4] = {1, 1, 1, 1};
        device.Clear(kGfxClearColor, white, 1.0f, 0);
        LoadOrthoProjection(-1.0f, 100.0f, false, device);
        if (material != nullptr)
        {
            static PersistentPropertyName s_Offsets[8] = {
                PersistentPropertyName("_BlurOffsets0"), PersistentPropertyName("_BlurOffsets1"),
                PersistentPropertyName("_BlurOffsets2"), PersistentPropertyName("_BlurOffsets3"),
                PersistentPropertyName("_BlurOffsets4"), PersistentPropertyName("_BlurOffsets5"),
                PersistentPropertyName("_BlurOffsets6"), PersistentPropertyName("_BlurOffsets7"),
            };
            static PersistentPropertyName s_BlurMainTexName("_MainTex");
            const FastPropertyName blurMainTex = s_BlurMainTexName.Get();
            const float tx = radius * source->GetTexelSizeX();
            const float ty = radius * source->GetTexelSizeY();
            // Offsets travel as colours, with x in red and y in green. With a radius of 3.2 and a
            // texel size of 1/1024, tx is 0.003125 and the first tap's x is about -0.00299. They
            // must be in the material before SetPass.
            for (int i = 0; i < 8; ++i)
                material->SetColor(s_Offsets[i].Get(),
                                   ColorRGBAf(kShadowBlurTaps[i][0] * tx, kShadowBlurTaps[i][1] * ty, 0, 0));
            material->SetTexture(blurMainTex, source);
            material->SetPass(0);
            device.ImmediateBegin(kPrimitiveQuads);
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners)
            {
                device.ImmediateTexCoord(0, c[0], c[1], 0);
                device.ImmediateVertex(c[0], c[1], 0);
            }
            device.ImmediateEnd();
        }
    }
    pool.ReleaseTempBuffer(source);
    return target;
}
