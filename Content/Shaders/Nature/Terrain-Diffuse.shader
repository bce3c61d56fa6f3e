// The terrain's first pass: splats 0 to 3 blended by the weights of the first alphamap, lit by the main light and
// the ambient light. Each further group of four splats adds its own pass on top.
Shader "Nature/Terrain/Diffuse" {
Properties {
  _Control ("Control (RGBA)", 2D) = "red" {}
  _Splat3 ("Layer 3 (A)", 2D) = "white" {}
  _Splat2 ("Layer 2 (B)", 2D) = "white" {}
  _Splat1 ("Layer 1 (G)", 2D) = "white" {}
  _Splat0 ("Layer 0 (R)", 2D) = "white" {}
  _MainTex ("BaseMap (RGB)", 2D) = "white" {}
  _Color ("Main Color", Color) = (1,1,1,1)
}
SubShader { Tags { "SplatCount"="4" "Queue"="Geometry-100" "RenderType"="Opaque" }
Pass { Tags { "LightMode"="ForwardBase" }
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
uniform vec4 _Control_ST;
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
varying vec2 uvControl;
varying vec4 uvSplat01;
varying vec4 uvSplat23;
varying vec3 light;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  vec2 uv = _glesMultiTexCoord0.xy;
  uvControl = uv * _Control_ST.xy + _Control_ST.zw;
  uvSplat01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
  uvSplat23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying vec2 uvControl;
varying vec4 uvSplat01;
varying vec4 uvSplat23;
varying vec3 light;
void main()
{
  vec4 weights = texture2D(_Control, uvControl);
  vec3 colour = weights.r * texture2D(_Splat0, uvSplat01.xy).rgb + weights.g * texture2D(_Splat1, uvSplat01.zw).rgb +
                weights.b * texture2D(_Splat2, uvSplat23.xy).rgb + weights.a * texture2D(_Splat3, uvSplat23.zw).rgb;
  gl_FragColor = vec4(colour * light, 1.0);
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
uniform vec4 _Control_ST;
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
varying vec2 uvControl;
varying vec4 uvSplat01;
varying vec4 uvSplat23;
varying vec3 light;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  vec2 uv = _glesMultiTexCoord0.xy;
  uvControl = uv * _Control_ST.xy + _Control_ST.zw;
  uvSplat01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
  uvSplat23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying vec2 uvControl;
varying vec4 uvSplat01;
varying vec4 uvSplat23;
varying vec3 light;
void main()
{
  vec4 weights = texture2D(_Control, uvControl);
  vec3 colour = weights.r * texture2D(_Splat0, uvSplat01.xy).rgb + weights.g * texture2D(_Splat1, uvSplat01.zw).rgb +
                weights.b * texture2D(_Splat2, uvSplat23.xy).rgb + weights.a * texture2D(_Splat3, uvSplat23.zw).rgb;
  gl_FragColor = vec4(colour * light, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Dependency "AddPassShader" = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"
Dependency "BaseMapShader" = "Diffuse"
Fallback "Diffuse"
}
