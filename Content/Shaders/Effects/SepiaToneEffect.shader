Shader "Hidden/SepiaToneEffect" {
// The frame's brightness in a warm brown.
Properties { _MainTex ("Base", 2D) = "white" {} }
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
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey * vec3(1.07, 0.74, 0.43), c.a);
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
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey * vec3(1.07, 0.74, 0.43), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
