// Far terrain trees: camera-facing quads showing each prototype's picture from the imposter atlas, faded out
// toward the tree distance.
Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
  _MainTex ("Atlas (RGBA)", 2D) = "white" {}
}
SubShader { Tags { "Queue"="Geometry+100" "IgnoreProjector"="True" "RenderType"="TreeBillboard" }
Pass { Tags { "LightMode"="ForwardBase" }
  Cull Off
  Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TreeBillboardCameraRight;
uniform vec4 _TreeBillboardCameraUp;
uniform vec4 _TreeBillboardCameraFront;
uniform vec4 _TreeBillboardCameraPos;
uniform vec4 _TreeBillboardDistances;
varying vec2 uv;
varying vec4 colour;
void main()
{
  // All four corners stand at the tree's foot: the second texture coordinates spread them across the atlas
  // camera's right and up, the first give the picture's column and (by their sign) its bottom or top.
  vec4 v = _glesVertex;
  vec3 up = normalize(mix(vec3(0.0, 1.0, 0.0), _TreeBillboardCameraUp.xyz, _TreeBillboardCameraUp.w));
  v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + up * _glesMultiTexCoord1.y;
  gl_Position = glstate_matrix_mvp * v;
  uv = vec2(_glesMultiTexCoord0.x, step(0.0, _glesMultiTexCoord0.y));
  vec2 toCamera = _glesVertex.xz - _TreeBillboardCameraPos.xz;
  float fade = clamp((_TreeBillboardDistances.x - dot(toCamera, toCamera)) / max(_TreeBillboardDistances.x * 0.1, 0.0001), 0.0, 1.0);
  colour = vec4(_glesColor.rgb, fade);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying vec4 colour;
void main()
{
  vec4 texel = texture2D(_MainTex, uv);
  // The atlas is cleared to alpha 0 around the pictures.
  if (texel.a * colour.a < 0.5)
    discard;
  gl_FragColor = vec4(texel.rgb * colour.rgb, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0 Bind "texcoord1" TexCoord1
    "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TreeBillboardCameraRight;
uniform vec4 _TreeBillboardCameraUp;
uniform vec4 _TreeBillboardCameraFront;
uniform vec4 _TreeBillboardCameraPos;
uniform vec4 _TreeBillboardDistances;
varying vec2 uv;
varying vec4 colour;
void main()
{
  // All four corners stand at the tree's foot: the second texture coordinates spread them across the atlas
  // camera's right and up, the first give the picture's column and (by their sign) its bottom or top.
  vec4 v = _glesVertex;
  vec3 up = normalize(mix(vec3(0.0, 1.0, 0.0), _TreeBillboardCameraUp.xyz, _TreeBillboardCameraUp.w));
  v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + up * _glesMultiTexCoord1.y;
  gl_Position = glstate_matrix_mvp * v;
  uv = vec2(_glesMultiTexCoord0.x, step(0.0, _glesMultiTexCoord0.y));
  vec2 toCamera = _glesVertex.xz - _TreeBillboardCameraPos.xz;
  float fade = clamp((_TreeBillboardDistances.x - dot(toCamera, toCamera)) / max(_TreeBillboardDistances.x * 0.1, 0.0001), 0.0, 1.0);
  colour = vec4(_glesColor.rgb, fade);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
varying vec2 uv;
varying vec4 colour;
void main()
{
  vec4 texel = texture2D(_MainTex, uv);
  // The atlas is cleared to alpha 0 around the pictures.
  if (texel.a * colour.a < 0.5)
    discard;
  gl_FragColor = vec4(texel.rgb * colour.rgb, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
}
}
Fallback Off
}
