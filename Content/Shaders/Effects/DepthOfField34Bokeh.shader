Shader "Hidden/DepthOfField34Bokeh" {
// Bokeh sprites: one collapsed quad per texel of the bright spots ("_Source"), opened to "_ArScale" times its
// strength and drawn with the sprite image ("_MainTex") in its colour at "_Intensity", added up.
// The sprites are placed in clip space without the projection, so they take its vertical flip from
// _ProjectionParams.x where the device draws textures with the projection inverted.
Properties { _MainTex ("Sprite", 2D) = "white" {} }
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend One One
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform sampler2D _Source;
uniform vec4 _ArScale;
uniform vec4 _ProjectionParams;
varying vec2 uv;
varying vec4 tint;
void main()
{
  // Each collapsed quad opens into a sprite as large as its texel's spot is strong; weak spots stay points.
  vec4 spot = texture2DLod(_Source, _glesMultiTexCoord1.xy, 0.0);
  float size = spot.a > 0.05 ? spot.a : 0.0;
  vec2 corner = (_glesMultiTexCoord0.xy - 0.5) * 2.0 * size;
  gl_Position = vec4(_glesVertex.xy + corner * _ArScale.xy, 0.0, 1.0);
  gl_Position.y *= _ProjectionParams.x;
  uv = _glesMultiTexCoord0.xy;
  tint = vec4(spot.rgb / max(spot.a, 0.05), 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Intensity;
varying vec2 uv;
varying vec4 tint;
void main() { gl_FragColor = texture2D(_MainTex, uv) * tint * _Intensity; }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform sampler2D _Source;
uniform vec4 _ArScale;
uniform vec4 _ProjectionParams;
varying vec2 uv;
varying vec4 tint;
void main()
{
  // Each collapsed quad opens into a sprite as large as its texel's spot is strong; weak spots stay points.
  vec4 spot = texture2DLod(_Source, _glesMultiTexCoord1.xy, 0.0);
  float size = spot.a > 0.05 ? spot.a : 0.0;
  vec2 corner = (_glesMultiTexCoord0.xy - 0.5) * 2.0 * size;
  gl_Position = vec4(_glesVertex.xy + corner * _ArScale.xy, 0.0, 1.0);
  gl_Position.y *= _ProjectionParams.x;
  uv = _glesMultiTexCoord0.xy;
  tint = vec4(spot.rgb / max(spot.a, 0.05), 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Intensity;
varying vec2 uv;
varying vec4 tint;
void main() { gl_FragColor = texture2D(_MainTex, uv) * tint * _Intensity; }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
