Shader "Grum/Lit PrePass" {
Properties { _Color ("Tint", Color) = (1,1,1,1) _MainTex ("Texture", 2D) = "white" {} }
// Grum/Lit for cameras of the light pre-pass: the same forward pass, a shadow caster pass, and the pre-pass's
// normals and final passes.
SubShader { Tags { "RenderType"="Opaque" }
  Pass { Tags { "LightMode"="ForwardBase" }
  // The built-in primitives do not share one winding yet (the cube's faces turn the other way from the
  // capsule's); the depth test alone keeps the near faces.
  Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
  light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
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
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 light;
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
  light = ambient + _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz));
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
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass { Name "ShadowCaster" Tags { "LightMode"="ShadowCaster" }
  // Point lights draw into a cube of distances, the others into a depth map. The slope offset keeps lit faces
  // from shadowing themselves where the map is coarse.
  Cull Off Offset 1, 1
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orrin_LightShadowBias;
void main()
{
  vec4 p = glstate_matrix_mvp * _glesVertex;
  p.z += orrin_LightShadowBias.x;
  p.z = max(p.z, -p.w);
  gl_Position = p;
}
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orrin_LightShadowBias;
void main()
{
  vec4 p = glstate_matrix_mvp * _glesVertex;
  p.z += orrin_LightShadowBias.x;
  p.z = max(p.z, -p.w);
  gl_Position = p;
}
#endif
#ifdef FRAGMENT
precision mediump float;
void main() { gl_FragColor = vec4(1.0); }
#endif
" }
    SubProgram "gles " { Keywords { "SHADOWS_CUBE" } Bind "vertex" Vertex
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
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
  fromLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
void main()
{
  // A point light's cube holds the distance over the range in four 8-bit channels.
  vec4 encoded = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(length(fromLight) * _LightPositionRange.w, 0.999));
  gl_FragColor = encoded - encoded.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } Bind "vertex" Vertex
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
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
  fromLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPositionRange;
varying highp vec3 fromLight;
void main()
{
  // A point light's cube holds the distance over the range in four 8-bit channels.
  vec4 encoded = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(length(fromLight) * _LightPositionRange.w, 0.999));
  gl_FragColor = encoded - encoded.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass { Tags { "LightMode"="PrePassBase" }
  Cull Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
varying vec3 normal;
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
  normal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 normal;
void main() { gl_FragColor = vec4(normalize(normal) * 0.5 + 0.5, 0.0); }
#endif
" } SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
varying vec3 normal;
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
  normal = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
}
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 normal;
void main() { gl_FragColor = vec4(normalize(normal) * 0.5 + 0.5, 0.0); }
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass { Tags { "LightMode"="PrePassFinal" }
  Cull Off ZWrite Off
  Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec4 screen;
uniform vec4 _ProjectionParams;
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
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screen = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
  vec4 n1 = vec4(normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz), 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _LightBuffer;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec4 screen;
void main()
{
  // The light buffer holds exp2(-light) in low dynamic range.
  vec3 light = -log2(texture2D(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + light), 1.0);
}
#endif
" } SubProgram "gles3 " { Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 orrin_SHAr;
uniform vec4 orrin_SHAg;
uniform vec4 orrin_SHAb;
uniform vec4 _MainTex_ST;
varying vec2 uv;
varying vec3 ambient;
varying vec4 screen;
uniform vec4 _ProjectionParams;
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
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  screen = vec4(gl_Position.x, gl_Position.y * _ProjectionParams.x, gl_Position.zw);
  vec4 n1 = vec4(normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz), 1.0);
  ambient = vec3(dot(orrin_SHAr, n1), dot(orrin_SHAg, n1), dot(orrin_SHAb, n1));
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _LightBuffer;
uniform vec4 _Color;
varying vec2 uv;
varying vec3 ambient;
varying vec4 screen;
void main()
{
  // The light buffer holds exp2(-light) in low dynamic range.
  vec3 light = -log2(texture2D(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * _Color.rgb * (ambient + light), 1.0);
}
#endif
" } }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
