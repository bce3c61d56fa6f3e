Shader "Hidden/ConvertDepth" {
// The scene's linear depth (0 at the camera, 1 at the far plane) from the depth texture, in every channel.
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
varying vec2 uv;
void main()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  gl_FragColor = vec4(clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0));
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
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
varying vec2 uv;
void main()
{
  float depth = texture2D(_CameraDepthTexture, uv).r;
  gl_FragColor = vec4(clamp(1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y), 0.0, 1.0));
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
