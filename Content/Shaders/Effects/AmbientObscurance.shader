Shader "Hidden/AmbientObscurance" {
// Screen-space ambient obscurance. 0: the term from the depth texture, six opposite pairs of samples in a
// disc of "_Radius" view units about each pixel (turned by "_Rand"), a pair both nearer the camera by up to the
// radius obscuring it, at "_Intensity"; 1: a separable blur along "_Axis", taps "_BlurFilterDistance" texels apart;
// 2: the frame times the term ("_AOTex"); 3 copies; 4 brings a reduced term to full size.
Properties { _MainTex ("Base", 2D) = "white" {} _Rand ("Random", 2D) = "grey" {} _AOTex ("Obscurance", 2D) = "white" {} }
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  float z = eyeDepth(uv);
  vec2 disc = vec2(_Radius) / (_ProjInfo.zw * z) * 0.5;
  float turn = texture2D(_Rand, uv * 37.0).r * 6.2831853;
  float hidden = 0.0;
  for (int i = 0; i < 6; ++i)
  {
    // Opposite samples: on a plane one lies nearer and the other farther; in a crease both lie nearer.
    float a = float(i) * 2.39996 + turn;
    vec2 offset = vec2(cos(a), sin(a)) * sqrt((float(i) + 0.5) / 6.0) * disc;
    float nearer = min(z - eyeDepth(uv + offset), z - eyeDepth(uv - offset));
    hidden += step(0.01, nearer) * clamp(1.0 - nearer * nearer / _Radius2, 0.0, 1.0);
  }
  gl_FragColor = vec4(clamp(1.0 - hidden / 6.0 * _Intensity, 0.0, 1.0));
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  float z = eyeDepth(uv);
  vec2 disc = vec2(_Radius) / (_ProjInfo.zw * z) * 0.5;
  float turn = texture2D(_Rand, uv * 37.0).r * 6.2831853;
  float hidden = 0.0;
  for (int i = 0; i < 6; ++i)
  {
    // Opposite samples: on a plane one lies nearer and the other farther; in a crease both lie nearer.
    float a = float(i) * 2.39996 + turn;
    vec2 offset = vec2(cos(a), sin(a)) * sqrt((float(i) + 0.5) / 6.0) * disc;
    float nearer = min(z - eyeDepth(uv + offset), z - eyeDepth(uv - offset));
    hidden += step(0.01, nearer) * clamp(1.0 - nearer * nearer / _Radius2, 0.0, 1.0);
  }
  gl_FragColor = vec4(clamp(1.0 - hidden / 6.0 * _Intensity, 0.0, 1.0));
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  vec2 d = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
  vec4 c = texture2D(_MainTex, uv) * 0.36;
  c += (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)) * 0.22;
  c += (texture2D(_MainTex, uv + d * 2.0) + texture2D(_MainTex, uv - d * 2.0)) * 0.1;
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  vec2 d = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
  vec4 c = texture2D(_MainTex, uv) * 0.36;
  c += (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)) * 0.22;
  c += (texture2D(_MainTex, uv + d * 2.0) + texture2D(_MainTex, uv - d * 2.0)) * 0.1;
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * texture2D(_AOTex, uv).r, c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * texture2D(_AOTex, uv).r, c.a);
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjInfo;
uniform vec4 _Axis;
uniform float _Radius;
uniform float _Radius2;
uniform float _Intensity;
uniform float _BlurFilterDistance;
varying vec2 uv;
float eyeDepth(vec2 at)
{
  return 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
}
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
