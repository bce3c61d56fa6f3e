Shader "GUI/Text Shader" {
Properties { _MainTex ("Font Texture", 2D) = "white" {} }
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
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
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor; }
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
