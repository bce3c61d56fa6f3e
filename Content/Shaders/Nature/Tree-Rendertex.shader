// A tree mesh drawn into the imposter atlas for its billboards.
Shader "Hidden/Nature/Tree Rendertex" {
Properties {
  _Color ("Colour", Color) = (1,1,1,1)
  _HalfOverCutoff ("Half over cutoff", Float) = 1
}
SubShader { Tags { "Queue"="Geometry" "RenderType"="TreeOpaque" }
Pass { Tags { "LightMode"="ForwardBase" }
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TerrainTreeLightDirections0;
uniform vec4 _TerrainTreeLightColors0;
uniform vec4 _Color;
varying vec3 colour;
void main()
{
  // The tree as the imposter camera sees it, unbent, in a light that does not depend on where it stands.
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize(_glesNormal);
  vec3 toLight = normalize(vec3(0.3, 0.8, -0.5));
  colour = _Color.rgb * (0.85 + 0.55 * max(0.0, dot(n, toLight)));
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 colour;
void main()
{
  gl_FragColor = vec4(colour, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TerrainTreeLightDirections0;
uniform vec4 _TerrainTreeLightColors0;
uniform vec4 _Color;
varying vec3 colour;
void main()
{
  // The tree as the imposter camera sees it, unbent, in a light that does not depend on where it stands.
  gl_Position = glstate_matrix_mvp * _glesVertex;
  vec3 n = normalize(_glesNormal);
  vec3 toLight = normalize(vec3(0.3, 0.8, -0.5));
  colour = _Color.rgb * (0.85 + 0.55 * max(0.0, dot(n, toLight)));
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 colour;
void main()
{
  gl_FragColor = vec4(colour, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Fallback Off
}
