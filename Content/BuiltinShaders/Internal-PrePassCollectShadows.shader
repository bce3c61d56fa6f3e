Shader "Hidden/Internal-PrePassCollectShadows" {
Properties { _ShadowMapTexture ("", any) = "" {} }
SubShader {
  Pass {
  ZTest Always Cull Off ZWrite Off Fog { Mode Off }
  // The split of each pixel by view depth, or by the split spheres under stable fit; the map compared by
  // hand, or through a shadow sampler.
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec4 inside = vec4(greaterThanEqual(vec4(viewPos.z), _LightSplitsNear)) * vec4(lessThan(vec4(viewPos.z), _LightSplitsFar));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec4 inside = vec4(greaterThanEqual(vec4(viewPos.z), _LightSplitsNear)) * vec4(lessThan(vec4(viewPos.z), _LightSplitsFar));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = shadow2DEXT(_ShadowMapTexture, coord.xyz);
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = shadow2DEXT(_ShadowMapTexture, coord.xyz);
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec4 inside = vec4(greaterThanEqual(vec4(viewPos.z), _LightSplitsNear)) * vec4(lessThan(vec4(viewPos.z), _LightSplitsFar));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  gl_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
out highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
in highp vec2 xlv_UV;
in highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec4 inside = vec4(greaterThanEqual(vec4(viewPos.z), _LightSplitsNear)) * vec4(lessThan(vec4(viewPos.z), _LightSplitsFar));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = texture(_ShadowMapTexture, coord.xyz);
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  fragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out highp vec2 xlv_UV;
out highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
in highp vec2 xlv_UV;
in highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 viewPos = xlv_RAY * linear01;
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins; a point in none is not shadowed.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = texture(_ShadowMapTexture, coord.xyz);
  lit = dot(w, vec4(1.0)) > 0.0 ? lit : 1.0;
  fragColor = vec4(mix(_LightShadowData.x, 1.0, lit), 1.0, 1.0, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
