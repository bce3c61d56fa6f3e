#!/usr/bin/env python3
"""Writes the light pre-pass's built-in lighting and shadow-collect shaders into Content/BuiltinShaders.

Each keyword variant of a pass is a whole GLSL program, so the two shaders repeat one body many times over;
this script holds the body once. Run it after changing the text here and commit both shader files.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Content", "BuiltinShaders")

LIGHT_VERTEX = """#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
"""

LIGHT_FRAGMENT_HEAD = """#ifdef FRAGMENT
{extension}precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
{shadowDeclarations}void main()
{{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
{shadowApply}  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = {output};
}}
#endif
"""

SHADOW_FADE_DECLARATIONS = """uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
"""

# Shadows fade out towards the end of the shadow range; _LightShadowData.zw turn the fade off where the
# lightmaps already hold the shadows.
SHADOW_FADE_APPLY = """  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
"""

SCREEN_DECLARATIONS = "uniform sampler2D _ShadowMapTexture;\n"
SCREEN_APPLY = "  // The directional light's shadows, collected in screen space.\n" \
               "  float shadow = texture2D(_ShadowMapTexture, uv).r;\n"

SPOT_DECLARATIONS = "uniform mat4 _World2Shadow;\n"
SPOT_PLAIN_DECLARATIONS = """uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
"""
SPOT_NATIVE_DECLARATIONS = """uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
"""
SPOT_COORD = """  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
"""
OFFSET_DECLARATIONS = """uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
"""
SPOT_HARD = "  float shadow = ShadowAt(coord.xy, coord.z);\n"
SPOT_SOFT = """  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
"""

# The cube map holds each caster's distance to the light over its range in four 8-bit channels.
CUBE_DECLARATIONS = """uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
"""
CUBE_COORD = """  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
"""
CUBE_HARD = "  float shadow = ShadowAt(fromLight, reach);\n"
CUBE_SOFT = """  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
"""

SHADOW_SAMPLER_EXTENSION = "#extension GL_EXT_shadow_samplers : require\n"


def to_glsl3(text):
    """The same program in GLSL ES 3.00, which the OpenGL ES 3 device needs for shadow samplers."""
    vertex_at = text.index("#ifdef VERTEX")
    fragment_at = text.index("#ifdef FRAGMENT")
    head, vertex, fragment = text[:vertex_at], text[vertex_at:fragment_at], text[fragment_at:]
    vertex = vertex.replace("attribute ", "in ").replace("varying ", "out ")
    fragment = fragment.replace(SHADOW_SAMPLER_EXTENSION, "").replace("varying ", "in ")
    fragment = fragment.replace("precision highp float;\n", "precision highp float;\nout vec4 fragColor;\n", 1)
    fragment = fragment.replace("gl_FragColor", "fragColor")
    for old, new in (("texture2D(", "texture("), ("textureCube(", "texture("), ("shadow2DEXT(", "texture(")):
        fragment = fragment.replace(old, new)
    return "#version 300 es\n" + head + vertex + fragment


class Variant:
    def __init__(self, keywords, defines, declarations="", apply="", native=False):
        self.keywords = keywords
        self.defines = defines
        self.declarations = declarations
        self.apply = apply
        self.native = native


def light_variants():
    plain = [Variant(["POINT"], ["POINT"]), Variant(["SPOT"], ["SPOT"]), Variant(["DIRECTIONAL"], ["DIRECTIONAL"]),
             Variant(["POINT_COOKIE"], ["POINT"]), Variant(["DIRECTIONAL_COOKIE"], ["DIRECTIONAL"])]
    shadowed = []
    for light in ("DIRECTIONAL", "DIRECTIONAL_COOKIE"):
        shadowed.append(Variant([light, "SHADOWS_SCREEN"], ["DIRECTIONAL"], SHADOW_FADE_DECLARATIONS + SCREEN_DECLARATIONS,
                                SCREEN_APPLY + SHADOW_FADE_APPLY))
    for native in (False, True):
        for soft in (False, True):
            keywords = ["SPOT", "SHADOWS_DEPTH"] + (["SHADOWS_NATIVE"] if native else []) + (["SHADOWS_SOFT"] if soft else [])
            declarations = SHADOW_FADE_DECLARATIONS + SPOT_DECLARATIONS + (OFFSET_DECLARATIONS if soft else "") + \
                (SPOT_NATIVE_DECLARATIONS if native else SPOT_PLAIN_DECLARATIONS)
            apply = SPOT_COORD + (SPOT_SOFT if soft else SPOT_HARD) + SHADOW_FADE_APPLY
            shadowed.append(Variant(keywords, ["SPOT"] + keywords[1:], declarations, apply, native))
    for light in ("POINT", "POINT_COOKIE"):
        for soft in (False, True):
            keywords = [light, "SHADOWS_CUBE"] + (["SHADOWS_SOFT"] if soft else [])
            declarations = SHADOW_FADE_DECLARATIONS + (OFFSET_DECLARATIONS if soft else "") + CUBE_DECLARATIONS
            apply = CUBE_COORD + (CUBE_SOFT if soft else CUBE_HARD) + SHADOW_FADE_APPLY
            shadowed.append(Variant(keywords, ["POINT"] + keywords[1:], declarations, apply))
    return plain, shadowed


def light_program(variant, output, glsl3):
    defines = "".join("#define %s 1\n" % name for name in variant.defines)
    fragment = LIGHT_FRAGMENT_HEAD.format(extension=SHADOW_SAMPLER_EXTENSION if variant.native else "",
                                          shadowDeclarations=variant.declarations, shadowApply=variant.apply,
                                          output=output)
    text = defines + LIGHT_VERTEX + fragment
    if glsl3 and variant.native:
        return to_glsl3(text)
    return text


def sub_program(device, keywords, binds, text):
    marker = "GLES3" if device == "gles3" else "GLES"
    keyword_list = " ".join('"%s"' % k for k in keywords)
    keyword_part = "Keywords { %s } " % keyword_list if keywords else ""
    return '    SubProgram "%s " { %s%s\n"!!%s\n%s" }\n' % (device, keyword_part, binds, marker, text)


LIGHT_BINDS = 'Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0'


def lighting_shader():
    plain, shadowed = light_variants()
    passes = [("  // Pass 0: a low dynamic range light buffer holds exp2(-light), multiplied in from white.\n",
               "ZWrite Off Blend DstColor Zero Fog { Mode Off }", "exp2(-vec4(light, 0.0))"),
              ("  // Pass 1: a high dynamic range light buffer adds the light up from black.\n",
               "ZWrite Off Blend One One Fog { Mode Off }", "vec4(light, 0.0)")]
    out = ['Shader "Hidden/Internal-PrePassLighting" {\n',
           'Properties { _LightTexture0 ("", any) = "" {} _LightTextureB0 ("", 2D) = "" {} }\n', "SubShader {\n"]
    for comment, state, output in passes:
        out.append(comment)
        out.append("  Pass {\n  %s\n" % state)
        out.append("  // Shadowed lights: the directional light's collected screen-space shadows, a spot light's\n"
                   "  // depth map (compared by hand, or through a shadow sampler), a point light's distance cube.\n")
        out.append('  Program "vp" {\n')
        for device in ("gles", "gles3"):
            for variant in plain + shadowed:
                out.append(sub_program(device, variant.keywords, LIGHT_BINDS,
                                       light_program(variant, output, device == "gles3")))
        out.append("  }\n")
        out.append('  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }\n')
        out.append("  }\n")
    out.append("}\nFallback Off\n}\n")
    return "".join(out)


COLLECT_VERTEX = """#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
"""

COLLECT_FRAGMENT = """#ifdef FRAGMENT
{extension}precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform {sampler} _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
{splitDeclarations}uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
{splitSelect}  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
{lookup}  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}}
#endif
"""

SPLIT_DEPTH_DECLARATIONS = """uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
"""
SPLIT_DEPTH_SELECT = """  vec4 inside = vec4(greaterThanEqual(vec4(viewPos.z), _LightSplitsNear)) * vec4(lessThan(vec4(viewPos.z), _LightSplitsFar));
"""
SPLIT_SPHERE_DECLARATIONS = """uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
"""
SPLIT_SPHERE_SELECT = """  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
"""
PLAIN_LOOKUP = "  float lit = coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;\n"
NATIVE_LOOKUP = "  float lit = shadow2DEXT(_ShadowMapTexture, coord.xyz);\n"

COLLECT_BINDS = 'Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0'


def collect_shader():
    out = ['Shader "Hidden/Internal-PrePassCollectShadows" {\n',
           'Properties { _ShadowMapTexture ("", any) = "" {} }\n', "SubShader {\n", "  Pass {\n",
           "  ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n",
           "  // The split of each pixel by view depth, or by the split spheres under stable fit; the map compared by\n"
           "  // hand, or through a shadow sampler.\n", '  Program "vp" {\n']
    for device in ("gles", "gles3"):
        for native in (False, True):
            for spheres in (False, True):
                keywords = (["SHADOWS_NATIVE"] if native else []) + (["SHADOWS_SPLIT_SPHERES"] if spheres else [])
                text = COLLECT_VERTEX + COLLECT_FRAGMENT.format(
                    extension=SHADOW_SAMPLER_EXTENSION if native else "",
                    sampler="lowp sampler2DShadow" if native else "highp sampler2D",
                    splitDeclarations=SPLIT_SPHERE_DECLARATIONS if spheres else SPLIT_DEPTH_DECLARATIONS,
                    splitSelect=SPLIT_SPHERE_SELECT if spheres else SPLIT_DEPTH_SELECT,
                    lookup=NATIVE_LOOKUP if native else PLAIN_LOOKUP)
                if device == "gles3" and native:
                    text = to_glsl3(text)
                out.append(sub_program(device, keywords, COLLECT_BINDS, text))
    out.append("  }\n")
    out.append('  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }\n')
    out.append("  }\n}\nFallback Off\n}\n")
    return "".join(out)


def main():
    for name, text in (("Internal-PrePassLighting.shader", lighting_shader()),
                       ("Internal-PrePassCollectShadows.shader", collect_shader())):
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
