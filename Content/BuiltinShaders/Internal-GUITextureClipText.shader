// GUI text: the vertex colour (which carries the text colour and its rich-text spans) with the font texture's alpha, masked by the GUI clip texture through its matrix, which reads GUI-space points: text meshes are placed by the world matrix, so their vertices go through it first. _Color is the text material's and multiplies the result, so a style leaves it white when the colour is in the vertices.
Shader "Hidden/Internal-GUITextureClipText" {
Properties { _MainTex ("Font Texture", 2D) = "white" {} _Color ("Text Color", Color) = (1,1,1,1) }
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Overlay" }
  Pass {
    ZTest Always ZWrite Off Cull Off Lighting Off Fog { Mode Off }
    Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _GUIClipTextureMatrix;
uniform mat4 _Object2World;
varying vec2 clipUV;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor; clipUV = (_GUIClipTextureMatrix * (_Object2World * _glesVertex)).xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _GUIClipTexture;
varying vec2 clipUV;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = vec4(tint.rgb * _Color.rgb, tint.a * _Color.a * texture2D(_MainTex, uv).a * texture2D(_GUIClipTexture, clipUV).a); }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _GUIClipTextureMatrix;
uniform mat4 _Object2World;
varying vec2 clipUV;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; tint = _glesColor; clipUV = (_GUIClipTextureMatrix * (_Object2World * _glesVertex)).xy; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _GUIClipTexture;
varying vec2 clipUV;
varying vec2 uv;
varying lowp vec4 tint;
void main() { gl_FragColor = vec4(tint.rgb * _Color.rgb, tint.a * _Color.a * texture2D(_MainTex, uv).a * texture2D(_GUIClipTexture, clipUV).a); }
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
