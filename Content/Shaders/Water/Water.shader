Shader "Water/Water" {
// The single water: under "WATER_REFRACTIVE" the refraction image blended into the reflection by view angle,
// under "WATER_REFLECTIVE" the reflection over the water's own colour, under "WATER_SIMPLE" the colour ramp
// alone. The images are sampled at the fragment's screen position, pushed about by two scrolling wave normals.
Properties {
  _WaveScale ("Wave scale", Range(0.02,0.15)) = 0.063
  _ReflDistort ("Reflection distort", Range(0,1.5)) = 0.044
  _RefrDistort ("Refraction distort", Range(0,1.5)) = 0.04
  _RefrColor ("Refraction color", Color) = (0.34,0.85,0.92,1)
  _HorizonColor ("Horizon color", Color) = (0.172,0.463,0.435,1)
  _Fresnel ("Fresnel", 2D) = "gray" {}
  _BumpMap ("Normalmap", 2D) = "bump" {}
  WaveSpeed ("Wave speed", Vector) = (19,9,-16,-7)
  _ReflectionTex ("Reflection", 2D) = "white" {}
  _RefractionTex ("Refraction", 2D) = "white" {}
}
SubShader {
  Tags { "WATERMODE"="Refractive" "RenderType"="Opaque" }
  Pass {
    Program "vp" {
    SubProgram "gles " { Keywords { "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  // No images: the ramp's colour, paler toward the horizon.
  gl_FragColor = vec4(mix(ramp.rgb, _HorizonColor.rgb, ramp.a * 0.6), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _ReflDistort).rgb;
  gl_FragColor = vec4(mix(ramp.rgb, reflection, ramp.a), 1.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "WATER_REFRACTIVE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _ReflDistort).rgb;
  vec3 refraction = texture2D(_RefractionTex, uv - n.xy * _RefrDistort).rgb * _RefrColor.rgb;
  gl_FragColor = vec4(mix(refraction, reflection, ramp.a), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_SIMPLE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  // No images: the ramp's colour, paler toward the horizon.
  gl_FragColor = vec4(mix(ramp.rgb, _HorizonColor.rgb, ramp.a * 0.6), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_REFLECTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _ReflDistort).rgb;
  gl_FragColor = vec4(mix(ramp.rgb, reflection, ramp.a), 1.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "WATER_REFRACTIVE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _ProjectionParams;
uniform mat4 _Object2World;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying vec4 screen;
void main()
{
  vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  vec3 world = (_Object2World * _glesVertex).xyz;
  // Two samplings of the wave normals scrolling apart.
  bump0 = world.xz * _WaveScale4.xy + _WaveOffset.xy;
  bump1 = world.xz * _WaveScale4.zw + _WaveOffset.zw;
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
uniform sampler2D _RefractionTex;
uniform float _ReflDistort;
uniform float _RefrDistort;
uniform vec4 _RefrColor;
uniform vec4 _HorizonColor;
varying vec2 bump0;
varying vec2 bump1;
varying vec3 viewDir;
varying highp vec4 screen;
void main()
{
  vec3 n = normalize(texture2D(_BumpMap, bump0).rgb + texture2D(_BumpMap, bump1).rgb - 1.0);
  float facing = clamp(dot(normalize(viewDir), normalize(vec3(n.x, n.z, n.y))), 0.0, 1.0);
  vec4 ramp = texture2D(_Fresnel, vec2(facing, 0.5));
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  vec3 reflection = texture2D(_ReflectionTex, uv + n.xy * _ReflDistort).rgb;
  vec3 refraction = texture2D(_RefractionTex, uv - n.xy * _RefrDistort).rgb * _RefrColor.rgb;
  gl_FragColor = vec4(mix(refraction, reflection, ramp.a), 1.0);
}
#endif
" }
    }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
