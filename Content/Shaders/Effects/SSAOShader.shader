Shader "Hidden/SSAO" {
// The screen-space ambient occlusion. 0, 1 and 2: the occlusion term with 8, 14 and 24 samples from the camera's
// depth and normals ("_FarCorner" the far plane's view-space corner, "_Params" radius, least depth difference,
// 1 / attenuation and intensity, "_RandomTexture" tiled by "_NoiseScale"); 3 blurs the term ("_SSAO") along
// "_TexelOffsetScale"; 4 multiplies it into the frame.
Properties { _MainTex ("Base", 2D) = "white" {} _RandomTexture ("Random", 2D) = "grey" {} _SSAO ("Occlusion", 2D) = "white" {} }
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 8; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 8.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 8.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 8; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 8.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 8.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 14; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 14.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 14.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 14; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 14.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 14.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 24; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 24.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 24.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  float depth = depthAt(uv);
  vec3 n = normalAt(uv);
  vec3 position = vec3((uv * 2.0 - vec2(1.0)) * _FarCorner.xy, -_FarCorner.z) * depth;
  vec3 random = texture2D(_RandomTexture, uv * _NoiseScale.xy).xyz * 2.0 - vec3(1.0);
  float occluded = 0.0;
  for (int i = 0; i < 24; ++i)
  {
    // Points spread over the sphere, turned by the random vector so neighbouring pixels differ.
    float z = 1.0 - (float(i) + 0.5) * (2.0 / 24.0);
    float r = sqrt(1.0 - z * z);
    float a = float(i) * 2.39996;
    vec3 dir = reflect(vec3(cos(a) * r, sin(a) * r, z), normalize(random + vec3(0.001)));
    dir *= sign(dot(dir, n)) * _Params.x * (0.3 + 0.7 * fract(float(i) * 0.618));
    vec3 at = position + dir;
    vec2 atUv = (at.xy / -at.z) / (_FarCorner.xy / _FarCorner.z) * 0.5 + vec2(0.5);
    float seen = depthAt(atUv) * _FarCorner.z;
    float difference = -at.z - seen;
    occluded += step(_Params.y, difference) * clamp(1.0 - difference * _Params.z / _Params.x * 0.25, 0.0, 1.0);
  }
  float ao = 1.0 - occluded / 24.0;
  gl_FragColor = vec4(pow(clamp(ao, 0.0, 1.0), _Params.w));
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
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  vec2 d = _TexelOffsetScale.xy;
  vec4 c = texture2D(_SSAO, uv) * 0.36;
  c += (texture2D(_SSAO, uv + d) + texture2D(_SSAO, uv - d)) * 0.22;
  c += (texture2D(_SSAO, uv + d * 2.0) + texture2D(_SSAO, uv - d * 2.0)) * 0.1;
  gl_FragColor = c;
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  vec2 d = _TexelOffsetScale.xy;
  vec4 c = texture2D(_SSAO, uv) * 0.36;
  c += (texture2D(_SSAO, uv + d) + texture2D(_SSAO, uv - d)) * 0.22;
  c += (texture2D(_SSAO, uv + d * 2.0) + texture2D(_SSAO, uv - d * 2.0)) * 0.1;
  gl_FragColor = c;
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
varying vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * texture2D(_SSAO, uv).r, c.a);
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
uniform sampler2D _CameraDepthNormalsTexture;
uniform sampler2D _RandomTexture;
uniform sampler2D _SSAO;
uniform vec4 _FarCorner;
uniform vec4 _NoiseScale;
uniform vec4 _Params;
uniform vec4 _TexelOffsetScale;
varying vec2 uv;
float depthAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  return dot(e.zw, vec2(1.0, 1.0 / 255.0));
}
vec3 normalAt(vec2 at)
{
  vec4 e = texture2D(_CameraDepthNormalsTexture, at);
  vec3 nn = vec3(e.xy * 3.5554 - vec2(1.7777), 1.0);
  float g = 2.0 / dot(nn, nn);
  return vec3(g * nn.xy, g - 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * texture2D(_SSAO, uv).r, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
