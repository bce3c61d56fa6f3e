#!/usr/bin/env python3
"""Writes the UI toolkit's shaders into Content/Shaders/UI.

Each base (a colour rule and a blend) comes as a family that the draw calls look up by name: the base itself,
"Hidden/<base> 1" to "Hidden/<base> 3" for one to three nested clip regions, "<base> (SoftClip)" for one region
passed the old way (the main texture's offset and scale, with "_ClipSharpness"), and "Hidden/<base> (TextureClip)"
for a mask texture. Vertex positions arrive in their panel's space; region i maps them into -1..1 over the region
with _ClipRange<i> (offset xy, scale zw) after turning them by the angle whose sine and cosine are _ClipArgs<i>.zw,
and the alpha fades over the border by _ClipArgs<i>.xy. Widgets stand in the order their panels draw them and never
write depth, so they draw over whatever depth the target holds (ZTest Always): a depth read under every UI pixel,
and the camera's whole-screen depth clear, which a software rasteriser carries out only once a draw reads the
depth, were a fixed cost of every UI pass there.
Run it after changing the text here and commit the shader files.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "Content", "Shaders", "UI")

# name, file stem, colour of a fragment from `tex` (the texture) and `tint` (the vertex colour), the blend (or the
# unclipped and the clipped ones), and whether a clip fades the whole colour (premultiplied) or its alpha.
BASES = [
    ("Unlit/Transparent Colored", "Unlit-Transparent-Colored", "texture2D(_MainTex, uv) * tint",
     "Blend SrcAlpha OneMinusSrcAlpha", False),
    ("Unlit/Premultiplied Colored", "Unlit-Premultiplied-Colored", "texture2D(_MainTex, uv) * tint",
     "Blend One OneMinusSrcAlpha", True),
    ("Unlit/Text", "Unlit-Text", "vec4(tint.rgb, tint.a * texture2D(_MainTex, uv).a)",
     "Blend SrcAlpha OneMinusSrcAlpha", False),
    # Screen captures as backdrops: their alpha is whatever the scene wrote, so only the tint's counts. Unclipped,
    # they are drawn unblended: they stand whole-screen and unfaded under popups, and blending every pixel of the
    # screen with what they hide made them the dearest UI pass on a software rasteriser. A clip fades the alpha.
    ("Unlit/Opaque Colored", "Unlit-Opaque-Colored", "vec4(texture2D(_MainTex, uv).rgb, 1.0) * tint",
     ("Blend Off", "Blend SrcAlpha OneMinusSrcAlpha"), False),
]

ROTATE = "vec2 Turn(vec2 v, vec2 sc) { return vec2(v.x * sc.y - v.y * sc.x, v.x * sc.x + v.y * sc.y); }\n"


def program(colour, premultiplied, clip):
    """One GLSL program; clip is None, an int (regions), "soft" or "texture"."""
    vertex_decl = ""
    vertex_body = ""
    frag_decl = ""
    frag_body = ""
    varyings = ""
    fade = "col *= %s;" if premultiplied else "col.a *= %s;"
    if isinstance(clip, int):
        for i in range(clip):
            vertex_decl += "uniform vec4 _ClipRange%d;\nuniform vec4 _ClipArgs%d;\n" % (i, i)
            frag_decl += "uniform vec4 _ClipArgs%d;\n" % i
            varyings += "varying highp vec2 clip%d;\n" % i
            vertex_body += " clip%d = Turn(_glesVertex.xy, _ClipArgs%d.zw) * _ClipRange%d.zw + _ClipRange%d.xy;" % (
                i, i, i, i)
            frag_body += " vec2 f%d = (vec2(1.0) - abs(clip%d)) * _ClipArgs%d.xy;" % (i, i, i)
        vertex_decl += ROTATE
        # The nearest edge of any region decides.
        terms = ["min(f%d.x, f%d.y)" % (i, i) for i in range(clip)]
        edge = terms[0]
        for term in terms[1:]:
            edge = "min(%s, %s)" % (edge, term)
        frag_body += " " + fade % ("clamp(%s, 0.0, 1.0)" % edge)
    elif clip == "soft":
        vertex_decl += "uniform vec4 _MainTex_ST;\n"
        frag_decl += "uniform vec4 _ClipSharpness;\n"
        varyings += "varying highp vec2 clip0;\n"
        vertex_body += " clip0 = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;"
        frag_body += " vec2 f0 = (vec2(1.0) - abs(clip0)) * _ClipSharpness.xy; " + fade % (
            "clamp(min(f0.x, f0.y), 0.0, 1.0)")
    elif clip == "texture":
        vertex_decl += "uniform vec4 _ClipRange0;\n"
        frag_decl += "uniform sampler2D _ClipTex;\n"
        varyings += "varying highp vec2 clip0;\n"
        vertex_body += " clip0 = (_glesVertex.xy * _ClipRange0.zw + _ClipRange0.xy) * 0.5 + vec2(0.5);"
        frag_body += " " + fade % "texture2D(_ClipTex, clip0).a"
    return ("#ifdef VERTEX\n"
            "attribute vec4 _glesVertex;\n"
            "attribute vec4 _glesColor;\n"
            "attribute vec4 _glesMultiTexCoord0;\n"
            "uniform mat4 glstate_matrix_mvp;\n"
            + vertex_decl +
            "varying vec2 uv;\n"
            "varying lowp vec4 tint;\n"
            + varyings +
            "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy;"
            " tint = _glesColor;" + vertex_body + " }\n"
            "#endif\n"
            "#ifdef FRAGMENT\n"
            "precision highp float;\n"
            "uniform sampler2D _MainTex;\n"
            + frag_decl +
            "varying vec2 uv;\n"
            "varying lowp vec4 tint;\n"
            + varyings +
            "void main() { vec4 col = " + colour + ";" + frag_body + " gl_FragColor = col; }\n"
            "#endif\n")


def bindings(clip):
    # The clip vectors stay unlisted: a linked GLSL program finds its uniforms by name, and a listed vector would
    # also be sent at its listed number as a location of the program, which names another uniform or none.
    textures = ["SetTexture 0 [_MainTex] 2D"]
    if clip == "texture":
        textures.append("SetTexture 1 [_ClipTex] 2D")
    return " ".join(["Matrix 0 [glstate_matrix_mvp]"] + textures)


def shader(name, comment, colour, blend, premultiplied, clip):
    properties = '_MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}'
    if clip == "texture":
        properties += ' _ClipTex ("Clip Texture (A)", 2D) = "white" {}'
    text = program(colour, premultiplied, clip)
    binds = 'Bind "vertex" Vertex Bind "color" Color Bind "texcoord" TexCoord0'
    sub = ""
    for device, marker in (("gles", "GLES"), ("gles3", "GLES3")):
        sub += '    SubProgram "%s " { %s\n      "!!%s\n%s" %s }\n' % (device, binds, marker, text, bindings(clip))
    return ("// %s\n"
            'Shader "%s" {\n'
            "Properties { %s }\n"
            "SubShader {\n"
            '  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }\n'
            "  Pass {\n"
            "    Cull Off Lighting Off ZWrite Off ZTest Always Fog { Mode Off }\n"
            "    %s\n"
            '    Program "vp" {\n%s    }\n'
            '    Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }\n'
            "  }\n"
            "}\n"
            "Fallback Off\n"
            "}\n") % (comment, name, properties, blend, sub)


def main():
    os.makedirs(OUT, exist_ok=True)
    written = []
    for base, stem, colour, blend, premultiplied in BASES:
        variants = [(base, stem, None, "UI widgets drawn unclipped.")]
        for n in (1, 2, 3):
            variants.append(("Hidden/%s %d" % (base, n), "%s-%d" % (stem, n), n,
                             "UI widgets under %d nested soft-clipped panel%s." % (n, "s" if n > 1 else "")))
        variants.append(("%s (SoftClip)" % base, "%s-SoftClip" % stem, "soft",
                         "UI widgets under one soft-clipped panel, its region in the main texture's offset and scale."))
        variants.append(("Hidden/%s (TextureClip)" % base, "%s-TextureClip" % stem, "texture",
                         "UI widgets under a panel masked by a texture."))
        for name, file_stem, clip, comment in variants:
            path = os.path.join(OUT, file_stem + ".shader")
            with open(path, "w") as out:
                blends = blend if isinstance(blend, tuple) else (blend, blend)
                out.write(shader(name, "Generated by Tools/ShaderSources/ui_shaders.py. " + comment, colour,
                                 blends[0 if clip is None else 1], premultiplied, clip))
            written.append("Shaders/UI/%s.shader" % file_stem)
    print("\n".join(written))


if __name__ == "__main__":
    main()
