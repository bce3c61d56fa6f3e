Shader "Hidden/TwirlEffect" {
// Turns the image about "_CenterRadius".xy by "_Angle", fully at the centre and not at all from the radius
// ("_CenterRadius".zw) out.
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
precision mediump float;
uniform sampler2D _MainTex;
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
uniform float _Angle;
varying vec2 uv;
void main()
{
  vec2 offset = uv - _CenterRadius.xy;
  vec2 scaled = offset / _CenterRadius.zw;
  float amount = 1.0 - min(1.0, length(scaled));
  float turn = _Angle * amount;
  vec2 turned = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * offset;
  gl_FragColor = texture2D(_MainTex, _CenterRadius.xy + mix(offset, turned, step(0.0001, amount)));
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
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
uniform float _Angle;
varying vec2 uv;
void main()
{
  vec2 offset = uv - _CenterRadius.xy;
  vec2 scaled = offset / _CenterRadius.zw;
  float amount = 1.0 - min(1.0, length(scaled));
  float turn = _Angle * amount;
  vec2 turned = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * offset;
  gl_FragColor = texture2D(_MainTex, _CenterRadius.xy + mix(offset, turned, step(0.0001, amount)));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
