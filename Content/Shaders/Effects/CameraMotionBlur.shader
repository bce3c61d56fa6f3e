Shader "Hidden/CameraMotionBlur" {
// Motion blur. 0: each pixel's velocity in source pixels from its depth and last frame's view-projection
// ("_ToPrevViewProjCombined"), held to "_MaxVelocity"; 1: the velocities shown; 2: each tile's largest velocity; 3: the
// largest of the tile and its neighbours; 4 and 7: the reconstruction along the neighbourhood's velocity, weighted by
// depth ("_SoftZDistance") and the taps' own velocities (7 spreads its taps over a disc); 5: a blur along each
// pixel's velocity; 6: the whole frame along the camera's motion ("_BlurDirectionPacked").
Properties { _MainTex ("Base", 2D) = "white" {} _NoiseTex ("Noise", 2D) = "grey" {} }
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
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform mat4 _ToPrevViewProjCombined;
uniform vec4 _ProjectionParams;
uniform vec4 _MainTex_TexelSize;
uniform float _MaxVelocity;
uniform float _MinVelocity;
uniform float _VelocityScale;
varying vec2 uv;
void main()
{
  // Where this pixel's surface was last frame, from its depth: the velocity in source pixels, held to the radius.
  float depth = texture2D(_CameraDepthTexture, uv).r;
  // The matrices are the device's: where it draws textures with the projection inverted, clip y runs the other
  // way and clip depth runs from 0 to w.
  float flip = _ProjectionParams.x;
  vec4 clip = vec4(uv.x * 2.0 - 1.0, (uv.y * 2.0 - 1.0) * flip, flip < 0.0 ? depth : depth * 2.0 - 1.0, 1.0);
  vec4 previous = _ToPrevViewProjCombined * clip;
  vec2 before = previous.xy / previous.w * vec2(1.0, flip) * 0.5 + 0.5;
  vec2 velocity = (uv - before) / _MainTex_TexelSize.xy * _VelocityScale;
  float speed = length(velocity);
  if (speed < _MinVelocity)
    velocity = vec2(0.0);
  else if (speed > _MaxVelocity)
    velocity *= _MaxVelocity / speed;
  gl_FragColor = vec4(velocity, 0.0, 1.0);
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
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform mat4 _ToPrevViewProjCombined;
uniform vec4 _ProjectionParams;
uniform vec4 _MainTex_TexelSize;
uniform float _MaxVelocity;
uniform float _MinVelocity;
uniform float _VelocityScale;
varying vec2 uv;
void main()
{
  // Where this pixel's surface was last frame, from its depth: the velocity in source pixels, held to the radius.
  float depth = texture2D(_CameraDepthTexture, uv).r;
  // The matrices are the device's: where it draws textures with the projection inverted, clip y runs the other
  // way and clip depth runs from 0 to w.
  float flip = _ProjectionParams.x;
  vec4 clip = vec4(uv.x * 2.0 - 1.0, (uv.y * 2.0 - 1.0) * flip, flip < 0.0 ? depth : depth * 2.0 - 1.0, 1.0);
  vec4 previous = _ToPrevViewProjCombined * clip;
  vec2 before = previous.xy / previous.w * vec2(1.0, flip) * 0.5 + 0.5;
  vec2 velocity = (uv - before) / _MainTex_TexelSize.xy * _VelocityScale;
  float speed = length(velocity);
  if (speed < _MinVelocity)
    velocity = vec2(0.0);
  else if (speed > _MaxVelocity)
    velocity *= _MaxVelocity / speed;
  gl_FragColor = vec4(velocity, 0.0, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform float _DisplayVelocityScale;
varying vec2 uv;
void main()
{
  vec2 velocity = texture2D(_MainTex, uv).rg * _DisplayVelocityScale * 0.1;
  gl_FragColor = vec4(abs(velocity), 0.0, 1.0);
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
uniform sampler2D _MainTex;
uniform float _DisplayVelocityScale;
varying vec2 uv;
void main()
{
  vec2 velocity = texture2D(_MainTex, uv).rg * _DisplayVelocityScale * 0.1;
  gl_FragColor = vec4(abs(velocity), 0.0, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _MaxRadiusOrKInPaper;
varying vec2 uv;
void main()
{
  // The largest velocity of the radius-sided square of velocity texels this tile covers.
  vec2 corner = uv - _MainTex_TexelSize.xy * (_MaxRadiusOrKInPaper * 0.5 - 0.5);
  vec2 largest = vec2(0.0);
  for (int y = 0; y < 10; ++y)
  {
    if (float(y) >= _MaxRadiusOrKInPaper)
      break;
    for (int x = 0; x < 10; ++x)
    {
      if (float(x) >= _MaxRadiusOrKInPaper)
        break;
      vec2 v = texture2D(_MainTex, corner + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).rg;
      if (dot(v, v) > dot(largest, largest))
        largest = v;
    }
  }
  gl_FragColor = vec4(largest, 0.0, 1.0);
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _MaxRadiusOrKInPaper;
varying vec2 uv;
void main()
{
  // The largest velocity of the radius-sided square of velocity texels this tile covers.
  vec2 corner = uv - _MainTex_TexelSize.xy * (_MaxRadiusOrKInPaper * 0.5 - 0.5);
  vec2 largest = vec2(0.0);
  for (int y = 0; y < 10; ++y)
  {
    if (float(y) >= _MaxRadiusOrKInPaper)
      break;
    for (int x = 0; x < 10; ++x)
    {
      if (float(x) >= _MaxRadiusOrKInPaper)
        break;
      vec2 v = texture2D(_MainTex, corner + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).rg;
      if (dot(v, v) > dot(largest, largest))
        largest = v;
    }
  }
  gl_FragColor = vec4(largest, 0.0, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The largest velocity of the tile and its eight neighbours.
  vec2 largest = vec2(0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
    {
      vec2 v = texture2D(_MainTex, uv + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).rg;
      if (dot(v, v) > dot(largest, largest))
        largest = v;
    }
  gl_FragColor = vec4(largest, 0.0, 1.0);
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // The largest velocity of the tile and its eight neighbours.
  vec2 largest = vec2(0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
    {
      vec2 v = texture2D(_MainTex, uv + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).rg;
      if (dot(v, v) > dot(largest, largest))
        largest = v;
    }
  gl_FragColor = vec4(largest, 0.0, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform float _Jitter;
uniform float _SoftZDistance;
varying vec2 uv;
float linearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// A sample nearer than the pixel blurs over it; one behind it only where its own velocity reaches.
float weight(float zPixel, float zSample, float distance, float speedPixel, float speedSample)
{
  float front = clamp(1.0 - (zSample - zPixel) / _SoftZDistance, 0.0, 1.0);
  float back = clamp(1.0 - (zPixel - zSample) / _SoftZDistance, 0.0, 1.0);
  float coneSample = clamp(1.0 - distance / max(speedSample, 0.0001), 0.0, 1.0);
  float conePixel = clamp(1.0 - distance / max(speedPixel, 0.0001), 0.0, 1.0);
  return front * coneSample + back * conePixel;
}
void main()
{
  // Along the neighbourhood's largest velocity, fifteen taps offset by the noise.
  vec4 colour = texture2D(_MainTex, uv);
  vec2 largest = texture2D(_NeighbourMaxTex, uv).rg;
  if (dot(largest, largest) < 0.25)
  {
    gl_FragColor = colour;
    return;
  }
  largest *= _MainTex_TexelSize.xy;
  float zPixel = linearDepth(uv);
  float speedPixel = length(texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy);
  float noise = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 4.0;
  float total = 1.0 / max(speedPixel / length(largest), 0.1);
  vec3 sum = colour.rgb * total;
  for (int k = 0; k < 15; ++k)
  {
    if (k == 7)
      continue;
    float t = mix(-0.5, 0.5, (float(k) + noise) / 14.0);
    vec2 offset = largest * t;
    vec2 at = uv + offset;
    float speedSample = length(texture2D(_VelTex, at).rg * _MainTex_TexelSize.xy);
    float w = weight(zPixel, linearDepth(at), length(offset), speedPixel, speedSample);
    sum += texture2D(_MainTex, at).rgb * w;
    total += w;
  }
  gl_FragColor = vec4(sum / total, colour.a);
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform float _Jitter;
uniform float _SoftZDistance;
varying vec2 uv;
float linearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// A sample nearer than the pixel blurs over it; one behind it only where its own velocity reaches.
float weight(float zPixel, float zSample, float distance, float speedPixel, float speedSample)
{
  float front = clamp(1.0 - (zSample - zPixel) / _SoftZDistance, 0.0, 1.0);
  float back = clamp(1.0 - (zPixel - zSample) / _SoftZDistance, 0.0, 1.0);
  float coneSample = clamp(1.0 - distance / max(speedSample, 0.0001), 0.0, 1.0);
  float conePixel = clamp(1.0 - distance / max(speedPixel, 0.0001), 0.0, 1.0);
  return front * coneSample + back * conePixel;
}
void main()
{
  // Along the neighbourhood's largest velocity, fifteen taps offset by the noise.
  vec4 colour = texture2D(_MainTex, uv);
  vec2 largest = texture2D(_NeighbourMaxTex, uv).rg;
  if (dot(largest, largest) < 0.25)
  {
    gl_FragColor = colour;
    return;
  }
  largest *= _MainTex_TexelSize.xy;
  float zPixel = linearDepth(uv);
  float speedPixel = length(texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy);
  float noise = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 4.0;
  float total = 1.0 / max(speedPixel / length(largest), 0.1);
  vec3 sum = colour.rgb * total;
  for (int k = 0; k < 15; ++k)
  {
    if (k == 7)
      continue;
    float t = mix(-0.5, 0.5, (float(k) + noise) / 14.0);
    vec2 offset = largest * t;
    vec2 at = uv + offset;
    float speedSample = length(texture2D(_VelTex, at).rg * _MainTex_TexelSize.xy);
    float w = weight(zPixel, linearDepth(at), length(offset), speedPixel, speedSample);
    sum += texture2D(_MainTex, at).rgb * w;
    total += w;
  }
  gl_FragColor = vec4(sum / total, colour.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // Eight taps along this pixel's own velocity.
  vec2 velocity = texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 8; ++k)
    sum += texture2D(_MainTex, uv + velocity * (float(k) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform vec4 _MainTex_TexelSize;
varying vec2 uv;
void main()
{
  // Eight taps along this pixel's own velocity.
  vec2 velocity = texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 8; ++k)
    sum += texture2D(_MainTex, uv + velocity * (float(k) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _BlurDirectionPacked;
varying vec2 uv;
void main()
{
  // The camera's turn as a shift (yaw across, pitch up), its roll-like part about the centre and its travel as a
  // zoom from the centre, all in pixels of this frame.
  vec2 centred = uv - 0.5;
  vec2 pixels = vec2(_BlurDirectionPacked.y, _BlurDirectionPacked.x) + vec2(-centred.y, centred.x) * _BlurDirectionPacked.z * 2.0 +
                centred * _BlurDirectionPacked.w * 2.0;
  vec2 direction = pixels * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 8; ++k)
    sum += texture2D(_MainTex, uv + direction * (float(k) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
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
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _BlurDirectionPacked;
varying vec2 uv;
void main()
{
  // The camera's turn as a shift (yaw across, pitch up), its roll-like part about the centre and its travel as a
  // zoom from the centre, all in pixels of this frame.
  vec2 centred = uv - 0.5;
  vec2 pixels = vec2(_BlurDirectionPacked.y, _BlurDirectionPacked.x) + vec2(-centred.y, centred.x) * _BlurDirectionPacked.z * 2.0 +
                centred * _BlurDirectionPacked.w * 2.0;
  vec2 direction = pixels * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  for (int k = 0; k < 8; ++k)
    sum += texture2D(_MainTex, uv + direction * (float(k) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform float _Jitter;
uniform float _SoftZDistance;
varying vec2 uv;
float linearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// A sample nearer than the pixel blurs over it; one behind it only where its own velocity reaches.
float weight(float zPixel, float zSample, float distance, float speedPixel, float speedSample)
{
  float front = clamp(1.0 - (zSample - zPixel) / _SoftZDistance, 0.0, 1.0);
  float back = clamp(1.0 - (zPixel - zSample) / _SoftZDistance, 0.0, 1.0);
  float coneSample = clamp(1.0 - distance / max(speedSample, 0.0001), 0.0, 1.0);
  float conePixel = clamp(1.0 - distance / max(speedPixel, 0.0001), 0.0, 1.0);
  return front * coneSample + back * conePixel;
}
void main()
{
  // Along the neighbourhood's largest velocity, fifteen taps offset by the noise.
  vec4 colour = texture2D(_MainTex, uv);
  vec2 largest = texture2D(_NeighbourMaxTex, uv).rg;
  if (dot(largest, largest) < 0.25)
  {
    gl_FragColor = colour;
    return;
  }
  largest *= _MainTex_TexelSize.xy;
  float zPixel = linearDepth(uv);
  float speedPixel = length(texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy);
  float noise = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 4.0;
  float total = 1.0 / max(speedPixel / length(largest), 0.1);
  vec3 sum = colour.rgb * total;
  for (int k = 0; k < 15; ++k)
  {
    if (k == 7)
      continue;
    float t = mix(-0.5, 0.5, (float(k) + noise) / 14.0);
    vec2 offset = largest * t + vec2(-largest.y, largest.x) * 0.35 * sin(float(k) * 2.39996);
    vec2 at = uv + offset;
    float speedSample = length(texture2D(_VelTex, at).rg * _MainTex_TexelSize.xy);
    float w = weight(zPixel, linearDepth(at), length(offset), speedPixel, speedSample);
    sum += texture2D(_MainTex, at).rgb * w;
    total += w;
  }
  gl_FragColor = vec4(sum / total, colour.a);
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
uniform sampler2D _MainTex;
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform vec4 _MainTex_TexelSize;
uniform float _Jitter;
uniform float _SoftZDistance;
varying vec2 uv;
float linearDepth(vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
// A sample nearer than the pixel blurs over it; one behind it only where its own velocity reaches.
float weight(float zPixel, float zSample, float distance, float speedPixel, float speedSample)
{
  float front = clamp(1.0 - (zSample - zPixel) / _SoftZDistance, 0.0, 1.0);
  float back = clamp(1.0 - (zPixel - zSample) / _SoftZDistance, 0.0, 1.0);
  float coneSample = clamp(1.0 - distance / max(speedSample, 0.0001), 0.0, 1.0);
  float conePixel = clamp(1.0 - distance / max(speedPixel, 0.0001), 0.0, 1.0);
  return front * coneSample + back * conePixel;
}
void main()
{
  // Along the neighbourhood's largest velocity, fifteen taps offset by the noise.
  vec4 colour = texture2D(_MainTex, uv);
  vec2 largest = texture2D(_NeighbourMaxTex, uv).rg;
  if (dot(largest, largest) < 0.25)
  {
    gl_FragColor = colour;
    return;
  }
  largest *= _MainTex_TexelSize.xy;
  float zPixel = linearDepth(uv);
  float speedPixel = length(texture2D(_VelTex, uv).rg * _MainTex_TexelSize.xy);
  float noise = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 4.0;
  float total = 1.0 / max(speedPixel / length(largest), 0.1);
  vec3 sum = colour.rgb * total;
  for (int k = 0; k < 15; ++k)
  {
    if (k == 7)
      continue;
    float t = mix(-0.5, 0.5, (float(k) + noise) / 14.0);
    vec2 offset = largest * t + vec2(-largest.y, largest.x) * 0.35 * sin(float(k) * 2.39996);
    vec2 at = uv + offset;
    float speedSample = length(texture2D(_VelTex, at).rg * _MainTex_TexelSize.xy);
    float w = weight(zPixel, linearDepth(at), length(offset), speedPixel, speedSample);
    sum += texture2D(_MainTex, at).rgb * w;
    total += w;
  }
  gl_FragColor = vec4(sum / total, colour.a);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
