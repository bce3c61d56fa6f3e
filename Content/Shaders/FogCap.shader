Shader "Grum/Fog Cap" {
Properties { _Color ("Fog", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {} }
SubShader {
  Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
  Pass {
  Cull Off Lighting Off ZWrite Off Fog { Mode Off }
  Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec2 uv;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main() { gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex); uv = _glesMultiTexCoord0.xy; }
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
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main() { gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex); uv = _glesMultiTexCoord0.xy; }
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
