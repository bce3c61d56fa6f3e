#!/usr/bin/env python3
"""Writes the additive pass of Content/Shaders/Lit.shader: one draw per extra per-pixel light, added onto the
base pass, with the spot light's depth map and the point light's distance cube read where the light casts shadows.

The shadow lookups are those of the light pre-pass's built-in shader, so both paths shade a shadowed light alike.
Run it after changing the text here and commit the shader.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import prepass_shaders as prepass  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SHADER = os.path.join(HERE, "..", "..", "Content", "Shaders", "Lit.shader")
PASS_START = 'Pass { Name "FORWARD_ADD"'
NEXT_PASS = 'Pass { Name "ShadowCaster"'

BENT_WORLD = """uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
{fogVertexDeclarations}// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}}
"""

FOG_VERTEX_DECLARATIONS = """varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
"""
FOG_VERTEX = """  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
"""
# The base pass mixes towards the fog colour; what a further light adds fades out by the same amount.
FOG_FRAGMENT_DECLARATIONS = "varying float bwFog;\n"
FOG_FRAGMENT = "  gl_FragColor.rgb *= 1.0 - bwFog;\n"

# The positions are those of the base pass to the bit, so the equal depth test keeps every pixel it drew.
VERTEX = """#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
{bentWorld}void main()
{{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
{fogVertex}  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}}
#endif
"""

# _LightMatrix0 takes a point into the light's space over its range: a point or spot light's attenuation is read
# at the squared distance over the range squared, a spot light's cookie at the projected position, a directional
# cookie at the scaled position.
FRAGMENT = """#ifdef FRAGMENT
{extension}precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform {cookieSampler} _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
{fogDeclarations}{shadowDeclarations}void main()
{{
  vec3 n = normalize(normal);
  vec4 lc = _LightMatrix0 * vec4(worldPos, 1.0);
#ifdef DIRECTIONAL
  vec3 l = _WorldSpaceLightPos0.xyz;
#ifdef DIRECTIONAL_COOKIE
  float atten = texture2D(_LightTexture0, lc.xy).w;
#else
  float atten = 1.0;
#endif
#else
  vec3 l = normalize(_WorldSpaceLightPos0.xyz - worldPos);
#ifdef SPOT
  vec2 cookieUV = lc.xy / lc.w + 0.5;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  float atten = texture2D(_LightTexture0, cookieUV).w * cone * float(lc.z > 0.0) *
                texture2D(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a;
#elif defined(POINT_COOKIE)
  float atten = texture2D(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a * textureCube(_LightTexture0, lc.xyz).w;
#else
  float atten = texture2D(_LightTexture0, vec2(dot(lc.xyz, lc.xyz))).a;
#endif
#endif
{shadowApply}  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
{fogApply}}}
#endif
"""

BINDS = 'Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0'


def variants():
    plain = [prepass.Variant(["POINT"], ["POINT"]), prepass.Variant(["SPOT"], ["SPOT"]),
             prepass.Variant(["DIRECTIONAL"], ["DIRECTIONAL"]),
             prepass.Variant(["POINT_COOKIE"], ["POINT", "POINT_COOKIE"]),
             prepass.Variant(["DIRECTIONAL_COOKIE"], ["DIRECTIONAL", "DIRECTIONAL_COOKIE"])]
    _, shadowed = prepass.light_variants()
    # Directional lights beyond the main one cast no shadows in the additive pass: only the base pass reads the
    # screen-space ones.
    shadowed = [v for v in shadowed if "SHADOWS_SCREEN" not in v.keywords]
    for v in shadowed:
        if "POINT_COOKIE" in v.keywords:
            v.defines = v.defines + ["POINT_COOKIE"]
    return plain + shadowed


def program(variant, fog, glsl3):
    defines = "".join("#define %s 1\n" % name for name in variant.defines)
    bent = BENT_WORLD.format(fogVertexDeclarations=FOG_VERTEX_DECLARATIONS if fog else "")
    vertex = VERTEX.format(bentWorld=bent, fogVertex=FOG_VERTEX if fog else "")
    fragment = FRAGMENT.format(extension=prepass.SHADOW_SAMPLER_EXTENSION if variant.native else "",
                               cookieSampler="samplerCube" if "POINT_COOKIE" in variant.keywords else "sampler2D",
                               fogDeclarations=FOG_FRAGMENT_DECLARATIONS if fog else "",
                               shadowDeclarations=variant.declarations, shadowApply=variant.apply,
                               fogApply=FOG_FRAGMENT if fog else "")
    text = defines + vertex + fragment
    if glsl3 and variant.native:
        return prepass.to_glsl3(text)
    return text


def forward_add_pass():
    out = [PASS_START + ' Tags { "LightMode"="ForwardAdd" }\n',
           "  ZWrite Off Blend One One Fog { Mode Off }\n",
           "  // Written by Tools/ShaderSources/lit_forward_add.py. Each further per-pixel light adds its own light;\n"
           "  // a shadowed spot light reads its depth map (compared by hand, or through a shadow sampler), a\n"
           "  // shadowed point light its distance cube.\n",
           '  Program "vp" {\n']
    for device in ("gles", "gles3"):
        for fog in (False, True):
            for variant in variants():
                keywords = variant.keywords + (["BW_GLOBAL_FOG_ON"] if fog else [])
                out.append(prepass.sub_program(device, keywords, BINDS, program(variant, fog, device == "gles3")))
    out.append("  }\n")
    out.append('  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }\n')
    out.append("}\n")
    return "".join(out)


def main():
    with open(SHADER) as f:
        text = f.read()
    end = text.index(NEXT_PASS)
    start = text.find(PASS_START)
    if start < 0 or start > end:
        start = end
    text = text[:start] + forward_add_pass() + text[end:]
    with open(SHADER, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
