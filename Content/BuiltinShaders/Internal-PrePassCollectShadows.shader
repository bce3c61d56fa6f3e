Shader "Hidden/Internal-PrePassCollectShadows" {
Properties { _ShadowMapTexture ("", any) = "" {} }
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
uniform sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 worldPos = (_CameraToWorld * vec4(xlv_RAY * linear01, 1.0)).xyz;
  vec4 shadowPos = _World2Shadow * vec4(worldPos, 1.0);
  float stored = texture2D(_ShadowMapTexture, shadowPos.xy).r;
  float lit = stored < shadowPos.z ? _LightShadowData.x : 1.0;
  gl_FragColor = vec4(lit, 1.0, 1.0, 1.0);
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
uniform sampler2D _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main()
{
  // The quad's normals are the far-plane corners in camera space: scaled by the linear depth, the pixel's point.
  float depth = texture2D(_CameraDepthTexture, xlv_UV).r;
  float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  vec3 worldPos = (_CameraToWorld * vec4(xlv_RAY * linear01, 1.0)).xyz;
  vec4 shadowPos = _World2Shadow * vec4(worldPos, 1.0);
  float stored = texture2D(_ShadowMapTexture, shadowPos.xy).r;
  float lit = stored < shadowPos.z ? _LightShadowData.x : 1.0;
  gl_FragColor = vec4(lit, 1.0, 1.0, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
