Shader "Grum/VertexLit" {
Properties { _Color ("Tint", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {} }
// For cameras on the vertex-lit path: the first four of the object's vertex lights, per vertex, and the ambient
// light, modulating the texture.
SubShader { Tags { "RenderType"="Opaque" } Pass { Tags { "LightMode"="Vertex" }
  Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 glstate_lightmodel_ambient;
uniform vec4 orrin_LightColor0;
uniform vec4 orrin_LightColor1;
uniform vec4 orrin_LightColor2;
uniform vec4 orrin_LightColor3;
uniform vec4 orrin_LightPosition0;
uniform vec4 orrin_LightPosition1;
uniform vec4 orrin_LightPosition2;
uniform vec4 orrin_LightPosition3;
uniform vec4 orrin_LightAtten0;
uniform vec4 orrin_LightAtten1;
uniform vec4 orrin_LightAtten2;
uniform vec4 orrin_LightAtten3;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
vec3 VertexLight(vec4 position, vec4 colour, vec4 atten, vec3 eyePosition, vec3 eyeNormal)
{
  vec3 toLight = position.xyz - eyePosition * position.w;
  float distSqr = max(dot(toLight, toLight), 1e-6);
  float fade = position.w == 0.0 ? 1.0 : 1.0 / (1.0 + atten.z * distSqr);
  return colour.rgb * (fade * max(0.0, dot(eyeNormal, toLight * inversesqrt(distSqr))));
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 p = (glstate_matrix_modelview0 * _glesVertex).xyz;
  vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  light = glstate_lightmodel_ambient.rgb * 2.0 + VertexLight(orrin_LightPosition0, orrin_LightColor0, orrin_LightAtten0, p, n) +
          VertexLight(orrin_LightPosition1, orrin_LightColor1, orrin_LightAtten1, p, n) +
          VertexLight(orrin_LightPosition2, orrin_LightColor2, orrin_LightAtten2, p, n) +
          VertexLight(orrin_LightPosition3, orrin_LightColor3, orrin_LightAtten3, p, n);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0); }
#endif
" }
    SubProgram "gles " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 glstate_lightmodel_ambient;
uniform vec4 orrin_LightColor0;
uniform vec4 orrin_LightColor1;
uniform vec4 orrin_LightColor2;
uniform vec4 orrin_LightColor3;
uniform vec4 orrin_LightPosition0;
uniform vec4 orrin_LightPosition1;
uniform vec4 orrin_LightPosition2;
uniform vec4 orrin_LightPosition3;
uniform vec4 orrin_LightAtten0;
uniform vec4 orrin_LightAtten1;
uniform vec4 orrin_LightAtten2;
uniform vec4 orrin_LightAtten3;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
vec3 VertexLight(vec4 position, vec4 colour, vec4 atten, vec3 eyePosition, vec3 eyeNormal)
{
  vec3 toLight = position.xyz - eyePosition * position.w;
  float distSqr = max(dot(toLight, toLight), 1e-6);
  float fade = position.w == 0.0 ? 1.0 : 1.0 / (1.0 + atten.z * distSqr);
  return colour.rgb * (fade * max(0.0, dot(eyeNormal, toLight * inversesqrt(distSqr))));
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 p = (glstate_matrix_modelview0 * _glesVertex).xyz;
  vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  light = glstate_lightmodel_ambient.rgb * 2.0 + VertexLight(orrin_LightPosition0, orrin_LightColor0, orrin_LightAtten0, p, n) +
          VertexLight(orrin_LightPosition1, orrin_LightColor1, orrin_LightAtten1, p, n) +
          VertexLight(orrin_LightPosition2, orrin_LightColor2, orrin_LightAtten2, p, n) +
          VertexLight(orrin_LightPosition3, orrin_LightColor3, orrin_LightAtten3, p, n);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 glstate_lightmodel_ambient;
uniform vec4 orrin_LightColor0;
uniform vec4 orrin_LightColor1;
uniform vec4 orrin_LightColor2;
uniform vec4 orrin_LightColor3;
uniform vec4 orrin_LightPosition0;
uniform vec4 orrin_LightPosition1;
uniform vec4 orrin_LightPosition2;
uniform vec4 orrin_LightPosition3;
uniform vec4 orrin_LightAtten0;
uniform vec4 orrin_LightAtten1;
uniform vec4 orrin_LightAtten2;
uniform vec4 orrin_LightAtten3;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
vec3 VertexLight(vec4 position, vec4 colour, vec4 atten, vec3 eyePosition, vec3 eyeNormal)
{
  vec3 toLight = position.xyz - eyePosition * position.w;
  float distSqr = max(dot(toLight, toLight), 1e-6);
  float fade = position.w == 0.0 ? 1.0 : 1.0 / (1.0 + atten.z * distSqr);
  return colour.rgb * (fade * max(0.0, dot(eyeNormal, toLight * inversesqrt(distSqr))));
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  vec3 p = (glstate_matrix_modelview0 * _glesVertex).xyz;
  vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  light = glstate_lightmodel_ambient.rgb * 2.0 + VertexLight(orrin_LightPosition0, orrin_LightColor0, orrin_LightAtten0, p, n) +
          VertexLight(orrin_LightPosition1, orrin_LightColor1, orrin_LightAtten1, p, n) +
          VertexLight(orrin_LightPosition2, orrin_LightColor2, orrin_LightAtten2, p, n) +
          VertexLight(orrin_LightPosition3, orrin_LightColor3, orrin_LightAtten3, p, n);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0); }
#endif
" }
    SubProgram "gles3 " { Keywords { "BW_GLOBAL_FOG_ON" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 glstate_lightmodel_ambient;
uniform vec4 orrin_LightColor0;
uniform vec4 orrin_LightColor1;
uniform vec4 orrin_LightColor2;
uniform vec4 orrin_LightColor3;
uniform vec4 orrin_LightPosition0;
uniform vec4 orrin_LightPosition1;
uniform vec4 orrin_LightPosition2;
uniform vec4 orrin_LightPosition3;
uniform vec4 orrin_LightAtten0;
uniform vec4 orrin_LightAtten1;
uniform vec4 orrin_LightAtten2;
uniform vec4 orrin_LightAtten3;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
vec3 VertexLight(vec4 position, vec4 colour, vec4 atten, vec3 eyePosition, vec3 eyeNormal)
{
  vec3 toLight = position.xyz - eyePosition * position.w;
  float distSqr = max(dot(toLight, toLight), 1e-6);
  float fade = position.w == 0.0 ? 1.0 : 1.0 / (1.0 + atten.z * distSqr);
  return colour.rgb * (fade * max(0.0, dot(eyeNormal, toLight * inversesqrt(distSqr))));
}
void main()
{
  gl_Position = glstate_matrix_mvp * _glesVertex + glstate_matrix_projection * BentWorldOffset(_glesVertex);
  float bwDistance = length((glstate_matrix_modelview0 * _glesVertex).xyz);
  bwFog = clamp((bwDistance - _BW_Fog_Start_GLOBAL) / max(_BW_Fog_End_GLOBAL - _BW_Fog_Start_GLOBAL, 0.0001), 0.0, 1.0) * _BW_Fog_Density_GLOBAL;
  vec3 p = (glstate_matrix_modelview0 * _glesVertex).xyz;
  vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  light = glstate_lightmodel_ambient.rgb * 2.0 + VertexLight(orrin_LightPosition0, orrin_LightColor0, orrin_LightAtten0, p, n) +
          VertexLight(orrin_LightPosition1, orrin_LightColor1, orrin_LightAtten1, p, n) +
          VertexLight(orrin_LightPosition2, orrin_LightColor2, orrin_LightAtten2, p, n) +
          VertexLight(orrin_LightPosition3, orrin_LightColor3, orrin_LightAtten3, p, n);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 light;
varying float bwFog;
uniform vec4 _BW_Fog_Color_GLOBAL;
void main()
{
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * light, 1.0);
  gl_FragColor.rgb = mix(gl_FragColor.rgb, _BW_Fog_Color_GLOBAL.rgb, bwFog);
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
}
