Shader "Hidden/Internal-Clear" {
SubShader {
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask 0 ZWrite Off
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask RGBA ZWrite Off
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask 0 ZWrite On
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask RGBA ZWrite On
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask 0 ZWrite Off Stencil { Ref 0 Comp Always Pass Zero }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask RGBA ZWrite Off Stencil { Ref 0 Comp Always Pass Zero }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask 0 ZWrite On Stencil { Ref 0 Comp Always Pass Zero }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
  Pass {
    ZTest Always Cull Off Fog { Mode Off } ColorMask RGBA ZWrite On Stencil { Ref 0 Comp Always Pass Zero }
    Program "vp" { SubProgram "gles " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] }
    SubProgram "gles3 " { Bind "vertex" Vertex Bind "color" Color
      "!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_COLOR = _glesColor; }
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main() { gl_FragColor = xlv_COLOR; }
#endif
" Matrix 0 [glstate_matrix_mvp] } }
    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
  }
}
Fallback Off
}
