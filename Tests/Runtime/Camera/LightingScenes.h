#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Tests/Support/ShaderImageTest.h"

// The scene's look drawn by the shader system on the device of a device test (ShaderImageTest.h): forward light
// blocks loaded into the built-in constants (directional, point and spot lights, ambient light) and fog from the
// render settings.

// Spherical-harmonics ambient, the main directional light and the four vertex lights, per vertex.
inline const char* const kBaseShader = R"(Shader "Test/Forward Base" { SubShader { Pass {
  ZTest Always Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_4LightPosX0;
uniform vec4 orrin_4LightPosY0;
uniform vec4 orrin_4LightPosZ0;
uniform vec4 orrin_4LightAtten0;
uniform vec4 orrin_LightColor0;
uniform vec4 orrin_LightColor1;
uniform vec4 orrin_LightColor2;
uniform vec4 orrin_LightColor3;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 orrin_SHBr;
uniform vec4 orrin_SHBg;
uniform vec4 orrin_SHBb;
uniform vec4 orrin_SHC;
varying lowp vec3 xlv_COLOR;
void main()
{
  vec3 n = normalize(_glesNormal);
  vec3 p = _glesVertex.xyz;
  vec4 n4 = vec4(n, 1.0);
  vec3 c = vec3(dot(orrin_SHAr, n4), dot(orrin_SHAg, n4), dot(orrin_SHAb, n4));
  vec4 b = n.xyzz * n.yzzx;
  c += vec3(dot(orrin_SHBr, b), dot(orrin_SHBg, b), dot(orrin_SHBb, b));
  c += orrin_SHC.rgb * (n.x * n.x - n.y * n.y);
  c += _LightColor0.rgb * max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz + vec3(0.0, 0.0, 1e-6))));
  vec4 tx = orrin_4LightPosX0 - p.x;
  vec4 ty = orrin_4LightPosY0 - p.y;
  vec4 tz = orrin_4LightPosZ0 - p.z;
  vec4 lengthSq = tx * tx + ty * ty + tz * tz + 1e-6;
  vec4 ndotl = max(vec4(0.0), (tx * n.x + ty * n.y + tz * n.z) * inversesqrt(lengthSq));
  vec4 d = ndotl / (1.0 + lengthSq * orrin_4LightAtten0);
  c += orrin_LightColor0.rgb * d.x + orrin_LightColor1.rgb * d.y + orrin_LightColor2.rgb * d.z +
       orrin_LightColor3.rgb * d.w;
  xlv_COLOR = c * 0.5;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec3 xlv_COLOR;
void main() { gl_FragColor = vec4(xlv_COLOR, 1.0); }
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
} } })";

// One additive light: its cone from the light matrix, per pixel.
inline const char* const kAddShader = R"(Shader "Test/Forward Add" { SubShader { Pass {
  ZTest Always Cull Off Blend One One
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
varying highp vec3 xlv_POS;
varying mediump vec3 xlv_NORMAL;
void main()
{
  xlv_POS = _glesVertex.xyz;
  xlv_NORMAL = _glesNormal;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform mediump vec4 _LightColor0;
varying highp vec3 xlv_POS;
varying mediump vec3 xlv_NORMAL;
void main()
{
  highp vec4 l = _LightMatrix0 * vec4(xlv_POS, 1.0);
  highp float cone = l.w > 0.0 ? clamp(1.0 - 2.0 * length(l.xy / l.w), 0.0, 1.0) : 0.0;
  highp float range = clamp(1.0 - l.z * l.z, 0.0, 1.0);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - xlv_POS * _WorldSpaceLightPos0.w);
  mediump float ndotl = max(0.0, dot(normalize(xlv_NORMAL), toLight));
  gl_FragColor = vec4(_LightColor0.rgb * (ndotl * cone * range * 0.5), 1.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } }
} } })";

// The fog scene's vertex stage: the strip's fog factor over the depth ramp.
inline std::string FogVertexStage(const char* factor)
{
    return std::string(R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orrin_FogStart;
uniform vec4 orrin_FogEnd;
uniform vec4 orrin_FogDensity;
varying lowp float xlv_FOG;
void main()
{
  float z = _glesVertex.z;
  float d = orrin_FogDensity.x;
  xlv_FOG = clamp()") +
           factor + R"(, 0.0, 1.0);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
}
#endif
)";
}

