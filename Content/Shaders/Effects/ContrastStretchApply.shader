Shader "Hidden/ContrastStretchApply" {
// Stretches the frame's brightness from the adapted range ("_AdaptTex" r to g) to the full range.
Properties { _MainTex ("Base", 2D) = "white" {} _AdaptTex ("Adapted", 2D) = "white" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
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
uniform sampler2D _AdaptTex;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 range = texture2D(_AdaptTex, vec2(0.5));
  float span = max(range.g - range.r, 0.05);
  gl_FragColor = vec4(clamp((c.rgb - range.r) / span, 0.0, 1.0), c.a);
}
#endif
" }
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
uniform sampler2D _AdaptTex;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 range = texture2D(_AdaptTex, vec2(0.5));
  float span = max(range.g - range.r, 0.05);
  gl_FragColor = vec4(clamp((c.rgb - range.r) / span, 0.0, 1.0), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
