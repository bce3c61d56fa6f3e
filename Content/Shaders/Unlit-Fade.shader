// A texture times a colour, blended over what lies behind by the colour's alpha, not bent with the world: signs
// that stand before the camera and fade in and out.
Shader "Grum/Unlit Fade" {
Properties { _Color ("Tint", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {} }
SubShader {
  Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
  Pass {
  Cull Off ZWrite Off
  Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