// The fog scene's fragment stage: the fog colour over the strip's own by the factor.
inline constexpr const char kFogFragmentStage[] = R"(#ifdef FRAGMENT
uniform lowp vec4 orrin_FogColor;
varying lowp float xlv_FOG;
void main() { gl_FragColor = mix(orrin_FogColor, vec4(0.9, 0.6, 0.2, 1.0), xlv_FOG); }
#endif
)";

// Fog of the render settings' built-in values; the mode is the shader's own, one per strip of the picture.
inline std::string FogShader(const char* name, const char* factor)
{
    return std::string("Shader \"") + name +
           "\" { SubShader { Pass {\n"
           "  ZTest Always Cull Off Fog { Mode Off }\n"
           "  Program \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex \"!!GLES\n" +
           FogVertexStage(factor) + kFogFragmentStage +
           "\" } }\n"
           "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }\n"
           "} } }";
}

// The lighting scenes by name, with their references.
struct LightingSceneCase
{
    const char* name;
    const char* reference;
    int scene;
};

inline const LightingSceneCase kLightingScenes[] = {
    {"AmbientLight", "lights-ambient", 0},
    {"DirectionalLight", "lights-directional", 1},
    {"PointLightsAsVertexLights", "lights-point", 2},
    {"SpotLightInAnAdditivePass", "lights-spot", 3},
    {"FogKinds", "lights-fog-kinds", 4},
};

inline std::string LightingSceneName(const testing::TestParamInfo<LightingSceneCase>& info)
{
    return info.param.name;
}

inline void PrintTo(const LightingSceneCase& scene, std::ostream* out)
{
    *out << scene.name;
}

