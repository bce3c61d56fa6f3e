#!/usr/bin/env python3
"""Writes the matte variants of the base pass of Content/Shaders/Lit.shader.

While the level's image-based light is on ("BW_GLOBAL_IBL_ON"), every lit program looks the environment cube up for
each pixel and mixes it in by the material's "_Reflectivity", which is 0 (the plain colour exactly) for all but the
grind rails and the gems. The cube read is the dearest part of such a pixel on the software rasteriser. Each program
without the image-based light gets a twin under "BW_GLOBAL_IBL_ON" and "GRUM_MATTE" with its own code: a material
that mirrors nothing names "GRUM_MATTE" and draws the same pixels without the read while the light is on, and takes
the plain program while it is off (a twin's extra keyword counts against it). Run it last, after lit_ibl.py and
lit_untextured.py, and commit the shader.
"""
import sys

from lit_base_pass import with_keyword, write_twins

KEYWORD = "GRUM_MATTE"
IBL = "BW_GLOBAL_IBL_ON"


def matte(block):
    head, rest = block.split("\n", 1)
    if IBL in head:
        return ""
    return with_keyword(with_keyword(head, IBL), KEYWORD) + "\n" + rest


def main():
    return write_twins("lit_matte", KEYWORD, matte)


if __name__ == "__main__":
    sys.exit(main())
