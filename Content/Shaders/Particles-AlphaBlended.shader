Shader "Grum/Particles Alpha Blended" {
Properties { _TintColor ("Tint", Color) = (1,1,1,1) _MainTex ("Particle Texture", 2D) = "white" {} }
SubShader {
  Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
  Pass {
    Cull Off Lighting Off ZWrite Off Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = tint * _TintColor * texture2D(_MainTex, uv); }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = tint * _TintColor * texture2D(_MainTex, uv); }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
