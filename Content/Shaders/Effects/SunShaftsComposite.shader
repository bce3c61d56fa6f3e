Shader "Hidden/SunShaftsComposite" {
// The sun shafts. 0 screens the shafts ("_ColorBuffer" tinted "_SunColor") over the frame, 4 adds them; 1 smears
// the mask toward "_SunPosition" by "_BlurRadius4"; 2 marks the far pixels (the sky, from the depth texture) near
// the sun, 3 the pixels that match the skybox drawn alone ("_Skybox"); "_NoSkyBoxMask" lets some of the rest
// through; "_SunPosition".w is the radius about the sun that is marked.
Properties { _MainTex ("Base", 2D) = "white" {} _ColorBuffer ("Shafts", 2D) = "black" {} _Skybox ("Sky", 2D) = "black" {} }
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 shafts = clamp(texture2D(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - c.rgb) * (vec3(1.0) - shafts.rgb), c.a);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 shafts = clamp(texture2D(_ColorBuffer, uv) * _SunColor, 0.0, 1.0);
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - c.rgb) * (vec3(1.0) - shafts.rgb), c.a);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec2 step = (_SunPosition.xy - uv) * _BlurRadius4.xy;
  vec4 sum = vec4(0.0);
  vec2 at = uv;
  for (int i = 0; i < 6; ++i)
  {
    sum += texture2D(_MainTex, at);
    at += step;
  }
  gl_FragColor = sum / 6.0;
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec2 step = (_SunPosition.xy - uv) * _BlurRadius4.xy;
  vec4 sum = vec4(0.0);
  vec2 at = uv;
  for (int i = 0; i < 6; ++i)
  {
    sum += texture2D(_MainTex, at);
    at += step;
  }
  gl_FragColor = sum / 6.0;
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  vec4 c = texture2D(_MainTex, uv);
  float sky = linear01 > 0.99 ? 1.0 : _NoSkyBoxMask;
  gl_FragColor = vec4(c.rgb * sky * sunFalloff(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float linear01 = clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0);
  vec4 c = texture2D(_MainTex, uv);
  float sky = linear01 > 0.99 ? 1.0 : _NoSkyBoxMask;
  gl_FragColor = vec4(c.rgb * sky * sunFalloff(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 sky = texture2D(_Skybox, uv);
  float same = 1.0 - clamp(dot(abs(c.rgb - sky.rgb), vec3(1.0)) * 4.0, 0.0, 1.0);
  gl_FragColor = vec4(c.rgb * max(same, _NoSkyBoxMask) * sunFalloff(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 sky = texture2D(_Skybox, uv);
  float same = 1.0 - clamp(dot(abs(c.rgb - sky.rgb), vec3(1.0)) * 4.0, 0.0, 1.0);
  gl_FragColor = vec4(c.rgb * max(same, _NoSkyBoxMask) * sunFalloff(), 1.0);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 shafts = texture2D(_ColorBuffer, uv) * _SunColor;
  gl_FragColor = vec4(c.rgb + shafts.rgb, c.a);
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
uniform sampler2D _ColorBuffer;
uniform sampler2D _Skybox;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _BlurRadius4;
uniform vec4 _SunPosition;
uniform vec4 _SunColor;
uniform float _NoSkyBoxMask;
varying vec2 uv;
float sunFalloff()
{
  vec2 d = _SunPosition.xy - uv;
  return clamp(_SunPosition.w - length(d), 0.0, 1.0);
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 shafts = texture2D(_ColorBuffer, uv) * _SunColor;
  gl_FragColor = vec4(c.rgb + shafts.rgb, c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
