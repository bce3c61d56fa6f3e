Shader "Grum/Lit" {
Properties { _Color ("Tint", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {}
  _Reflectivity ("Reflectivity", Range(0,1)) = 0 }
SubShader { Tags { "RenderType"="Opaque" }
Pass { Tags { "LightMode"="ForwardBase" }
  // Unshadowed; the light's map through a shadow sampler; and "SHADOWS_SCREEN" alone: on the OpenGL ES 2
  // device (which never collects shadows in screen space) the map compared by hand, on the OpenGL ES 3 device
  // the shadows collected in screen space.
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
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
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
out vec3 bwReflect;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
in vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = texture(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
out vec3 bwReflect;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
in vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = texture(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, BentWorldIBL(), _Reflectivity);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
out vec3 bwReflect;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
in vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = texture(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
out vec3 bwReflect;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
in vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = texture(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, BentWorldIBL(), _Reflectivity);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_UNTEXTURED" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform vec3 _WorldSpaceCameraPos;
varying vec3 bwReflect;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
varying vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{
  vec3 env = textureCube(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, BentWorldIBL(), _Reflectivity);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = 1.0;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 ambient;
out vec3 direct;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
out vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 uv;
in vec3 ambient;
in vec3 direct;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec4 shadowCoord;
in vec3 worldPos;
in float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  _glesFragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  _glesFragColor.rgb = mix(_glesFragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform mat4 _World2Shadow;
varying vec4 shadowCoord;
varying vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 world = _Object2World * _glesVertex;
  worldPos = world.xyz;
  shadowCoord = _World2Shadow * world;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec4 shadowCoord;
varying vec3 worldPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float lit = shadowCoord.z <= texture2D(_ShadowMapTexture, shadowCoord.xy).r ? 1.0 : 0.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  float atten = min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade);
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "GRUM_MATTE" "BW_GLOBAL_IBL_ON" "GRUM_UNTEXTURED" "BW_GLOBAL_FOG_ON" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
varying vec4 screenPos;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screenPos = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec3 direct;
uniform sampler2D _ShadowMapTexture;
varying vec4 screenPos;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  float atten = texture2D(_ShadowMapTexture, screenPos.xy / screenPos.w * 0.5 + 0.5).r;
  gl_FragColor = vec4(_Color.rgb * (ambient + direct * atten), 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
Pass { Name "FORWARD_ADD" Tags { "LightMode"="ForwardAdd" }
  ZWrite Off Blend One One Fog { Mode Off }
  // Written by Tools/ShaderSources/lit_forward_add.py. Each further per-pixel light adds its own light;
  // a shadowed spot light reads its depth map (compared by hand, or through a shadow sampler), a
  // shadowed point light its distance cube.
  Program "vp" {
    SubProgram "gles " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#define DIRECTIONAL_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#define DIRECTIONAL_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#define DIRECTIONAL_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 normal;
out highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
in vec2 uv;
in vec3 normal;
in highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec3 n = normalize(normal);
  vec4 lc = _LightMatrix0 * vec4(worldPos, 1.0);
#ifdef DIRECTIONAL
  vec3 l = _WorldSpaceLightPos0.xyz;
#ifdef DIRECTIONAL_COOKIE
  float atten = texture(_LightTexture0, lc.xy).w;
#else
  float atten = 1.0;
#endif
#else
  vec3 l = normalize(_WorldSpaceLightPos0.xyz - worldPos);
#ifdef SPOT
  vec2 cookieUV = lc.xy / lc.w + 0.5;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  float atten = texture(_LightTexture0, cookieUV).w * cone * float(lc.z > 0.0) *
                texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a;
#elif defined(POINT_COOKIE)
  float atten = texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a * texture(_LightTexture0, lc.xyz).w;
#else
  float atten = texture(_LightTexture0, vec2(dot(lc.xyz, lc.xyz))).a;
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 normal;
out highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
in vec2 uv;
in vec3 normal;
in highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec3 n = normalize(normal);
  vec4 lc = _LightMatrix0 * vec4(worldPos, 1.0);
#ifdef DIRECTIONAL
  vec3 l = _WorldSpaceLightPos0.xyz;
#ifdef DIRECTIONAL_COOKIE
  float atten = texture(_LightTexture0, lc.xy).w;
#else
  float atten = 1.0;
#endif
#else
  vec3 l = normalize(_WorldSpaceLightPos0.xyz - worldPos);
#ifdef SPOT
  vec2 cookieUV = lc.xy / lc.w + 0.5;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  float atten = texture(_LightTexture0, cookieUV).w * cone * float(lc.z > 0.0) *
                texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a;
#elif defined(POINT_COOKIE)
  float atten = texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a * texture(_LightTexture0, lc.xyz).w;
#else
  float atten = texture(_LightTexture0, vec2(dot(lc.xyz, lc.xyz))).a;
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#define DIRECTIONAL_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
void main()
{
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
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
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
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 normal;
out highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
in vec2 uv;
in vec3 normal;
in highp vec3 worldPos;
in float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec3 n = normalize(normal);
  vec4 lc = _LightMatrix0 * vec4(worldPos, 1.0);
#ifdef DIRECTIONAL
  vec3 l = _WorldSpaceLightPos0.xyz;
#ifdef DIRECTIONAL_COOKIE
  float atten = texture(_LightTexture0, lc.xy).w;
#else
  float atten = 1.0;
#endif
#else
  vec3 l = normalize(_WorldSpaceLightPos0.xyz - worldPos);
#ifdef SPOT
  vec2 cookieUV = lc.xy / lc.w + 0.5;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  float atten = texture(_LightTexture0, cookieUV).w * cone * float(lc.z > 0.0) *
                texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a;
#elif defined(POINT_COOKIE)
  float atten = texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a * texture(_LightTexture0, lc.xyz).w;
#else
  float atten = texture(_LightTexture0, vec2(dot(lc.xyz, lc.xyz))).a;
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  _glesFragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
out vec2 uv;
out vec3 normal;
out highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
out float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
in vec2 uv;
in vec3 normal;
in highp vec3 worldPos;
in float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec3 n = normalize(normal);
  vec4 lc = _LightMatrix0 * vec4(worldPos, 1.0);
#ifdef DIRECTIONAL
  vec3 l = _WorldSpaceLightPos0.xyz;
#ifdef DIRECTIONAL_COOKIE
  float atten = texture(_LightTexture0, lc.xy).w;
#else
  float atten = 1.0;
#endif
#else
  vec3 l = normalize(_WorldSpaceLightPos0.xyz - worldPos);
#ifdef SPOT
  vec2 cookieUV = lc.xy / lc.w + 0.5;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  float atten = texture(_LightTexture0, cookieUV).w * cone * float(lc.z > 0.0) *
                texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a;
#elif defined(POINT_COOKIE)
  float atten = texture(_LightTextureB0, vec2(dot(lc.xyz, lc.xyz))).a * texture(_LightTexture0, lc.xyz).w;
#else
  float atten = texture(_LightTexture0, vec2(dot(lc.xyz, lc.xyz))).a;
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  _glesFragColor = vec4(texture(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  _glesFragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  normal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
  worldPos = (_Object2World * _glesVertex).xyz;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
uniform sampler2D _LightTextureB0;
varying vec2 uv;
varying vec3 normal;
varying highp vec3 worldPos;
varying float bwFog;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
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
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor0.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 0.0);
  gl_FragColor.rgb *= 1.0 - bwFog;
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
Pass { Name "ShadowCaster" Tags { "LightMode"="ShadowCaster" }
  // Point lights draw into a cube of distances, the others into a depth map. The slope offset keeps lit faces
  // from shadowing themselves where the map is coarse.
  Cull Off Offset 1, 1
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orrin_LightShadowBias;
void main()
{
  vec4 p = glstate_matrix_mvp * _glesVertex;
  p.z += orrin_LightShadowBias.x;
  p.z = max(p.z, -p.w);
  gl_Position = p;
}
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orrin_LightShadowBias;
void main()
{
  vec4 p = glstate_matrix_mvp * _glesVertex;
  p.z += orrin_LightShadowBias.x;
  p.z = max(p.z, -p.w);
  gl_Position = p;
}
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_CUBE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  fromLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
void main()
{
  // A point light's cube holds the distance over the range in four 8-bit channels.
  vec4 encoded = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(length(fromLight) * _LightPositionRange.w, 0.999));
  gl_FragColor = encoded - encoded.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  fromLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
void main()
{
  // A point light's cube holds the distance over the range in four 8-bit channels.
  vec4 encoded = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(length(fromLight) * _LightPositionRange.w, 0.999));
  gl_FragColor = encoded - encoded.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
Pass { Name "ShadowCollector" Tags { "LightMode"="ShadowCollector" }
  Cull Off
  // The split of each pixel by view depth, or by the split spheres under stable fit.
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _Object2World;
varying vec3 worldPos;
varying float viewDepth;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  worldPos = (_Object2World * _glesVertex).xyz;
  viewDepth = -(glstate_matrix_modelview0 * _glesVertex).z;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _ShadowMapTexture;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec3 worldPos;
varying float viewDepth;
void main()
{
  vec4 inside = vec4(greaterThanEqual(vec4(viewDepth), _LightSplitsNear)) * vec4(lessThan(vec4(viewDepth), _LightSplitsFar));
  // The first split that holds the point wins.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = dot(w, vec4(1.0)) > 0.0 && coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  gl_FragColor = vec4(min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade));
}
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _Object2World;
varying vec3 worldPos;
varying float viewDepth;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  worldPos = (_Object2World * _glesVertex).xyz;
  viewDepth = -(glstate_matrix_modelview0 * _glesVertex).z;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _ShadowMapTexture;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
varying vec3 worldPos;
varying float viewDepth;
void main()
{
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = dot(w, vec4(1.0)) > 0.0 && coord.z > texture2D(_ShadowMapTexture, coord.xy).r ? 0.0 : 1.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  gl_FragColor = vec4(min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_NATIVE" } Bind "vertex" Vertex
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _Object2World;
out vec3 worldPos;
out float viewDepth;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  worldPos = (_Object2World * _glesVertex).xyz;
  viewDepth = -(glstate_matrix_modelview0 * _glesVertex).z;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec3 worldPos;
in float viewDepth;
void main()
{
  vec4 inside = vec4(greaterThanEqual(vec4(viewDepth), _LightSplitsNear)) * vec4(lessThan(vec4(viewDepth), _LightSplitsFar));
  // The first split that holds the point wins.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = dot(w, vec4(1.0)) > 0.0 ? texture(_ShadowMapTexture, coord.xyz) : 1.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  _glesFragColor = vec4(min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_NATIVE" "SHADOWS_SPLIT_SPHERES" } Bind "vertex" Vertex
    "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _Object2World;
out vec3 worldPos;
out float viewDepth;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  worldPos = (_Object2World * _glesVertex).xyz;
  viewDepth = -(glstate_matrix_modelview0 * _glesVertex).z;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 _glesFragColor;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform mat4 _World2Shadow;
uniform mat4 _World2Shadow1;
uniform mat4 _World2Shadow2;
uniform mat4 _World2Shadow3;
uniform vec4 _LightSplitsNear;
uniform vec4 _LightSplitsFar;
uniform vec4 orrin_ShadowSplitSpheres0;
uniform vec4 orrin_ShadowSplitSpheres1;
uniform vec4 orrin_ShadowSplitSpheres2;
uniform vec4 orrin_ShadowSplitSpheres3;
uniform vec4 orrin_ShadowSplitSqRadii;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
in vec3 worldPos;
in float viewDepth;
void main()
{
  vec3 d0 = worldPos - orrin_ShadowSplitSpheres0.xyz;
  vec3 d1 = worldPos - orrin_ShadowSplitSpheres1.xyz;
  vec3 d2 = worldPos - orrin_ShadowSplitSpheres2.xyz;
  vec3 d3 = worldPos - orrin_ShadowSplitSpheres3.xyz;
  vec4 inside = vec4(lessThan(vec4(dot(d0, d0), dot(d1, d1), dot(d2, d2), dot(d3, d3)), orrin_ShadowSplitSqRadii));
  // The first split that holds the point wins.
  vec4 w = inside;
  w.yzw = clamp(w.yzw - w.xyz, 0.0, 1.0);
  w.zw = clamp(w.zw - inside.xy, 0.0, 1.0);
  w.w = clamp(w.w - inside.x, 0.0, 1.0);
  vec4 p = vec4(worldPos, 1.0);
  vec4 coord = (_World2Shadow * p) * w.x + (_World2Shadow1 * p) * w.y + (_World2Shadow2 * p) * w.z + (_World2Shadow3 * p) * w.w;
  float lit = dot(w, vec4(1.0)) > 0.0 ? texture(_ShadowMapTexture, coord.xyz) : 1.0;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  _glesFragColor = vec4(min(1.0, _LightShadowData.x + lit * (1.0 - _LightShadowData.x) + fade));
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Fallback Off
}
