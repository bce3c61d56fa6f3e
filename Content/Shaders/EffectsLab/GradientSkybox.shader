Shader "EffectsLab/Gradient Skybox" {
// The effects lab's sky: pale at the horizon, deep blue overhead, a dull ground below; drawn from the direction
// the skybox cube gives each corner.
SubShader {
  Tags { "Queue"="Background" }
  Pass {
    ZWrite Off Cull Off Fog { Mode Off }
    Program "vp" {
    SubProgram "gles " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec3 direction;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; direction = _glesMultiTexCoord0.xyz; }
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 direction;
void main()
{
  float up = normalize(direction).y;
  vec3 sky = mix(vec3(0.78, 0.86, 0.95), vec3(0.22, 0.42, 0.78), clamp(up * 1.6, 0.0, 1.0));
  vec3 ground = mix(vec3(0.5, 0.47, 0.42), vec3(0.3, 0.28, 0.25), clamp(-up * 3.0, 0.0, 1.0));
  gl_FragColor = vec4(up >= 0.0 ? sky : ground, 1.0);
}
#endif
" }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "texcoord" TexCoord0
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying vec3 direction;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; direction = _glesMultiTexCoord0.xyz; }
#endif
#ifdef FRAGMENT
precision mediump float;
varying vec3 direction;
void main()
{
  float up = normalize(direction).y;
  vec3 sky = mix(vec3(0.78, 0.86, 0.95), vec3(0.22, 0.42, 0.78), clamp(up * 1.6, 0.0, 1.0));
  vec3 ground = mix(vec3(0.5, 0.47, 0.42), vec3(0.3, 0.28, 0.25), clamp(-up * 3.0, 0.0, 1.0));
  gl_FragColor = vec4(up >= 0.0 ? sky : ground, 1.0);
}
#endif
" } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
