Shader "Hidden/GlowDownsample" {
// The glow's quarter-size copy: the mean of four taps around each texel, its brightest part (above 0.88 of
// full brightness) tinted by "_Color", and a fraction ("_Color".a) of the whole added.
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,0) }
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
varying vec2 uv;
void main()
{
  vec2 d = _MainTex_TexelSize.xy;
  vec4 c = texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d);
  c += texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y));
  c *= 0.25;
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  vec3 bright = c.rgb * max(lum - 0.88, 0.0) * 8.0;
  gl_FragColor = vec4(bright * _Color.rgb + c.rgb * _Color.a, 1.0);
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
varying vec2 uv;
void main()
{
  vec2 d = _MainTex_TexelSize.xy;
  vec4 c = texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d);
  c += texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y));
  c *= 0.25;
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  vec3 bright = c.rgb * max(lum - 0.88, 0.0) * 8.0;
  gl_FragColor = vec4(bright * _Color.rgb + c.rgb * _Color.a, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
