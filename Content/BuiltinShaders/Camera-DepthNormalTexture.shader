Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
  // View-space normals and linear depth for shaders that read "_CameraDepthNormalsTexture".
  Tags { "RenderType"="Opaque" }
  Pass {
    Fog { Mode Off }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 _ProjectionParams;
varying vec3 viewNormal;
varying float depth01;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  viewNormal = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
  depth01 = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec3 viewNormal;
varying float depth01;
void main()
{
  // The view-space normal projected stereographically into two channels, the linear depth in the other two.
  vec3 n = normalize(viewNormal);
  vec2 enc = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
  vec2 d = fract(vec2(1.0, 255.0) * clamp(depth01, 0.0, 0.999));
  d.x -= d.y / 255.0;
  gl_FragColor = vec4(enc, d);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 _ProjectionParams;
varying vec3 viewNormal;
varying float depth01;
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  viewNormal = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
  depth01 = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec3 viewNormal;
varying float depth01;
void main()
{
  // The view-space normal projected stereographically into two channels, the linear depth in the other two.
  vec3 n = normalize(viewNormal);
  vec2 enc = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
  vec2 d = fract(vec2(1.0, 255.0) * clamp(depth01, 0.0, 0.999));
  d.x -= d.y / 255.0;
  gl_FragColor = vec4(enc, d);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
