/*
 * Splits the lights that reach one object by importance and loads the result into the device's
 * built-in shader values. The builders run first: they sort the lights, place them in the base
 * pass, additive passes, vertex light slots or the spherical-harmonics sum, and append a header
 * with light pointers to the caller's byte buffer. While drawing, the setup functions read such a
 * block back and set colours, positions, matrices and keywords. The scratch vectors are shared
 * between builds, so two builds must not overlap. Blocks point into ActiveLights, whose records
 * must stay in place while a block is used.
 */
#include "Runtime/Camera/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Tintora/ShaderKeywords.h"

namespace
{
// One light per component of the four-float shader vectors, so raising it needs more than this
// constant.
constexpr int kMaxForwardVertexLights = 4;
constexpr int kMaxVertexLitLights = 8;
// Forced lights sit this far from Auto ones, so no cross-fade happens across them.
constexpr float kRenderModeBias = 1000.0f;
constexpr float kCrossFadeLimit = 1000.0f;
constexpr float kSqrtPi = 1.7724538509f;

// Stays -1 until InitializeForwardLights has run, and SetVertexLightKeyword builds its mask from
// it.
int s_VertexLightKeyword = -1;

// Per-object scratch, reused so a grown buffer costs no allocation.
std::vector<LightImportance> s_SortedLights;
std::vector<const ActiveLight*> s_AddLights;
std::vector<const ActiveLight*> s_VertexLights;

// Adds to sh instead of replacing it, so ambient and light terms already summed there survive.
void AddLightProbesToSH(const LightProbes& probes, BaseRenderer& object, float* sh)
{
    const Vector3f position = object.GetLightProbePosition(object.GetTransformInfo().worldAABB.GetCenter());
    float probeSH[kLightProbeCoefficientCount];
    float weights[4];
    int cell = -1;
    InterpolateLightProbes(probes, position, &object, probeSH, cell, weights);
    for (int i = 0; i < kLightProbeCoefficientCount; ++i)
        sh[i] += probeSH[i];
}

// The weights add up to 1, so white light of intensity 1 has importance 1 before any scaling.
float Luminance(const ColorRGBAf& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

ColorRGBAf LinearisedLightColor(const ColorRGBAf& c)
{
    if (GetActiveColorSpace() != 1)
        return c;
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

Vector3f DirectionTowardLight(const Light& light)
{
    return -light.GetWorldForward();
}

int DeviceLightLimit()
{
    return GetGraphicsCaps().maxLights;
}

// Growing the buffer may move it, so the returned pointer holds only until the next append. That
// is why the builders return the offset and not an address.
template <class T>
T* AppendToBuffer(LightBlockBuffer& buffer, size_t bytes, size_t& offset)
{
    offset = buffer.size();
    buffer.resize(offset + bytes);
    return reinterpret_cast<T*>(buffer.data() + offset);
}

// An empty list skips the copy because data() may then be null, which memcpy does not allow even
// for zero bytes.
void AppendLightPointers(LightBlockBuffer& buffer, const std::vector<const ActiveLight*>& lights)
{
    const size_t at = buffer.size();
    buffer.resize(at + lights.size() * sizeof(void*));
    if (!lights.empty())
        std::memcpy(buffer.data() + at, lights.data(), lights.size() * sizeof(void*));
}

void SetVector(BuiltinShaderParamValues& values, BuiltinShaderVectorParam param, float x, float y, float z, float w)
{
    values.SetVectorParam(param, Vector4f(x, y, z, w));
}

// Packs 27 coefficients into seven vectors. The factors combine each basis constant with the
// cosine lobe's weight for its band (1, 2/3, 1/4): c1, for example, is 0.488603 * 2/3 = 0.325735.
void SetupSHConstants(BuiltinShaderParamValues& values, const float* sh)
{
    const float c0 = 1.0f / (2.0f * kSqrtPi);
    const float c1 = std::sqrt(3.0f) / (3.0f * kSqrtPi);
    const float cC = std::sqrt(5.0f) / (16.0f * kSqrtPi);
    const float cB = std::sqrt(15.0f) / (8.0f * kSqrtPi);
    const BuiltinShaderVectorParam shA[3] = {kShaderVecOrrinSHAr, kShaderVecOrrinSHAg, kShaderVecOrrinSHAb};
    const BuiltinShaderVectorParam shB[3] = {kShaderVecOrrinSHBr, kShaderVecOrrinSHBg, kShaderVecOrrinSHBb};
    for (int ch = 0; ch < 3; ++ch)
    {
        auto k = [&](int coefficient) { return sh[coefficient * 3 + ch]; };
        // Coefficient 6 belongs to 3z² - 1: its constant part is taken off here in w, and its z²
        // part goes into the z of the next vector.
        SetVector(values, shA[ch], -c1 * k(3), -c1 * k(1), c1 * k(2), c0 * k(0) - cC * k(6));
        SetVector(values, shB[ch], cB * k(4), -cB * k(5), 3.0f * cC * k(6), -cB * k(7));
    }
    // Coefficient 8 starts at sh[24], and one vector carries it for all three channels.
    SetVector(values, kShaderVecOrrinSHC, cB * 0.5f * sh[24], cB * 0.5f * sh[25], cB * 0.5f * sh[26], 1.0f);
}

// Stores the lights by component, so one vector holds the x of all four. Unused slots stay black
// and add no light.
void SetupFourVertexLights(BuiltinShaderParamValues& values, const ForwardLightsBlock& block)
{
    float x[4] = {}, y[4] = {}, z[4] = {}, attenuation[4] = {1, 1, 1, 1};
    ColorRGBAf colors[4] = {ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0),
                            ColorRGBAf(0, 0, 0, 0)};
    const ActiveLight* const* lights = block.GetLights() + block.addLightCount;
    // A block built for the vertex-lit pass can list up to eight lights, more than these arrays
    // hold.
    const int count = std::min(block.vertexLightCount, kMaxForwardVertexLights);
    for (int i = 0; i < count; ++i)
    {
        const Light& light = *lights[i]->light;
        float factor = 2.0f * light.GetIntensity();
        // A local light cross-faded out of the additive passes sits first in the list and gets the
        // remainder: 0.7 there leaves 0.3 here. The else keeps a single light from being scaled by
        // both blends.
        if (i == 0 && block.lastAddLightBlend != 1.0f)
            factor *= 1.0f - block.lastAddLightBlend;
        else if (i == count - 1)
            factor *= block.lastVertexLightBlend;
        const ColorRGBAf c = LinearisedLightColor(light.GetColor());
        colors[i] = ColorRGBAf(c.r * factor, c.g * factor, c.b * factor, c.a * factor);
        // Times the squared distance this reaches 25 at the edge of the range; a range of 10 gives
        // 0.25.
        attenuation[i] = 25.0f / (light.GetRange() * light.GetRange());
        const Vector3f& p = light.GetWorldPosition();
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
    }
    SetVector(values, kShaderVecOrrin4LightPosX0, x[0], x[1], x[2], x[3]);
    SetVector(values, kShaderVecOrrin4LightPosY0, y[0], y[1], y[2], y[3]);
    SetVector(values, kShaderVecOrrin4LightPosZ0, z[0], z[1], z[2], z[3]);
    SetVector(values, kShaderVecOrrin4LightAtten0, attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
    const BuiltinShaderVectorParam colorParams[4] = {kShaderVecOrrinLightColor0, kShaderVecOrrinLightColor1,
                                                     kShaderVecOrrinLightColor2, kShaderVecOrrinLightColor3};
    for (int i = 0; i < 4; ++i)
        SetVector(values, colorParams[i], colors[i].r, colors[i].g, colors[i].b, colors[i].a);
}

// Changes one bit of the global set and leaves the other keywords as they are.
void SetVertexLightKeyword(bool on)
{
    const ShaderKeywordSet mask = ShaderKeywordMask(s_VertexLightKeyword);
    const ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    SetGlobalShaderKeywords(on ? keywords | mask : keywords & ~mask);
}

// The w of 0 marks a direction, where SetupForwardAddLight writes 1 for a position. The colour
// goes in at full strength, since the main light has no blend in the block.
void SetupMainLight(BuiltinShaderParamValues& values, const Light& light)
{
    const Vector3f toLight = DirectionTowardLight(light);
    SetVector(values, kShaderVecWorldSpaceLightPos0, toLight.x, toLight.y, toLight.z, 0.0f);
    Matrix4x4f lightMatrix;
    light.CalculateLightMatrix(light.GetWorldToLightMatrix(), lightMatrix);
    values.SetMatrixParam(kShaderMatLightMatrix0, lightMatrix);
    light.SetLightKeyword();
    light.SetLightColorAndCookie(1.0f);
}

// The share of the light at index between its neighbours in importance; false when they lie too far apart to
// fade (a forced light beside Auto ones).
bool CrossFade(const std::vector<LightImportance>& sorted, int index, float& blend)
{
    // Needs a neighbour on both sides, so callers pass an index from 1 to size - 2. On false,
    // blend keeps the caller's value.
    const float below = sorted[size_t(index) + 1].importance;
    const float d = sorted[size_t(index) - 1].importance - below;
    // Written as a negation so that a NaN difference is refused too.
    if (!(d < kCrossFadeLimit))
        return false;
    // Importances 4, 3, 2 give 1 / 2.001, about 0.5. The 0.001 avoids 0 / 0 between equal
    // neighbours and keeps the result below 1, which SetupFourVertexLights reads as "no fade".
    blend = std::clamp((sorted[size_t(index)].importance - below) / (d + 0.001f), 0.0f, 1.0f);
    return true;
}
} // namespace

// Has to run before the first SetupForwardBaseLights, which switches this keyword.
void InitializeForwardLights()
{
    s_VertexLightKeyword = GetShaderKeywordIndex("VERTEXLIGHT_ON");
}

void SortLightsByImportance(std::vector<LightImportance>& out, const int32_t* lightIndices, int count,
                            const ActiveLights& lights, const Vector3f& objectCenter)
{
    out.clear();
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& active = lights.lights[size_t(lightIndices[i])];
        const Light& light = *active.light;
        float importance = light.GetIntensity() * Luminance(light.GetColor());
        // Directional lights have no falloff, so distance does not count. Shadows multiply by 16:
        // at intensity 0.5, a white light scores 8 with shadows and 0.5 without.
        if (light.GetType() == kLightDirectional)
        {
            if (light.GetShadowType() != 0)
                importance *= 16.0f;
        }
        else
            importance *= light.AttenuateApprox(SqrDistance(light.GetWorldPosition(), objectCenter));
        if (light.GetRenderMode() == kLightRenderModeForcePixel)
            importance += kRenderModeBias;
        else if (light.GetRenderMode() == kLightRenderModeForceVertex)
            importance -= kRenderModeBias;
        out.push_back(LightImportance{lightIndices[i], importance});
    }
    // The list position breaks ties, so equal lights keep their culling order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
}

// Sorts first and cuts afterwards, so the lights beyond the limit are the least important ones.
size_t BuildVertexLitLightList(LightBlockBuffer& buffer, const int32_t* lightIndices, int count,
                               const ActiveLights& lights, BaseRenderer& object)
{
    SortLightsByImportance(s_SortedLights, lightIndices, count, lights, object.GetTransformInfo().worldAABB.GetCenter());
    const int n = std::min({count, kMaxVertexLitLights, DeviceLightLimit()});
    size_t offset;
    // The list struct is filled at once, because appending the pointers may move the buffer.
    AppendToBuffer<VertexLitLightList>(buffer, sizeof(VertexLitLightList), offset)[0] = VertexLitLightList{n, 0};
    s_VertexLights.clear();
    for (int i = 0; i < n; ++i)
        s_VertexLights.push_back(&lights.lights[size_t(s_SortedLights[size_t(i)].index)]);
    AppendLightPointers(buffer, s_VertexLights);
    return offset;
}

size_t BuildForwardLightsBlock(LightBlockBuffer& buffer, const int32_t* lightIndices, int count,
                               const ActiveLights& lights, BaseRenderer& object, bool objectLightmapped,
                               bool dualLightmaps, bool vertexLitPass, int pixelLightLimit, bool additivePassesOff,
                               const ColorRGBAf& ambient)
{
    const LightProbes* probes = GetLightProbes();
    const bool usesProbes = object.GetRendererType() != kRendererIntermediate && object.GetUseLightProbes() &&
                            probes != nullptr && probes->GetCellCount() > 0;
    // Outside the vertex-lit pass the list ends at the first offscreen light, so lightIndices must
    // hold the on-screen lights first.
    int n = count;
    if (!vertexLitPass)
        for (n = 0; n < count && !lights.lights[size_t(lightIndices[n])].isOffscreen; ++n)
        {
        }
    SortLightsByImportance(s_SortedLights, lightIndices, n, lights, object.GetTransformInfo().worldAABB.GetCenter());

    // Blends of 1 mean no cross-fade; the zeroed rest is a valid block without lights.
    ForwardLightsBlock header = {};
    header.lastAddLightBlend = header.lastVertexLightBlend = 1.0f;
    s_AddLights.clear();
    s_VertexLights.clear();

    // This pass takes vertex lights only: the SH sum stays zero, without ambient or probes, and
    // there is no main light.
    if (vertexLitPass)
    {
        const int vertexCount = std::min({n, kMaxVertexLitLights, DeviceLightLimit()});
        for (int i = 0; i < vertexCount; ++i)
            s_VertexLights.push_back(&lights.lights[size_t(s_SortedLights[size_t(i)].index)]);
        header.vertexLightCount = vertexCount;
    }
    else
    {
        const uint32_t layerBit = 1u << (object.GetLayer() & 31);
        // Record 0 is the main light here. It is taken without consulting lightIndices, so the
        // object's layer is tested against its culling mask at this point.
        if (lights.hasMainLight)
        {
            const ActiveLight& main = lights.lights[0];
            if ((main.cullingMask & layerBit) != 0 && !main.hasCookie &&
                !(usesProbes && !dualLightmaps && main.lightmappingMode == kLightmappingAuto))
                header.mainLight = &main;
        }
        // This is 2 * sqrt(pi), the inverse of c0 in SetupSHConstants: an ambient of 0.5 is stored
        // as 1.77 and comes out as 0.5 again.
        header.sh[0] = ambient.r * 3.5449078f;
        header.sh[1] = ambient.g * 3.5449078f;
        header.sh[2] = ambient.b * 3.5449078f;

        int lastAddIndex = -1;
        for (int i = 0; i < n; ++i)
        {
            const int record = s_SortedLights[size_t(i)].index;
            const ActiveLight& active = lights.lights[size_t(record)];
            const Light& light = *active.light;
            const int mode = light.GetRenderMode();
            const bool realtimeOnLightmapped = objectLightmapped && active.lightmappingMode == kLightmappingRealtimeOnly;
            // The main light is already in the header. A realtime-only light on a lightmapped
            // object still goes on to the additive choice.
            if (record == 0 && header.mainLight != nullptr && !realtimeOnLightmapped)
                continue;
            const bool directional = light.GetType() == kLightDirectional;
            // Without a main light, the most important directional light that qualifies takes its
            // place and uses no pixel light slot.
            if (header.mainLight == nullptr && directional && mode != kLightRenderModeForceVertex &&
                !active.hasCookie && !realtimeOnLightmapped)
            {
                header.mainLight = &active;
                continue;
            }
            bool additive;
            // Forced pixel lights ignore the limit but count towards it. They sort first, so with
            // a limit of 2 and one forced light, one Auto light still gets a pass.
            if (mode == kLightRenderModeForcePixel)
                additive = !additivePassesOff;
            else if (mode == kLightRenderModeForceVertex)
                additive = false;
            else
                additive = int(s_AddLights.size()) < pixelLightLimit && !additivePassesOff;
            if (additive)
            {
                s_AddLights.push_back(&active);
                // Remembers the Auto light that fills the last slot, the only additive light that
                // may fade. It stays -1 when forced lights alone fill the limit.
                if (int(s_AddLights.size()) == pixelLightLimit && mode != kLightRenderModeForcePixel)
                    lastAddIndex = i;
                continue;
            }
            // Lightmapped objects take no vertex or SH share from lights left without an additive
            // pass.
            if (objectLightmapped)
                continue;
            // The vertex light constants hold positions, so directional lights go to the SH sum,
            // as do local lights after the fourth.
            if (!directional && int(s_VertexLights.size()) < kMaxForwardVertexLights)
                s_VertexLights.push_back(&active);
            else
                AddLightToSH(object, light, header.sh, 1.0f);
        }

        // Counted before the faded light is inserted below, since it is already among the additive
        // ones. Two additive and four vertex lights give 5, then 4 once the last vertex light is
        // dropped.
        int k = int(s_AddLights.size() + s_VertexLights.size()) - 1;
        float blend = 1.0f;
        if (lastAddIndex >= 1 && lastAddIndex < n - 1 && CrossFade(s_SortedLights, lastAddIndex, blend))
        {
            // The additive pass keeps this share. The remainder goes to the SH sum for a
            // directional light and to the front of the vertex lights for a local one, so a light
            // losing its pixel slot changes gradually.
            header.lastAddLightBlend = blend;
            const ActiveLight& faded = lights.lights[size_t(s_SortedLights[size_t(lastAddIndex)].index)];
            if (!objectLightmapped && faded.light->GetType() == kLightDirectional)
                AddLightToSH(object, *faded.light, header.sh, 1.0f - blend);
            else if (!objectLightmapped)
            {
                s_VertexLights.insert(s_VertexLights.begin(), &faded);
                // At most four vertex lights: the former fourth one drops out of the block (and its storage).
                if (int(s_VertexLights.size()) > kMaxForwardVertexLights)
                {
                    s_VertexLights.pop_back();
                    --k;
                }
            }
        }
        // Dims the last vertex light as the next one in importance catches up, so their exchange
        // does not show as a jump. With importances 3, 1.5 and 1 it keeps about 0.25.
        if (!s_VertexLights.empty() && k >= 1 && k < n - 1)
            CrossFade(s_SortedLights, k, header.lastVertexLightBlend);
        header.addLightCount = int32_t(s_AddLights.size());
        header.vertexLightCount = int32_t(s_VertexLights.size());
        if (usesProbes)
            AddLightProbesToSH(*probes, object, header.sh);
    }

    size_t offset;
    *AppendToBuffer<ForwardLightsBlock>(buffer, sizeof(ForwardLightsBlock), offset) = header;
    // Additive lights must come first and directly after the header: GetLights and the
    // addLightCount offset in SetupFourVertexLights rely on it.
    AppendLightPointers(buffer, s_AddLights);
    AppendLightPointers(buffer, s_VertexLights);
    return offset;
}

// Treats the light as one direction seen from the centre of the object's bounds, with a single
// strength for the whole object.
void AddLightToSH(BaseRenderer& object, const Light& light, float* sh, float weight)
{
    const TransformInfo& info = object.GetTransformInfo();
    const Vector3f& center = info.worldAABB.GetCenter();
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
        direction = DirectionTowardLight(light);
    else
    {
        const Vector3f v = light.GetWorldPosition() - center;
        const float length = Magnitude(v);
        // A light at the centre has no direction; the zero vector avoids dividing by almost
        // nothing.
        direction = length > 0.00001f ? v / length : Vector3f(0, 0, 0);
        const float invScale = info.invScale != 0.0f ? info.invScale : 1.0f;
        const Vector3f s = info.localAABB.GetExtent() / invScale;
        const float s2 = SqrMagnitude(s);
        const float range2 = light.GetRange() * light.GetRange();
        // An object larger than the light's reach gets only part of it: range 5 and a half
        // diagonal of 10 leave 25 / 100 of the intensity.
        if (s2 > range2)
            intensity *= range2 / s2;
        // The distance is never taken below the object's own radius, so a light inside the bounds
        // does not become extremely bright.
        intensity *= light.AttenuateApprox(std::max(SqrDistance(light.GetWorldPosition(), center), s2));
    }
    const ColorRGBAf color = LinearisedLightColor(light.GetColor());
    // The last factor is 16 * pi / 17. With it, a light along z gives a surface facing it exactly
    // 2 * intensity * weight * colour after the band factors of SetupSHConstants.
    const float scale = intensity * 2.0f * weight * 2.9567931f;
    const float x = direction.x, y = direction.y, z = direction.z;
    const float basis[9] = {0.282095f,
                            -0.488603f * y,
                            0.488603f * z,
                            -0.488603f * x,
                            1.092548f * x * y,
                            1.092548f * y * z,
                            0.946175f * (z * z - 1.0f / 3.0f),
                            1.092548f * x * z,
                            0.546274f * (x * x - y * y)};
    for (int k = 0; k < 9; ++k)
    {
        sh[k * 3 + 0] += color.r * scale * basis[k];
        sh[k * 3 + 1] += color.g * scale * basis[k];
        sh[k * 3 + 2] += color.b * scale * basis[k];
    }
}

// The keyword is global, so it is written in both cases; otherwise the previous object's setting
// would carry over.
void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    SetupSHConstants(values, block.sh);
    if (block.vertexLightCount > 0)
    {
        SetupFourVertexLights(values, block);
        SetVertexLightKeyword(true);
    }
    else
        SetVertexLightKeyword(false);
    // Without a main light only the colour is cleared; the direction and light matrix keep their
    // previous values.
    if (block.mainLight != nullptr)
        SetupMainLight(values, *block.mainLight->light);
    else
        SetVector(values, kShaderVecLightColor0, 0, 0, 0, 0);
}

