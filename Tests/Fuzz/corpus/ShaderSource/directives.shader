Shader "Seed/Directives" {
#line 40
/* a /* nested */ comment */
#warning check this
SubShader { Pass { ColorMaterial
Emission } }
}
