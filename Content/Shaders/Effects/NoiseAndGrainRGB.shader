Shader "Hidden/NoiseAndGrainRGB" {
// Grey grain and scratches over the frame: the grain tiled by "_GrainOffsetScale" (offset in xy, repeats in zw)
// at strength "_Intensity".x, the scratches likewise by "_ScratchOffsetScale" at "_Intensity".y.
Properties { _MainTex ("Base", 2D) = "white" {} _GrainTex ("Grain", 2D) = "grey" {} _ScratchTex ("Scratch", 2D) = "grey" {} }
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
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform vec4 _GrainOffsetScale;
uniform vec4 _ScratchOffsetScale;
uniform vec4 _Intensity;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float grain = texture2D(_GrainTex, uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy).r - 0.5;
  float scratch = texture2D(_ScratchTex, uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).r - 0.5;
  gl_FragColor = vec4(c.rgb + vec3(grain * _Intensity.x * 2.0 + scratch * _Intensity.y * 2.0), c.a);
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
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform vec4 _GrainOffsetScale;
uniform vec4 _ScratchOffsetScale;
uniform vec4 _Intensity;
varying vec2 uv;
void main()
{
  vec4 c = texture2D(_MainTex, uv);
  float grain = texture2D(_GrainTex, uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy).r - 0.5;
  float scratch = texture2D(_ScratchTex, uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).r - 0.5;
  gl_FragColor = vec4(c.rgb + vec3(grain * _Intensity.x * 2.0 + scratch * _Intensity.y * 2.0), c.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
