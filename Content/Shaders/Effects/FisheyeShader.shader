Shader "Hidden/FisheyeShader" {
// Bends the frame like a fisheye lens: each texel is read from further out the further it is from the centre,
// by "intensity".xy across and up.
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
uniform vec4 intensity;
varying vec2 uv;
void main()
{
  vec2 coords = (uv - vec2(0.5)) * 2.0;
  vec2 offset = vec2((1.0 - coords.y * coords.y) * intensity.y * coords.x,
                     (1.0 - coords.x * coords.x) * intensity.x * coords.y);
  gl_FragColor = texture2D(_MainTex, uv - offset);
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
uniform vec4 intensity;
varying vec2 uv;
void main()
{
  vec2 coords = (uv - vec2(0.5)) * 2.0;
  vec2 offset = vec2((1.0 - coords.y * coords.y) * intensity.y * coords.x,
                     (1.0 - coords.x * coords.x) * intensity.x * coords.y);
  gl_FragColor = texture2D(_MainTex, uv - offset);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
