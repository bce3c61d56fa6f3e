Shader "Transitions/Wipe Down" {
Properties { _MainTex ("Leaving", 2D) = "white" {} _SecondTex ("Arriving", 2D) = "black" {} _Alpha ("Leaving weight", Float) = 1 }
SubShader { Pass {
  ZTest Always Cull Off ZWrite Off Fog { Mode Off }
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
uniform sampler2D _SecondTex;
uniform float _Alpha;
varying vec2 uv;
void main() {
  vec4 first = texture2D(_MainTex, uv);
  vec4 second = texture2D(_SecondTex, uv);
  gl_FragColor = mix(second, first, step(uv.y, _Alpha));
}
#endif
"
    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D SetTexture 1 [_SecondTex] 2D }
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
uniform sampler2D _SecondTex;
uniform float _Alpha;
varying vec2 uv;
void main() {
  vec4 first = texture2D(_MainTex, uv);
  vec4 second = texture2D(_SecondTex, uv);
  gl_FragColor = mix(second, first, step(uv.y, _Alpha));
}
#endif
"
    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D SetTexture 1 [_SecondTex] 2D } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
