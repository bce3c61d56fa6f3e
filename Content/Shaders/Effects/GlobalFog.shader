Shader "Hidden/GlobalFog" {
// Fog from the depth texture, each pixel's world place found along its far-plane corner ray ("_FrustumCornersWS",
// the row named by the vertex's z) from "_CameraWS". 0: by distance beyond 1 / "_StartDistance".x, thicker below
// "_Y".x (falling off by "_Y".y); 1: by height alone; 2: by distance alone; 3: as 0 with the height taken from the
// camera's. "_GlobalDensity" scales every mode; "_FogColor" is mixed in.
Properties { _MainTex ("Base", 2D) = "black" {} }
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
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(distanceFog(offset) * heightFog(_CameraWS.y + offset.y));
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(distanceFog(offset) * heightFog(_CameraWS.y + offset.y));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(heightFog(_CameraWS.y + offset.y) * (1.0 - exp(-length(offset) * _GlobalDensity)));
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(heightFog(_CameraWS.y + offset.y) * (1.0 - exp(-length(offset) * _GlobalDensity)));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  gl_FragColor = fogged(distanceFog(offsetToPixel()));
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  gl_FragColor = fogged(distanceFog(offsetToPixel()));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(distanceFog(offset) * heightFog(offset.y));
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _FrustumCornersWS;
varying vec2 uv;
varying vec3 ray;
vec3 cornerRow(int k) { return vec3(_FrustumCornersWS[0][k], _FrustumCornersWS[1][k], _FrustumCornersWS[2][k]); }
void main()
{
  // The vertex's z names the row of its far-plane corner; the quad itself lies flat.
  float index = _glesVertex.z;
  ray = index < 0.5 ? cornerRow(0) : index < 1.5 ? cornerRow(1) : index < 2.5 ? cornerRow(2) : cornerRow(3);
  gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xy, 0.0, 1.0);
  uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _CameraWS;
uniform vec4 _StartDistance;
uniform vec4 _Y;
uniform float _GlobalDensity;
uniform vec4 _FogColor;
varying vec2 uv;
varying vec3 ray;
vec3 offsetToPixel()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  return ray * clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
}
float distanceFog(vec3 offset)
{
  float beyond = max(length(offset) - 1.0 / _StartDistance.x, 0.0);
  return 1.0 - exp(-beyond * _GlobalDensity);
}
float heightFog(float y)
{
  return exp(-max(y - _Y.x, 0.0) * _Y.y);
}
vec4 fogged(float amount)
{
  vec4 c = texture2D(_MainTex, uv);
  return vec4(mix(c.rgb, _FogColor.rgb, clamp(amount, 0.0, 1.0)), c.a);
}
void main()
{
  vec3 offset = offsetToPixel();
  gl_FragColor = fogged(distanceFog(offset) * heightFog(offset.y));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
