#!/usr/bin/env python3
"""Writes the untextured variants of the base pass of Content/Shaders/Lit.shader.

Most lit materials carry no texture and so sample the built-in white one, which multiplies their colour by exactly 1.
Each base-pass program gets a twin under "GRUM_UNTEXTURED" that leaves the texture read out; a material without a
texture names the keyword and draws the same pixels for one texture read less each (the software rasteriser spends
much of a lit pixel on it). The other passes keep their programs: the best match for the keyword is the textured one.
Run it after lit_ibl.py (which makes image-based twins of these twins too) and commit the shader.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHADER = os.path.join(HERE, "..", "..", "Content", "Shaders", "Lit.shader")
PASS_START = 'Pass { Tags { "LightMode"="ForwardBase" }'
PASS_END = '  Program "fp"'
KEYWORD = "GRUM_UNTEXTURED"
TEXTURE_READ = re.compile(r"texture2?D?\(_MainTex, uv\)\.rgb \* ")


def sub_programs(body):
    """The base pass's program blocks, each from its "SubProgram" line to its closing quote line."""
    return re.findall(r'    SubProgram "gles3? " \{.*?\n" \}\n', body, re.S)


def untextured(block):
    head, rest = block.split("\n", 1)
    if "Keywords { " in head:
        head = head.replace("Keywords { ", 'Keywords { "%s" ' % KEYWORD, 1)
    else:
        head = re.sub(r'(SubProgram "gles3? " \{ )', r'\1Keywords { "%s" } ' % KEYWORD, head, 1)
    vertex, fragment = rest.split("#ifdef FRAGMENT\n", 1)
    fragment, reads = TEXTURE_READ.subn("", fragment)
    if reads != 1 or "_MainTex, uv" in fragment:
        raise SystemExit("lit_untextured: a base-pass program no longer reads its texture in the one known line")
    return head + "\n" + vertex + "#ifdef FRAGMENT\n" + fragment


def main():
    with open(SHADER) as f:
        text = f.read()
    start = text.index(PASS_START)
    end = text.index(PASS_END, start)
    body = text[start:end]
    blocks = sub_programs(body)
    textured = [block for block in blocks if KEYWORD not in block.split("\n", 1)[0]]
    first = body.index(blocks[0])
    last = body.index(blocks[-1]) + len(blocks[-1])
    if body[first:last] != "".join(blocks):
        raise SystemExit("lit_untextured: the base pass holds more than its programs between them")
    out = body[:first] + "".join(textured) + "".join(untextured(block) for block in textured) + body[last:]
    with open(SHADER, "w") as f:
        f.write(text[:start] + out + text[end:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
