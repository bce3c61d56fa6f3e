Shader "Hidden/ContrastStretchAdaptation" {
// Moves the adapted range (the blit source) toward the frame's ("_CurTex") by "_AdaptParams".x; the lowest
// brightness stays at most "_AdaptParams".y and the highest at least "_AdaptParams".z.
Properties { _MainTex ("Adapted", 2D) = "white" {} _CurTex ("Current", 2D) = "white" {} }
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
uniform sampler2D _CurTex;
uniform vec4 _AdaptParams;
varying vec2 uv;
void main()
{
  vec4 adapted = mix(texture2D(_MainTex, vec2(0.5)), texture2D(_CurTex, vec2(0.5)), _AdaptParams.x);
  gl_FragColor = vec4(min(adapted.r, _AdaptParams.y), max(adapted.g, _AdaptParams.z), adapted.b, 1.0);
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
uniform sampler2D _CurTex;
uniform vec4 _AdaptParams;
varying vec2 uv;
void main()
{
  vec4 adapted = mix(texture2D(_MainTex, vec2(0.5)), texture2D(_CurTex, vec2(0.5)), _AdaptParams.x);
  gl_FragColor = vec4(min(adapted.r, _AdaptParams.y), max(adapted.g, _AdaptParams.z), adapted.b, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
