Shader "Grum/Lit Vertex Colour" {
Properties { _Color ("Tint", Color) = (1,1,1,1) }
// Surfaces whose colour is in their vertices (the track boards until they have art): the main directional
// light and the ambient light, unshadowed.
SubShader { Tags { "RenderType"="Opaque" }
Pass { Tags { "LightMode"="ForwardBase" }
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
varying vec3 colour;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  colour = _glesColor.rgb * (ambient + direct);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
varying vec3 colour;
void main() { gl_FragColor = vec4(colour * _Color.rgb, 1.0); }
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
varying vec3 colour;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  colour = _glesColor.rgb * (ambient + direct);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
varying vec3 colour;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  gl_FragColor = vec4(colour * _Color.rgb, 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
varying vec3 colour;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  colour = _glesColor.rgb * (ambient + direct);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
varying vec3 colour;
void main() { gl_FragColor = vec4(colour * _Color.rgb, 1.0); }
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "color" Color
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
varying vec3 colour;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_projection;
uniform float _BW_X_Bend_Size_GLOBAL;
uniform float _BW_Y_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Size_GLOBAL;
uniform float _BW_Z_Bend_Bias_GLOBAL;
uniform float _BW_Camera_Bend_Offset_GLOBAL;
varying float bwFog;
uniform float _BW_Fog_Density_GLOBAL;
uniform float _BW_Fog_Start_GLOBAL;
uniform float _BW_Fog_End_GLOBAL;
// The bent world: past the flat zones, camera-space points move by 0.001 x size x distance squared.
vec4 BentWorldOffset(vec4 vertex)
{
  vec3 v = (glstate_matrix_modelview0 * vertex).xyz;
  float dz = abs(v.z) - min(_BW_Camera_Bend_Offset_GLOBAL, abs(v.z));
  float dx = abs(v.x) - min(_BW_Z_Bend_Bias_GLOBAL, abs(v.x));
  float far = dz * dz * 0.001;
  return vec4(far * _BW_Y_Bend_Size_GLOBAL, far * _BW_X_Bend_Size_GLOBAL + dx * dx * 0.001 * _BW_Z_Bend_Size_GLOBAL,
              0.0, 0.0);
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
  vec4 n1 = vec4(n, 1.0);
  vec3 ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  vec3 direct = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
  colour = _glesColor.rgb * (ambient + direct);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
varying vec3 colour;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  gl_FragColor = vec4(colour * _Color.rgb, 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
