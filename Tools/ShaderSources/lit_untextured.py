#!/usr/bin/env python3
"""Writes the untextured variants of the base pass of Content/Shaders/Lit.shader.

Most lit materials carry no texture and so sample the built-in white one, which multiplies their colour by exactly 1.
Each base-pass program gets a twin under "GRUM_UNTEXTURED" that leaves the texture read out; a material without a
texture names the keyword and draws the same pixels for one texture read less each (the software rasteriser spends
much of a lit pixel on it). The other passes keep their programs: the best match for the keyword is the textured one.
Run it after lit_ibl.py (which makes image-based twins of these twins too) and commit the shader.
"""
import re
import sys

from lit_base_pass import with_keyword, write_twins

KEYWORD = "GRUM_UNTEXTURED"
TEXTURE_READ = re.compile(r"texture2?D?\(_MainTex, uv\)\.rgb \* ")


def untextured(block):
    head, rest = block.split("\n", 1)
    vertex, fragment = rest.split("#ifdef FRAGMENT\n", 1)
    fragment, reads = TEXTURE_READ.subn("", fragment)
    if reads != 1 or "_MainTex, uv" in fragment:
        raise SystemExit("lit_untextured: a base-pass program no longer reads its texture in the one known line")
    return with_keyword(head, KEYWORD) + "\n" + vertex + "#ifdef FRAGMENT\n" + fragment


def main():
    return write_twins("lit_untextured", KEYWORD, untextured)


if __name__ == "__main__":
    sys.exit(main())
