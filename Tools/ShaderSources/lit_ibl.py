#!/usr/bin/env python3
"""Writes the image-based lighting variants of the base pass of Content/Shaders/Lit.shader.

Each base-pass program gets a twin under "BW_GLOBAL_IBL_ON" that mixes the bent world's environment cube, seen in
the mirror direction, into the lit colour by the material's "_Reflectivity" (before the fog, so distant shiny things
fade like the rest). A reflectivity of 0 gives the plain program's colour exactly, so only reflective materials
change when the level switches the lighting on. Run it after changing the base pass and commit the shader.
"""
import re
import sys

from lit_base_pass import with_keyword, write_twins

KEYWORD = "BW_GLOBAL_IBL_ON"

VERTEX_DECLARATIONS = """uniform vec3 _WorldSpaceCameraPos;
{varying} vec3 bwReflect;
"""
VERTEX_MAIN = "  bwReflect = reflect((_Object2World * _glesVertex).xyz - _WorldSpaceCameraPos, n);\n"

FRAGMENT_DECLARATIONS = """uniform samplerCube _BW_IBL_Cube_GLOBAL;
uniform float _BW_IBL_Intensity_GLOBAL;
uniform float _BW_IBL_Contrast_GLOBAL;
uniform float _Reflectivity;
{varying} vec3 bwReflect;
// The environment in the mirror direction, its contrast stretched about mid grey.
vec3 BentWorldIBL()
{{
  vec3 env = {lookup}(_BW_IBL_Cube_GLOBAL, bwReflect).rgb;
  return clamp((env - 0.5) * _BW_IBL_Contrast_GLOBAL + 0.5, 0.0, 1.0) * _BW_IBL_Intensity_GLOBAL;
}}
"""



def with_ibl(block):
    head, rest = block.split("\n", 1)
    head = with_keyword(head, KEYWORD)
    vertex, fragment = rest.split("#ifdef FRAGMENT\n", 1)
    out = "out" if "\nout vec3 direct;\n" in vertex else "varying"
    anchor = "%s vec3 direct;\n" % out
    vertex = vertex.replace(anchor, anchor + VERTEX_DECLARATIONS.format(varying=out), 1)
    vertex = re.sub(r"(\n  uv = [^\n]*;\n)", lambda m: m.group(1) + VERTEX_MAIN, vertex, 1)
    varying = "in" if "\nin vec3 direct;\n" in fragment else "varying"
    # The programs written in the newer language (their own colour output) look cubes up with texture().
    lookup = "texture" if "_glesFragColor" in fragment else "textureCube"
    anchor = "%s vec3 direct;\n" % varying
    fragment = fragment.replace(anchor, anchor + FRAGMENT_DECLARATIONS.format(varying=varying, lookup=lookup), 1)
    fragment = re.sub(r"\n  (gl_FragColor|_glesFragColor) = vec4\([^\n]*;\n",
                      lambda m: m.group(0) + "  %s.rgb = mix(%s.rgb, BentWorldIBL(), _Reflectivity);\n"
                      % (m.group(1), m.group(1)), fragment, 1)
    if ("bwReflect;" not in vertex or VERTEX_MAIN not in vertex or "vec3 bwReflect;" not in fragment
            or "BentWorldIBL()" not in fragment.split("void main()", 1)[-1]):
        raise SystemExit("lit_ibl: a base-pass program no longer has the lines the variant is written into")
    return head + "\n" + vertex + "#ifdef FRAGMENT\n" + fragment


def main():
    return write_twins("lit_ibl", KEYWORD, with_ibl)


if __name__ == "__main__":
    sys.exit(main())
