// A texture times a colour, lit by the main light and the ambient light: the terrain's base map far away, and what
// materials without a shader of their own fall back to.
Shader "Diffuse" {
Properties { _Color ("Main Color", Color) = (1,1,1,1) _MainTex ("Base (RGB)", 2D) = "white" {} }
SubShader { Tags { "RenderType"="Opaque" }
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
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
void main()
{
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0);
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
varying vec3 light;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  light = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1)) + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
void main()
{
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Fallback Off
}
