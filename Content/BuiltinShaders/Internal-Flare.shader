Shader "Hidden/Internal-Flare" {
SubShader {
  Tags { "RenderType" = "Overlay" }
  Pass {
    ZTest Always ZWrite Off Cull Off Lighting Off Fog { Mode Off }
    Blend One One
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
uniform sampler2D _FlareTexture;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = texture2D(_FlareTexture, uv) * tint; }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_FlareTexture] 2D }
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
uniform sampler2D _FlareTexture;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = texture2D(_FlareTexture, uv) * tint; }
#endif
" Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_FlareTexture] 2D } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
