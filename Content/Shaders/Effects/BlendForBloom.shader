Shader "Hidden/BlendForBloom" {
// The blooms' downsampling, masking and blending. 0 screens the bloom ("_MainTex" at "_Intensity") over the
// frame ("_ColorBuffer"), 1 adds it; 2 and 6 halve with four taps; 3 multiplies by the mask "_ColorBuffer", 7 masks
// the target in place; 9 adds the source at "_Intensity" onto the target, 10 adds a blur step onto it; 4, 5 and 8
// copy.
Properties { _MainTex ("Bloom", 2D) = "black" {} _ColorBuffer ("Frame", 2D) = "white" {} }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main()
{
  vec4 frame = texture2D(_ColorBuffer, uv);
  vec4 bloom = clamp(texture2D(_MainTex, uv) * _Intensity, 0.0, 1.0);
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - frame.rgb) * (vec3(1.0) - bloom.rgb), frame.a);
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main()
{
  vec4 frame = texture2D(_ColorBuffer, uv);
  vec4 bloom = clamp(texture2D(_MainTex, uv) * _Intensity, 0.0, 1.0);
  gl_FragColor = vec4(vec3(1.0) - (vec3(1.0) - frame.rgb) * (vec3(1.0) - bloom.rgb), frame.a);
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main()
{
  vec4 frame = texture2D(_ColorBuffer, uv);
  gl_FragColor = vec4(frame.rgb + texture2D(_MainTex, uv).rgb * _Intensity, frame.a);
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main()
{
  vec4 frame = texture2D(_ColorBuffer, uv);
  gl_FragColor = vec4(frame.rgb + texture2D(_MainTex, uv).rgb * _Intensity, frame.a);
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = fourTaps(); }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = fourTaps(); }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_MainTex, uv) * texture2D(_ColorBuffer, uv); }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_MainTex, uv) * texture2D(_ColorBuffer, uv); }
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
varying vec2 uv;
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
varying vec2 uv;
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
varying vec2 uv;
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
varying vec2 uv;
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
uniform sampler2D _ColorBuffer;
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = fourTaps(); }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = fourTaps(); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend DstColor Zero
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_ColorBuffer, uv); }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_ColorBuffer, uv); }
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
varying vec2 uv;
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
varying vec2 uv;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend One One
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Intensity; }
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Intensity; }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off Fog { Mode Off }
    Blend One One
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
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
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
uniform sampler2D _ColorBuffer;
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
varying vec2 uv;
vec4 fourTaps()
{
  vec2 d = _MainTex_TexelSize.xy * 0.5;
  return (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d) +
          texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y))) * 0.25;
}
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
