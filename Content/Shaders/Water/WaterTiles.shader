Shader "Water/Water Tiles" {
// The tiled water's surface: the shared planar reflection blended in by view angle over a tinted colour ramp, and
// the specular light of "_WorldLightDir". The material's level of detail picks the subshader (501, 301, 201).
Properties {
  _BaseColor ("Base color", Color) = (0.54,0.95,0.99,1)
  _ReflectionColor ("Reflection color", Color) = (0.54,0.95,0.99,1)
  _SpecularColor ("Specular color", Color) = (0.72,0.72,0.72,1)
  _Shininess ("Shininess", Range(2,500)) = 200
  _Distortion ("Distortion", Range(0,0.2)) = 0.04
  _InvFadeParameter ("Edge fade", Float) = 1.5
  _BumpTiling ("Bump tiling", Vector) = (0.12,0.14,0.05,0.06)
  _BumpDirection ("Bump direction", Vector) = (0.02,0.03,-0.015,0.01)
  _GAmplitude ("Wave amplitude", Vector) = (0.15,0.1,0,0)
  _Fresnel ("Fresnel", 2D) = "gray" {}
  _BumpMap ("Normalmap", 2D) = "bump" {}
  _ReflectionTex ("Reflection", 2D) = "white" {}
}
SubShader {
  Tags { "WATERMODE"="Reflective" "RenderType"="Transparent" "Queue"="Transparent" }
  LOD 501
  // The best level: reflection, soft edges by the depth texture and displaced vertices, each by its keyword.
  Pass {
    Blend SrcAlpha OneMinusSrcAlpha ZWrite Off
    Program "vp" {
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_ON" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  // Soft where the water meets the ground: the scene's depth behind the fragment against the fragment's own. The
  // own eye depth is the clip position's w, whatever range the device's clip depth has ([-w, w] or [0, w]).
  highp float scene = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp float own = screen.w;
  alpha = clamp(_InvFadeParameter * (scene - own), 0.0, 1.0);
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_ON" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  // Two crossing swells lift the surface.
  vertex.y += _GAmplitude.x * sin(world.x * 0.35 + _Time.y * 1.3) + _GAmplitude.y * sin(world.z * 0.5 - _Time.y * 0.9);
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
SubShader {
  Tags { "WATERMODE"="Reflective" "RenderType"="Transparent" "Queue"="Transparent" }
  LOD 301
  // Reflection only: no soft edges and no displacement.
  Pass {
    Program "vp" {
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _Distortion).rgb * _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
SubShader {
  Tags { "WATERMODE"="Reflective" "RenderType"="Transparent" "Queue"="Transparent" }
  LOD 201
  // The plainest: the colour ramp and the specular light, no images.
  Pass {
    Program "vp" {
    SubProgram "gles " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_EDGEBLEND_OFF" "WATER_VERTEX_DISPLACEMENT_OFF" "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 glstate_matrix_projection;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _BumpTiling;
uniform vec4 _BumpDirection;
uniform vec4 _GAmplitude;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec4 vertex = _glesVertex;
  vec3 world = (_Object2World * vertex).xyz;
  vec4 clip = glstate_matrix_mvp * vertex;
  gl_Position = clip;
  bumpUv = world.xzxz * _BumpTiling + _Time.xxxx * _BumpDirection;
  viewDir = _WorldSpaceCameraPos - world;
  // Textures drawn with the projection inverted hold their rows the other way up: read them as drawn.
  screen = vec4(clip.x, clip.y * _ProjectionParams.x, clip.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _BumpMap;
uniform sampler2D _Fresnel;
uniform sampler2D _ReflectionTex;
uniform sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform vec4 _WorldLightDir;
uniform vec4 _BaseColor;
uniform vec4 _ReflectionColor;
uniform vec4 _SpecularColor;
uniform float _Shininess;
uniform float _Distortion;
uniform float _InvFadeParameter;
varying vec4 bumpUv;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bumpUv.xy).rgb + texture2D(_BumpMap, bumpUv.zw).rgb - 1.0);
  vec3 worldNormal = normalize(vec3(n.x * 0.6, n.z, n.y * 0.6));
  vec3 v = normalize(viewDir);
  float facing = clamp(dot(v, worldNormal), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = _ReflectionColor.rgb;
  vec3 colour = mix(_BaseColor.rgb * ramp.rgb * 2.0, reflection, ramp.a);
  // The specular light along _WorldLightDir.
  vec3 h = normalize(v - normalize(_WorldLightDir.xyz));
  colour += _SpecularColor.rgb * pow(max(dot(worldNormal, h), 0.0), _Shininess);
  float alpha = 1.0;
  gl_FragColor = vec4(colour, alpha);
}
#endif
" }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
