Shader "Hidden/Internal-PrePassLighting" {
Properties { _LightTexture0 ("", any) = "" {} _LightTextureB0 ("", 2D) = "" {} }
SubShader {
  // Pass 0: a low dynamic range light buffer holds exp2(-light), multiplied in from white.
  Pass {
  ZWrite Off Blend DstColor Zero Fog { Mode Off }
  // Shadowed lights: the directional light's collected screen-space shadows, a spot light's
  // depth map (compared by hand, or through a shadow sampler), a point light's distance cube.
  Program "vp" {
    SubProgram "gles " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  fragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  fragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = exp2(-vec4(light, 0.0));
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  // Pass 1: a high dynamic range light buffer adds the light up from black.
  Pass {
  ZWrite Off Blend One One Fog { Mode Off }
  // Shadowed lights: the directional light's collected screen-space shadows, a spot light's
  // depth map (compared by hand, or through a shadow sampler), a point light's distance cube.
  Program "vp" {
    SubProgram "gles " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  // The directional light's shadows, collected in screen space.
  float shadow = texture2D(_ShadowMapTexture, uv).r;
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform highp sampler2D _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return texture2D(_ShadowMapTexture, p).r < z ? _LightShadowData.x : 1.0; }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = ShadowAt(coord.xy, coord.z);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  fragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
out highp vec4 xlv_SCREEN;
out highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 fragColor;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
in highp vec4 xlv_SCREEN;
in highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform lowp sampler2DShadow _ShadowMapTexture;
float ShadowAt(vec2 p, float z) { return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, vec3(p, z))); }
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
  vec3 coord = shadowCoord.xyz / shadowCoord.w;
  float shadow = 0.25 * (ShadowAt(coord.xy + _ShadowOffsets0.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets1.xy, coord.z) +
                         ShadowAt(coord.xy + _ShadowOffsets2.xy, coord.z) + ShadowAt(coord.xy + _ShadowOffsets3.xy, coord.z));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  fragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  float shadow = ShadowAt(fromLight, reach);
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
    SubProgram "gles3 " { Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "SHADOWS_SOFT" } Bind "vertex" Vertex Bind "normal" Normal Bind "texcoord" TexCoord0
"!!GLES3
#define POINT 1
#define SHADOWS_CUBE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
uniform vec4 _ProjectionParams;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main()
{
  vec4 pos = glstate_matrix_mvp * _glesVertex;
  gl_Position = pos;
  // A device drawing render textures with the projection inverted stores them the same way up: read them so.
  xlv_SCREEN = vec4(pos.x, pos.y * _ProjectionParams.x, pos.zw);
  // Camera space looks down +z: a volume's view-space position flips its z, a quad's corner rays come as normals.
  vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  xlv_RAY = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
// Depths are read at high precision: a sampler's default (low) precision rounds them to half floats, which moves
// the positions rebuilt from them by centimetres and the light with them.
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTextureB0;
uniform sampler2D _LightTexture0;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
uniform vec4 _LightShadowData;
uniform vec4 orrin_ShadowFadeCenterAndType;
uniform vec4 _ShadowOffsets0;
uniform vec4 _ShadowOffsets1;
uniform vec4 _ShadowOffsets2;
uniform vec4 _ShadowOffsets3;
uniform samplerCube _ShadowMapTexture;
uniform vec4 _LightPositionRange;
float ShadowAt(vec3 direction, float reach)
{
  float stored = dot(textureCube(_ShadowMapTexture, direction), vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
  return stored < reach ? _LightShadowData.x : 1.0;
}
void main()
{
  vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  float depth = texture2D(_CameraDepthTexture, uv).r;
  float eye = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
  vec3 viewPos = xlv_RAY * (eye / xlv_RAY.z);
  vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
  vec3 n = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
#ifdef DIRECTIONAL
  vec3 l = -_LightDir.xyz;
  float atten = 1.0;
#else
  vec3 toLight = _LightPos.xyz - worldPos;
  vec3 l = normalize(toLight);
  float atten = texture2D(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
#ifdef SPOT
  vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
  vec2 cookieUV = cookie.xy / cookie.w;
  float cone = clamp((0.5 - length(cookieUV - 0.5)) * 8.0, 0.0, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV).w * cone * float(cookie.w < 0.0);
#endif
#endif
  vec3 fromLight = worldPos - _LightPositionRange.xyz;
  // A little nearer than the pixel, so lit faces do not shadow themselves.
  float reach = length(fromLight) * _LightPositionRange.w * 0.97;
  vec3 spread = vec3(length(fromLight) * _ShadowOffsets3.x * 2.0);
  float shadow = 0.25 * (ShadowAt(fromLight + spread, reach) + ShadowAt(fromLight + spread * vec3(-1.0, -1.0, 1.0), reach) +
                         ShadowAt(fromLight + spread * vec3(-1.0, 1.0, -1.0), reach) + ShadowAt(fromLight + spread * vec3(1.0, -1.0, -1.0), reach));
  float fade = clamp(length(worldPos - orrin_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  atten *= min(1.0, shadow + fade);
  vec3 light = _LightColor.rgb * (max(0.0, dot(n, l)) * atten);
  gl_FragColor = vec4(light, 0.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
