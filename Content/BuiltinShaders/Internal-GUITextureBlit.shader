// GUI textures copied without blending: the texture times the vertex colour.
Shader "Hidden/Internal-GUITextureBlit" {
Properties { _MainTex ("Texture", 2D) = "white" {} }
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Overlay" }
  Pass {
    ZTest Always ZWrite Off Cull Off Lighting Off Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; tint = _glesColor; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = texture2D(_MainTex, uv) * tint; }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw; tint = _glesColor; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = texture2D(_MainTex, uv) * tint; }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
