Shader "Grum/Sky" {
Properties { _Color ("Overhead", Color) = (1,1,1,1) _HorizonColor ("Horizon", Color) = (1,1,1,1)
             _SkylineColor ("Far layer", Color) = (1,1,1,1) }
// The sky and its far layer in one mesh, so a zone's sky material colours both: a gradient up the mesh's v from the
// horizon's colour to the overhead one, and the far layer's colour where u is past 1.5 (its vertices carry 2). Unlit,
// unfogged and not bent. Drawn after the opaque world on the far plane (a point past it stays there, so a camera whose
// far plane stands before the sky still clips it), it fills only the pixels the world left: the same picture as the
// sky drawn first and covered, without shading the covered part.
SubShader { Tags { "Queue"="Geometry+50" "RenderType"="Background" } Pass {
  ZWrite Off Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _Color;
uniform vec4 _HorizonColor;
uniform vec4 _SkylineColor;
varying vec4 colour;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  gl_Position.z = max(gl_Position.z, gl_Position.w);
  vec4 sky = mix(_HorizonColor, _Color, clamp(_glesMultiTexCoord0.y, 0.0, 1.0));
  colour = mix(sky, _SkylineColor, step(1.5, _glesMultiTexCoord0.x));
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _Color;
uniform vec4 _HorizonColor;
uniform vec4 _SkylineColor;
varying vec4 colour;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  gl_Position.z = max(gl_Position.z, gl_Position.w);
  vec4 sky = mix(_HorizonColor, _Color, clamp(_glesMultiTexCoord0.y, 0.0, 1.0));
  colour = mix(sky, _SkylineColor, step(1.5, _glesMultiTexCoord0.x));
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec4 colour;
void main() { gl_FragColor = colour; }
#endif
"
    Matrix 0 [glstate_matrix_mvp] } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