template <typename DeviceTest>
class LightingScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        InitializeForwardLights();
        Orrin::GameObject::CreateActiveGameObjectLists();
        this->device->SetWorldMatrix(Matrix4x4f::identity);
        m_Object.Initialize(Matrix4x4f::identity, nullptr, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 0.1f)), 0, 0,
                            true, true, 0);
    }
    void TearDown() override
    {
        {
            LogCapture quiet;
            for (Orrin::GameObject* g : m_Made)
                DestroyObjectImmediately(g);
            Orrin::GameObject::CleanupClass();
        }
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    Light* AddLight(int type, const Vector3f& position, const Quaternionf& rotation, const ColorRGBAf& color)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("light");
        m_Made.push_back(g);
        g->GetTransformComponent()->SetPositionAndRotation(position, rotation);
        auto* light = static_cast<Light*>(AddComponentToGameObject(g, Light::kClassID));
        light->SetType(type);
        light->SetColor(color);
        light->SetRange(3.0f);
        light->SetSpotAngle(50.0f);
        light->AwakeFromLoad(kDefaultAwakeFromLoad);
        ActiveLight record;
        record.light = light;
        record.cullingMask = 0xFFFFFFFFu;
        record.lightType = type;
        record.screenRect = Rectf(0, 0, 1, 1);
        m_Lights.lights.push_back(record);
        if (type == kLightDirectional && !m_Lights.hasMainLight && m_Lights.lights.size() == 1)
            m_Lights.hasMainLight = true;
        m_Indices.push_back(int32_t(m_Lights.lights.size() - 1));
        return light;
    }

    // A grid over the picture whose normals lean outwards like a dome, so light directions show as gradients.
    static void DrawDome(GfxDevice& device)
    {
        constexpr int kCells = 16;
        device.ImmediateBegin(kPrimitiveQuads);
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i)
                for (auto [di, dj] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}})
                {
                    const float x = -1.0f + 2.0f * float(i + di) / kCells;
                    const float y = -1.0f + 2.0f * float(j + dj) / kCells;
                    device.ImmediateNormal(x * 0.8f, y * 0.8f, 1.0f);
                    device.ImmediateVertex(x, y, 0.0f);
                }
        device.ImmediateEnd();
    }

    // The base pass from the object's forward block, then one additive pass per additive light.
    void DrawLit(int pixelLightLimit, const ColorRGBAf& ambient)
    {
        Shader* base = this->MakeShader(kBaseShader);
        Shader* add = this->MakeShader(kAddShader);
        Orrin::Material* baseMaterial = this->MakeMaterial(base);
        Orrin::Material* addMaterial = this->MakeMaterial(add);
        LightBlockBuffer buffer;
        const size_t at = BuildForwardLightsBlock(buffer, m_Indices.data(), int(m_Indices.size()), m_Lights, m_Object,
                                                  false, false, false, pixelLightLimit, false, ambient);
        const ForwardLightsBlock& block = GetForwardLightsBlock(buffer, at);
        this->Clear(0, 0, 0);
        SetupForwardBaseLights(block);
        ASSERT_NE(baseMaterial->SetPass(0), nullptr);
        DrawDome(*this->device);
        for (int i = 0; i < block.addLightCount; ++i)
        {
            SetupForwardAddLight(*block.GetLights()[i]->light, 1.0f);
            ASSERT_NE(addMaterial->SetPass(0), nullptr);
            DrawDome(*this->device);
        }
    }

    // The scenes of the table below, each leaving its picture in the target.
    void DrawScene(int scene)
    {
        switch (scene)
        {
        case 0:
            // Ambient light alone reaches the base pass through the spherical-harmonics constants: an even
            // blue-grey.
            DrawLit(4, ColorRGBAf(0.3f, 0.4f, 0.6f, 1));
            break;
        case 1:
            // The main directional light, from the upper left, in the base pass: the dome brightest toward it.
            AddLight(kLightDirectional, Vector3f(0, 0, 0), EulerToQuaternion(Vector3f(-0.6f, 2.6f, 0)),
                     ColorRGBAf(1, 0.9f, 0.7f, 1));
            DrawLit(4, ColorRGBAf(0.05f, 0.05f, 0.05f, 1));
            break;
        case 2:
            // A red and a green point light as vertex lights (no pixel lights allowed): two pools of light.
            AddLight(kLightPoint, Vector3f(-0.5f, 0.4f, 0.5f), Quaternionf::identity(), ColorRGBAf(1, 0.2f, 0.2f, 1));
            AddLight(kLightPoint, Vector3f(0.5f, -0.4f, 0.5f), Quaternionf::identity(), ColorRGBAf(0.2f, 1, 0.2f, 1));
            DrawLit(0, ColorRGBAf(0.05f, 0.05f, 0.05f, 1));
            break;
        case 3:
            // A spot light pointing at the picture in an additive pass: its cone from the light matrix.
            AddLight(kLightSpot, Vector3f(0.2f, 0.1f, 1.5f), AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f),
                     ColorRGBAf(1, 1, 0.8f, 1));
            DrawLit(4, ColorRGBAf(0.05f, 0.05f, 0.1f, 1));
            break;
        default:
            DrawFogKinds();
            break;
        }
    }

    // The render settings' fog values reach the programs: linear, exponential and squared exponential fog over
    // a depth ramp from left (near) to right (far), one band each from top to bottom.
    void DrawFogKinds()
    {
        RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
        this->Own(settings);
        settings->Reset();
        settings->SetUseFog(true);
        settings->SetFogColor(ColorRGBAf(0.4f, 0.5f, 0.7f, 1));
        settings->SetLinearFogStart(2);
        settings->SetLinearFogEnd(18);
        settings->SetFogDensity(0.15f);
        const char* factors[3] = {"(orrin_FogEnd.x - z) / (orrin_FogEnd.x - orrin_FogStart.x)",
                                  "exp2(-d * z * 1.442695)", "exp2(-d * d * z * z * 1.442695)"};
        this->Clear(0, 0, 0);
        for (int band = 0; band < 3; ++band)
        {
            Orrin::Material* material = this->MakeMaterial(this->MakeShader(FogShader("Test/Fog", factors[band])));
            ASSERT_NE(material->SetPass(0), nullptr);
            const float top = 1.0f - float(band) * 2.0f / 3.0f;
            const float bottom = top - 2.0f / 3.0f;
            this->device->ImmediateBegin(kPrimitiveQuads);
            this->device->ImmediateVertex(-1, bottom, 0);
            this->device->ImmediateVertex(1, bottom, 20);
            this->device->ImmediateVertex(1, top, 20);
            this->device->ImmediateVertex(-1, top, 0);
            this->device->ImmediateEnd();
        }
    }

    ActiveLights m_Lights;
    std::vector<int32_t> m_Indices;

private:
    MeshIntermediateRenderer m_Object;
    std::vector<Orrin::GameObject*> m_Made;
};
