// Tree meshes on a terrain: one colour per submesh, scaled, bent by the wind and squashed into their billboard
// by the values the terrain gives each tree, lit by the terrain's tree lights and the ambient light.
Shader "Nature/Tree" {
Properties {
  _Color ("Colour", Color) = (1,1,1,1)
  _Scale ("Scale", Vector) = (1,1,1,1)
  _SquashAmount ("Squash", Float) = 1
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
uniform mat4 _Object2World;
uniform mat4 _TerrainEngineBendTree;
uniform vec4 _Scale;
uniform vec4 _SquashPlaneNormal;
uniform float _SquashAmount;
uniform vec4 _TerrainTreeLightDirections0;
uniform vec4 _TerrainTreeLightColors0;
uniform vec4 _TerrainTreeLightDirections1;
uniform vec4 _TerrainTreeLightColors1;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _Color;
varying vec3 colour;
void main()
{
  // Scaled by the tree's width and height, bent by the wind above the foot, then squashed toward the plane that
  // faces the camera as the tree fades into its billboard.
  vec4 v = vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
  vec3 bent = (_TerrainEngineBendTree * vec4(v.xyz, 0.0)).xyz;
  v.xyz = mix(v.xyz, bent, clamp(v.y * 0.25, 0.0, 1.0));
  float side = dot(_SquashPlaneNormal.xyz, v.xyz) + _SquashPlaneNormal.w;
  v.xyz -= _SquashPlaneNormal.xyz * side * (1.0 - _SquashAmount);
  gl_Position = glstate_matrix_mvp * v;
  vec3 n = normalize((_TerrainEngineBendTree * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 light = ambient + _TerrainTreeLightColors0.rgb * max(0.0, dot(n, _TerrainTreeLightDirections0.xyz))
             + _TerrainTreeLightColors1.rgb * max(0.0, dot(n, _TerrainTreeLightDirections1.xyz));
  colour = _Color.rgb * light;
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
uniform mat4 _Object2World;
uniform mat4 _TerrainEngineBendTree;
uniform vec4 _Scale;
uniform vec4 _SquashPlaneNormal;
uniform float _SquashAmount;
uniform vec4 _TerrainTreeLightDirections0;
uniform vec4 _TerrainTreeLightColors0;
uniform vec4 _TerrainTreeLightDirections1;
uniform vec4 _TerrainTreeLightColors1;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _Color;
varying vec3 colour;
void main()
{
  // Scaled by the tree's width and height, bent by the wind above the foot, then squashed toward the plane that
  // faces the camera as the tree fades into its billboard.
  vec4 v = vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
  vec3 bent = (_TerrainEngineBendTree * vec4(v.xyz, 0.0)).xyz;
  v.xyz = mix(v.xyz, bent, clamp(v.y * 0.25, 0.0, 1.0));
  float side = dot(_SquashPlaneNormal.xyz, v.xyz) + _SquashPlaneNormal.w;
  v.xyz -= _SquashPlaneNormal.xyz * side * (1.0 - _SquashAmount);
  gl_Position = glstate_matrix_mvp * v;
  vec3 n = normalize((_TerrainEngineBendTree * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 light = ambient + _TerrainTreeLightColors0.rgb * max(0.0, dot(n, _TerrainTreeLightDirections0.xyz))
             + _TerrainTreeLightColors1.rgb * max(0.0, dot(n, _TerrainTreeLightDirections1.xyz));
  colour = _Color.rgb * light;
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
Dependency "BillboardShader" = "Hidden/Nature/Tree Rendertex"
Fallback Off
}
