Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
  Pass {
  ZTest Always Cull Off ZWrite Off Fog { Mode Off }
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform mat4 _WorldToCamera;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // View-space normal in xy (stereographic), linear 0..1 depth in zw as two 8-bit halves.
  vec3 n = normalize(texture2D(_CameraNormalsTexture, xlv_UV).rgb * 2.0 - 1.0);
  vec3 v = (_WorldToCamera * vec4(n, 0.0)).xyz * vec3(1.0, 1.0, -1.0);
  vec2 enc = v.xy / (v.z + 1.0) / 1.7777 * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  vec2 d = fract(vec2(1.0, 255.0) * linear01);
  d.x -= d.y / 255.0;
  gl_FragColor = vec4(enc, d);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_UV = _glesMultiTexCoord0.xy; xlv_RAY = _glesNormal; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform mat4 _WorldToCamera;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // View-space normal in xy (stereographic), linear 0..1 depth in zw as two 8-bit halves.
  vec3 n = normalize(texture2D(_CameraNormalsTexture, xlv_UV).rgb * 2.0 - 1.0);
  vec3 v = (_WorldToCamera * vec4(n, 0.0)).xyz * vec3(1.0, 1.0, -1.0);
  vec2 enc = v.xy / (v.z + 1.0) / 1.7777 * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  vec2 d = fract(vec2(1.0, 255.0) * linear01);
  d.x -= d.y / 255.0;
  gl_FragColor = vec4(enc, d);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
