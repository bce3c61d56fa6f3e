Shader "Hidden/ColorCorrection3DLut" {
// Each pixel's colour looked up in the volume "_ClutTex" at colour x "_Scale" + "_Offset" (the centres of the first
// and last texels): 0 in gamma colour space, 1 in linear (the lookup done on gamma-encoded colour).
Properties { _MainTex ("Base", 2D) = "white" {} }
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
#ifdef GL_OES_texture_3D
#extension GL_OES_texture_3D : enable
#endif
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Scale;
uniform float _Offset;
varying vec2 uv;
#ifdef GL_OES_texture_3D
uniform lowp sampler3D _ClutTex;
#endif
void main()
{
  vec4 c = texture2D(_MainTex, uv);
#ifdef GL_OES_texture_3D
  
  vec3 looked = texture3D(_ClutTex, c.rgb * _Scale + vec3(_Offset)).rgb;
  
  gl_FragColor = vec4(looked, c.a);
#else
  // Without volume textures the effect copies the frame and never draws this pass.
  gl_FragColor = c;
#endif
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
#ifdef GL_OES_texture_3D
#extension GL_OES_texture_3D : enable
#endif
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Scale;
uniform float _Offset;
varying vec2 uv;
#ifdef GL_OES_texture_3D
uniform lowp sampler3D _ClutTex;
#endif
void main()
{
  vec4 c = texture2D(_MainTex, uv);
#ifdef GL_OES_texture_3D
  
  vec3 looked = texture3D(_ClutTex, c.rgb * _Scale + vec3(_Offset)).rgb;
  
  gl_FragColor = vec4(looked, c.a);
#else
  // Without volume textures the effect copies the frame and never draws this pass.
  gl_FragColor = c;
#endif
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
#ifdef GL_OES_texture_3D
#extension GL_OES_texture_3D : enable
#endif
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Scale;
uniform float _Offset;
varying vec2 uv;
#ifdef GL_OES_texture_3D
uniform lowp sampler3D _ClutTex;
#endif
void main()
{
  vec4 c = texture2D(_MainTex, uv);
#ifdef GL_OES_texture_3D
  c.rgb = sqrt(c.rgb);
  vec3 looked = texture3D(_ClutTex, c.rgb * _Scale + vec3(_Offset)).rgb;
  looked = looked * looked;
  gl_FragColor = vec4(looked, c.a);
#else
  // Without volume textures the effect copies the frame and never draws this pass.
  gl_FragColor = c;
#endif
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
#ifdef GL_OES_texture_3D
#extension GL_OES_texture_3D : enable
#endif
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Scale;
uniform float _Offset;
varying vec2 uv;
#ifdef GL_OES_texture_3D
uniform lowp sampler3D _ClutTex;
#endif
void main()
{
  vec4 c = texture2D(_MainTex, uv);
#ifdef GL_OES_texture_3D
  c.rgb = sqrt(c.rgb);
  vec3 looked = texture3D(_ClutTex, c.rgb * _Scale + vec3(_Offset)).rgb;
  looked = looked * looked;
  gl_FragColor = vec4(looked, c.a);
#else
  // Without volume textures the effect copies the frame and never draws this pass.
  gl_FragColor = c;
#endif
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