void SetSHConstants(const float sh[27])
{
    SetupSHConstants(GetGfxDevice().GetBuiltinParamValues(), sh);
}

// The caller passes the fade, as the block stores one blend for its last additive light and none
// for the others.
void SetupForwardAddLight(Light& light, float fade)
{
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f toLight = DirectionTowardLight(light);
        SetVector(values, kShaderVecWorldSpaceLightPos0, toLight.x, toLight.y, toLight.z, 0.0f);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        SetVector(values, kShaderVecWorldSpaceLightPos0, p.x, p.y, p.z, 1.0f);
    }
    Matrix4x4f lightMatrix;
    light.CalculateLightMatrix(light.GetWorldToLightMatrix(), lightMatrix);
    values.SetMatrixParam(kShaderMatLightMatrix0, lightMatrix);
    light.SetLightKeyword();
    light.SetLightColorAndCookie(fade);
}

// Expects at least count pointers in lights. A count of 0 sets up none and disables from index 0.
void SetupVertexLights(int count, const ActiveLight* const* lights)
{
    const int n = std::min(count, DeviceLightLimit());
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(i, lights[i]->fadeWeight);
    GetGfxDevice().DisableLights(n);
}

void SetLightScissorRect(const Rectf& screenRect, const Rectf& viewportPixels, bool targetIsTexture,
                         GfxDevice& device)
{
    // Scales to pixels: x 0.25 and width 0.5 in a viewport 800 wide give 200 and 400. On screen
    // the viewport's own origin is added afterwards.
    Rectf rect(screenRect.x * viewportPixels.width, screenRect.y * viewportPixels.height,
               screenRect.width * viewportPixels.width, screenRect.height * viewportPixels.height);
    if (!targetIsTexture)
    {
        rect.x += viewportPixels.x;
        rect.y += viewportPixels.y;
    }
    RectInt pixels = RoundRectToPixels(rect);
    // Flips after rounding, so the device gets whole pixels counted from its own origin.
    FlipRectToDeviceOrigin(device, pixels);
    device.SetScissorRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

// savedRect is read only if the scissor was on, as x, y, width, height. It is passed on unflipped,
// so it must already use the device's origin.
void RestoreScissor(bool wasEnabled, const int savedRect[4], GfxDevice& device)
{
    if (wasEnabled)
        device.SetScissorRect(savedRect[0], savedRect[1], savedRect[2], savedRect[3]);
    else
        device.DisableScissor();
}
