// Canvas text: the glyph texture's alpha under the vertex colour; stencil, colour mask and depth test as the default canvas shader.
Shader "UI/Default Font" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
  _Color ("Tint", Color) = (1,1,1,1)
  _StencilComp ("Stencil Comparison", Float) = 8
  _Stencil ("Stencil ID", Float) = 0
  _StencilOp ("Stencil Operation", Float) = 0
  _StencilWriteMask ("Stencil Write Mask", Float) = 255
  _StencilReadMask ("Stencil Read Mask", Float) = 255
  _ColorMask ("Color Mask", Float) = 15
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Pass {
    Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask] WriteMask [_StencilWriteMask] }
    Cull Off Lighting Off ZWrite Off Fog { Mode Off }
    ZTest [orrin_GUIZTestMode]
    Blend SrcAlpha OneMinusSrcAlpha
    ColorMask [_ColorMask]
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor * _Color; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = vec4(tint.rgb, tint.a * texture2D(_MainTex, uv).a); }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor * _Color; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = vec4(tint.rgb, tint.a * texture2D(_MainTex, uv).a); }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
