Shader "Hidden/ScreenOverlayBlend" {
// "_Overlay" (its coordinates turned by "_UV_Transform") over the frame at "_Intensity": 0 added, 1 screened,
// 2 multiplied, 3 overlaid, 4 blended by its alpha.
Properties { _MainTex ("Base", 2D) = "white" {} _Overlay ("Overlay", 2D) = "grey" {} }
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(c.rgb + o.rgb * _Intensity, c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(c.rgb + o.rgb * _Intensity, c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - c.rgb) * (vec3(1.0) - o.rgb * _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - c.rgb) * (vec3(1.0) - o.rgb * _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(c.rgb * mix(vec3(1.0), o.rgb, _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(c.rgb * mix(vec3(1.0), o.rgb, _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(mix(c.rgb, mix(2.0 * c.rgb * o.rgb, vec3(1.0) - 2.0 * (vec3(1.0) - c.rgb) * (vec3(1.0) - o.rgb), step(vec3(0.5), c.rgb)), _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(mix(c.rgb, mix(2.0 * c.rgb * o.rgb, vec3(1.0) - 2.0 * (vec3(1.0) - c.rgb) * (vec3(1.0) - o.rgb), step(vec3(0.5), c.rgb)), _Intensity), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(mix(c.rgb, o.rgb, clamp(o.a * _Intensity, 0.0, 1.0)), c.a);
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
uniform sampler2D _Overlay;
uniform vec4 _UV_Transform;
uniform float _Intensity;
varying vec2 uv;
vec4 overlayAt()
{
  return texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
}
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  vec4 o = overlayAt();
  gl_FragColor = vec4(mix(c.rgb, o.rgb, clamp(o.a * _Intensity, 0.0, 1.0)), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
