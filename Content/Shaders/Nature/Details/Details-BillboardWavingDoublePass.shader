// Grass quads spread from their blade's foot to face the camera by the corner offsets in their tangents, their
// tops swaying and the blades fading out towards the detail distance.
Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
Properties {
  _MainTex ("Atlas (RGBA)", 2D) = "white" {}
  _Cutoff ("Alpha cutoff", Range(0,1)) = 0.375
  _WavingTint ("Waving tint", Color) = (0.7,0.6,0.5,0)
}
SubShader { Tags { "Queue"="Geometry+200" "IgnoreProjector"="True" "RenderType"="Grass" }
Pass { Tags { "LightMode"="ForwardBase" }
  Cull Off
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _CameraPosition;
uniform vec4 _WaveAndDistance;
uniform vec4 _WavingTint;
uniform vec4 _CameraRight;
uniform vec4 _CameraUp;
varying vec2 uv;
varying vec4 colour;
varying vec3 light;
void main()
{
  // Every vertex stands at its blade's foot; the corner offsets in the tangent spread the quad to face the camera.
  vec4 v = _glesVertex;
  v.xyz += _CameraRight.xyz * _glesTANGENT.x + _CameraUp.xyz * _glesTANGENT.y;
  float swayWeight = _glesColor.a;
  vec3 tint;
  float fade;
  float phase = dot(v.xz, vec2(0.31, 0.23)) * 4.0 + _WaveAndDistance.x * 6.2831853 * (1.0 + _WaveAndDistance.y);
  float sway = sin(phase) * 0.5 + 0.5;
  v.xz += vec2(sin(phase), cos(phase * 0.7)) * (_WaveAndDistance.z * 0.02 * swayWeight);
  tint = mix(vec3(1.0), _WavingTint.rgb, sway * swayWeight);
  vec3 toCamera = v.xyz - _CameraPosition.xyz;
  fade = clamp(2.0 * (1.0 - dot(toCamera, toCamera) * _CameraPosition.w), 0.0, 1.0);
  gl_Position = glstate_matrix_mvp * v;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy;
  colour = vec4(_glesColor.rgb * tint, fade);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Cutoff;
varying vec2 uv;
varying vec4 colour;
varying vec3 light;
void main()
{
  vec4 texel = texture2D(_MainTex, uv);
  float alpha = texel.a * colour.a;
  if (alpha < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb * colour.rgb * light, alpha);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _CameraPosition;
uniform vec4 _WaveAndDistance;
uniform vec4 _WavingTint;
uniform vec4 _CameraRight;
uniform vec4 _CameraUp;
varying vec2 uv;
varying vec4 colour;
varying vec3 light;
void main()
{
  // Every vertex stands at its blade's foot; the corner offsets in the tangent spread the quad to face the camera.
  vec4 v = _glesVertex;
  v.xyz += _CameraRight.xyz * _glesTANGENT.x + _CameraUp.xyz * _glesTANGENT.y;
  float swayWeight = _glesColor.a;
  vec3 tint;
  float fade;
  float phase = dot(v.xz, vec2(0.31, 0.23)) * 4.0 + _WaveAndDistance.x * 6.2831853 * (1.0 + _WaveAndDistance.y);
  float sway = sin(phase) * 0.5 + 0.5;
  v.xz += vec2(sin(phase), cos(phase * 0.7)) * (_WaveAndDistance.z * 0.02 * swayWeight);
  tint = mix(vec3(1.0), _WavingTint.rgb, sway * swayWeight);
  vec3 toCamera = v.xyz - _CameraPosition.xyz;
  fade = clamp(2.0 * (1.0 - dot(toCamera, toCamera) * _CameraPosition.w), 0.0, 1.0);
  gl_Position = glstate_matrix_mvp * v;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy;
  colour = vec4(_glesColor.rgb * tint, fade);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Cutoff;
varying vec2 uv;
varying vec4 colour;
varying vec3 light;
void main()
{
  vec4 texel = texture2D(_MainTex, uv);
  float alpha = texel.a * colour.a;
  if (alpha < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb * colour.rgb * light, alpha);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Fallback Off
}
