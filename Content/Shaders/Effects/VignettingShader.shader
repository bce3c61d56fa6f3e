Shader "Hidden/Vignetting" {
// Darkens toward the border by "_Intensity" and mixes in the blurred frame ("_VignetteTex") toward the border by
// "_Blur".
Properties { _MainTex ("Base", 2D) = "white" {} _VignetteTex ("Blurred", 2D) = "white" {} }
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
uniform sampler2D _VignetteTex;
uniform float _Intensity;
uniform float _Blur;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  float r2 = dot(d, d) * 2.0;
  vec4 c = texture2D(_MainTex, uv);
  c = mix(c, texture2D(_VignetteTex, uv), clamp(_Blur * r2 * 2.0, 0.0, 1.0));
  gl_FragColor = vec4(c.rgb * clamp(1.0 - r2 * _Intensity, 0.0, 1.0), c.a);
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
uniform sampler2D _VignetteTex;
uniform float _Intensity;
uniform float _Blur;
varying vec2 uv;
void main()
{
  vec2 d = uv - vec2(0.5);
  float r2 = dot(d, d) * 2.0;
  vec4 c = texture2D(_MainTex, uv);
  c = mix(c, texture2D(_VignetteTex, uv), clamp(_Blur * r2 * 2.0, 0.0, 1.0));
  gl_FragColor = vec4(c.rgb * clamp(1.0 - r2 * _Intensity, 0.0, 1.0), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
