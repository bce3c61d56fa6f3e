"""The base pass of Content/Shaders/Lit.shader as the variant writers see it: its program blocks, and the pass
rewritten as the programs without a keyword followed by a twin of each under that keyword."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SHADER = os.path.join(HERE, "..", "..", "Content", "Shaders", "Lit.shader")
PASS_START = 'Pass { Tags { "LightMode"="ForwardBase" }'
PASS_END = '  Program "fp"'


def sub_programs(body):
    """The base pass's program blocks, each from its "SubProgram" line to its closing quote line."""
    return re.findall(r'    SubProgram "gles3? " \{.*?\n" \}\n', body, re.S)


def with_keyword(head, keyword):
    """A program block's first line with the keyword added first to its keywords."""
    if "Keywords { " in head:
        return head.replace("Keywords { ", 'Keywords { "%s" ' % keyword, 1)
    return re.sub(r'(SubProgram "gles3? " \{ )', r'\1Keywords { "%s" } ' % keyword, head, 1)


def write_twins(tool, keyword, twin):
    """Rewrites the base pass: its programs without the keyword, then twin(block) of each. The twins made by an
    earlier run are dropped first, so running again after the pass changed writes them afresh."""
    with open(SHADER) as f:
        text = f.read()
    start = text.index(PASS_START)
    end = text.index(PASS_END, start)
    body = text[start:end]
    blocks = sub_programs(body)
    plain = [block for block in blocks if keyword not in block.split("\n", 1)[0]]
    first = body.index(blocks[0])
    last = body.index(blocks[-1]) + len(blocks[-1])
    if body[first:last] != "".join(blocks):
        raise SystemExit("%s: the base pass holds more than its programs between them" % tool)
    out = body[:first] + "".join(plain) + "".join(twin(block) for block in plain) + body[last:]
    with open(SHADER, "w") as f:
        f.write(text[:start] + out + text[end:])
    return 0
