/*
 * Turns a parsed shader into indented text, one line per item. DumpParseTree walks the tree from
 * the shader through its properties, sub-shaders and passes, and a Dumper appends each line to its
 * text member, while the free functions format single values, handles, tags and channel lists.
 * Handles become names through the name table at the time of the dump, so a tree must be dumped
 * before that table is cleaned up. Tests compare the text exactly, so a change to wording, order
 * or spacing here changes their expected strings.
 */
#include "Tests/Runtime/Tintora/ParseTreeDump.h"

#include <cstdio>

#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderTags.h"

namespace
{
using namespace Tintora;

// %g keeps six significant digits and drops trailing zeros: 0.50 prints as 0.5 and 1.0 as 1.
// Values that differ only beyond the sixth digit print alike.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// Pads to at least eight digits, so 0x2B prints as 0x0000002B; a mask with higher bits set just
// grows longer.
std::string Hex(uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

// A handle the name table does not know prints as [<noninit>] instead of failing.
std::string Property(int handle)
{
    FastPropertyName name;
    name.index = handle;
    return std::string("[") + name.GetName() + "]";
}

std::string Value(const ParserValue& v)
{
    // Only -1 means "no property". A test for negative numbers would be wrong, because built-in
    // matrix and texture handles such as 0x80000005 are negative as int. When a property is bound,
    // the literal is not shown.
    return v.property != -1 ? Property(v.property) : Number(v.value);
}

std::string Color(const ParserColor& c)
{
    // One property may stand for the whole colour. Otherwise each component is a literal or a
    // property of its own, as in ([_R],0.5,1,1).
    if (c.property != -1)
        return Property(c.property);
    return "(" + Value(c.components[0]) + "," + Value(c.components[1]) + "," + Value(c.components[2]) + "," +
           Value(c.components[3]) + ")";
}

// Literal and handle both count, so a bound value differs from an unbound one even when their
// literals agree.
bool Same(const ParserValue& a, const ParserValue& b)
{
    return a.value == b.value && a.property == b.property;
}

bool Same(const ParserColor& a, const ParserColor& b)
{
    for (int i = 0; i < 4; ++i)
        if (!Same(a.components[i], b.components[i]))
            return false;
    return a.property == b.property;
}

std::string Tags(const ParserTagMap& tags)
{
    std::string text = "{";
    // A length above 1 means a tag already follows the opening brace and a space is due. An empty
    // map gives {}.
    for (const auto& [key, value] : tags)
        text += (text.size() > 1 ? " " : "") + GetShaderTagName(key) + "=" + GetShaderTagName(value);
    return text + "}";
}

// Lists source->target pairs in target order, then the source mask. Sources 0 and 4 bound to
// targets 1 and 3 give {0->1 4->3 sources=0x00000011}. A target bound without a source shows -1
// and adds no bit to the mask.
std::string Channels(const ParserChannels& channels)
{
    std::string text;
    for (int target = 0; target < kShaderChannelTargetCount; ++target)
        if (channels.targetMask & (1u << target))
            text += " " + std::to_string(channels.sources[target]) + "->" + std::to_string(target);
    // Each pair starts with a space, and substr(1) drops the first one. The check for empty text
    // is needed because substr(1) on an empty string throws.
    return "{" + (text.empty() ? text : text.substr(1)) + " sources=" + Hex(channels.sourceMask) + "}";
}

// The root state of a parse, with its fog values bound to the built-in fog names.
ParserShaderState DefaultState()
{
    // These handles must equal the ones the parser gives an untouched state, or every dumped state
    // would list its fog fields. They are looked up on each call because a clean-up of the name
    // table can give a name a new handle.
    ParserShaderState state;
    state.fogColor.property = FastPropertyName().Init("orrin_FogColor");
    state.fogStart.property = FastPropertyName().Init("orrin_FogStart");
    state.fogEnd.property = FastPropertyName().Init("orrin_FogEnd");
    state.fogDensity.property = FastPropertyName().Init("orrin_FogDensity");
    return state;
}

// Methods append complete lines in call order, and nested parts get a greater depth than the one
// passed in.
class Dumper
{
public:
    std::string text;

    // Depth 2 gives four spaces. Depth must not be negative, since the cast to size_t would turn
    // it into a huge count.
    void Line(int depth, const std::string& line) { text += std::string(size_t(depth) * 2, ' ') + line + "\n"; }

    // Builds one line by comparing the fields with a default state; the three lambdas append "
    // name=value" where the two differ. A new state field needs its own call here, or its changes
    // stay invisible to the tests.
    void State(int depth, const ParserShaderState& s)
    {
        const ParserShaderState d = DefaultState();
        std::string line;
        auto value = [&](const char* name, const ParserValue& a, const ParserValue& b)
        {
            if (!Same(a, b))
                line += std::string(" ") + name + "=" + Value(a);
        };
        auto color = [&](const char* name, const ParserColor& a, const ParserColor& b)
        {
            if (!Same(a, b))
                line += std::string(" ") + name + "=" + Color(a);
        };
        auto integer = [&](const char* name, int a, int b)
        {
            if (a != b)
                line += std::string(" ") + name + "=" + std::to_string(a);
        };
        if (!s.name.empty())
            line += " name=" + s.name;
        value("zTest", s.zTest, d.zTest);
        value("zWrite", s.zWrite, d.zWrite);
        value("alphaTestFunc", s.alphaTestFunc, d.alphaTestFunc);
        value("alphaTestRef", s.alphaTestRef, d.alphaTestRef);
        value("shininess", s.shininess, d.shininess);
        value("cull", s.cull, d.cull);
        value("offsetFactor", s.offsetFactor, d.offsetFactor);
        value("offsetUnits", s.offsetUnits, d.offsetUnits);
        integer("lighting", s.lighting, d.lighting);
        value("alphaToMask", s.alphaToMask, d.alphaToMask);
        value("srcBlend", s.srcBlend, d.srcBlend);
        value("dstBlend", s.dstBlend, d.dstBlend);
        value("srcBlendAlpha", s.srcBlendAlpha, d.srcBlendAlpha);
        value("dstBlendAlpha", s.dstBlendAlpha, d.dstBlendAlpha);
        value("blendOp", s.blendOp, d.blendOp);
        value("blendOpAlpha", s.blendOpAlpha, d.blendOpAlpha);
        value("colorMask", s.colorMask, d.colorMask);
        color("color", s.color, d.color);
        color("diffuse", s.diffuse, d.diffuse);
        color("ambient", s.ambient, d.ambient);
        color("specular", s.specular, d.specular);
        color("emission", s.emission, d.emission);
        integer("separateSpecular", s.separateSpecular, d.separateSpecular);
        // Entry 0 is the stencil set without a suffix, so index 1 turns "pass" into "passFront".
        // The joined name is a temporary, which is enough because the lambda copies it before the
        // call ends.
        static const char* const kSets[] = {"", "Front", "Back"};
        for (int i = 0; i < 3; ++i)
        {
            const std::string set = kSets[i];
            value(("pass" + set).c_str(), s.stencil[i].pass, d.stencil[i].pass);
            value(("fail" + set).c_str(), s.stencil[i].fail, d.stencil[i].fail);
            value(("zFail" + set).c_str(), s.stencil[i].zFail, d.stencil[i].zFail);
            value(("comp" + set).c_str(), s.stencil[i].comp, d.stencil[i].comp);
        }
        value("readMask", s.stencilReadMask, d.stencilReadMask);
        value("writeMask", s.stencilWriteMask, d.stencilWriteMask);
        value("ref", s.stencilRef, d.stencilRef);
        value("fogStart", s.fogStart, d.fogStart);
        value("fogEnd", s.fogEnd, d.fogEnd);
        value("fogDensity", s.fogDensity, d.fogDensity);
        color("fogColor", s.fogColor, d.fogColor);
        integer("fogMode", s.fogMode, d.fogMode);
        integer("gpuProgramId", s.gpuProgramId, d.gpuProgramId);
        integer("colorMaterial", s.colorMaterial, d.colorMaterial);
        // Either mask alone counts: a binding to target 0 sets only a source bit, and one without
        // a source sets only a target bit.
        if (s.channels.targetMask != 0 || s.channels.sourceMask != 0)
            line += " channels=" + Channels(s.channels);
        if (!s.tags.empty())
            line += " tags=" + Tags(s.tags);
        integer("lod", s.lod, d.lod);
        // Written even when nothing differs, so a default state shows as a bare "state".
        Line(depth, "state" + line);
    }

    void Stage(int depth, const ParserTextureStage& t)
    {
        std::string line = "stage " + Property(t.texture);
        if (t.matrix != -1)
            line += " matrix=" + Property(t.matrix);
        line += " color=" + Hex(t.colorCombiner) + " alpha=" + Hex(t.alphaCombiner);
        // The flag decides, not the colour, so a constant equal to the initial colour is still
        // printed.
        if (t.hasConstantColor)
            line += " constant=" + Color(t.constantColor);
        Line(depth, line);
    }

    void Params(int depth, const char* kind, const std::vector<ParserValueParam>& params)
    {
        for (const ParserValueParam& p : params)
            Line(depth, std::string(kind) + " " + p.name + " type=" + std::to_string(p.type) +
                            " index=" + std::to_string(p.index) + " count=" + std::to_string(p.count));
    }

    // Lines are grouped by kind, so source order survives only within a kind. Parameters of a
    // constant buffer are listed one level below it, apart from the loose ones.
    void SubProgram(int depth, const ParserSubProgram& p)
    {
        Line(depth, "subprogram \"" + p.text + "\"");
        if (p.channels.targetMask != 0 || p.channels.sourceMask != 0)
            Line(depth + 1, "channels " + Channels(p.channels));
        if (p.keywordMask != 0)
            Line(depth + 1, "keywords " + Hex(p.keywordMask));
        Params(depth + 1, "value", p.valueParams);
        Params(depth + 1, "matrix", p.matrixParams);
        for (const ParserTextureParam& t : p.textureParams)
            Line(depth + 1, "texture " + t.name + " unit=" + std::to_string(t.unit) +
                                " sampler=" + std::to_string(t.sampler) + " dimension=" + std::to_string(t.dimension));
        for (const ParserBufferParam& b : p.bufferParams)
            Line(depth + 1, "buffer " + b.name + " index=" + std::to_string(b.index));
        for (const ParserConstantBuffer& cb : p.constantBuffers)
        {
            Line(depth + 1, "cbuffer " + cb.name + " size=" + std::to_string(cb.size));
            Params(depth + 2, "value", cb.valueParams);
            Params(depth + 2, "matrix", cb.matrixParams);
        }
        for (const ParserBufferParam& b : p.constantBufferBindings)
            Line(depth + 1, "bindcb " + b.name + " index=" + std::to_string(b.index));
    }

    // The kind field selects the static_cast, so it must match the object's real type. Whatever is
    // neither a use nor a grab pass is read as a ParserPass; a new kind needs its branch before
    // that cast.
    void Pass(int depth, const ParserBasePass& base)
    {
        if (base.kind == kParserPassUse)
        {
            Line(depth, "usepass \"" + static_cast<const ParserUsePass&>(base).name + "\"");
            return;
        }
        if (base.kind == kParserPassGrab)
        {
            const auto& grab = static_cast<const ParserGrabPass&>(base);
            Line(depth,
                 "grabpass name=\"" + grab.name + "\" texture=\"" + grab.textureName + "\" tags=" + Tags(grab.tags));
            return;
        }
        const auto& pass = static_cast<const ParserPass&>(base);
        Line(depth, "pass");
        State(depth + 1, pass.state);
        for (const ParserTextureStage& stage : pass.textureStages)
            Stage(depth + 1, stage);
        // Indexed by program slot, where slot 1 is "vp"; it needs a name for each of the
        // kParserProgramSlots slots.
        static const char* const kTypes[] = {"", "vp", "fp", "gp", "hp", "dp"};
        for (int i = 0; i < kParserProgramSlots; ++i)
        {
            if (!pass.programs[i])
                continue;
            // The heading comes before the sub-programs, so a program that kept none of them still
            // shows.
            Line(depth + 1, std::string("program ") + kTypes[i]);
            for (const auto& sub : pass.programs[i]->subPrograms)
                SubProgram(depth + 2, *sub);
        }
    }

    void Declaration(int depth, const ParserProperty& p)
    {
        // Indexed by p.type without a range check, so the order must follow the property type
        // values.
        static const char* const kTypes[] = {"Color", "Vector", "Float", "Range", "Texture"};
        std::string line = "property " + p.name + " \"" + p.description + "\" " + kTypes[p.type];
        if (p.type == kPropertyTexture)
        {
            line += " \"" + p.defaultTextureName + "\" dimension=" + std::to_string(p.dimension);
            if (p.texGenMode != 0)
                line += " texGen=" + std::to_string(p.texGenMode);
            if (!p.texMatrixName.empty())
                line += " matrix=" + p.texMatrixName;
        }
        else
        {
            // All four numbers are printed whatever the type. A range holds its default first and
            // then its limits: default 2 in Range(0, 1) gives (2,0,1,0).
            line += " (" + Number(p.defaultValue[0]) + "," + Number(p.defaultValue[1]) + "," +
                    Number(p.defaultValue[2]) + "," + Number(p.defaultValue[3]) + ")";
        }
        if (p.flags != 0)
            line += " flags=" + std::to_string(p.flags);
        for (const std::string& attribute : p.attributes)
            line += " [" + attribute + "]";
        Line(depth, line);
    }
};
} // namespace

// The sections come in a fixed order, whatever their order in the source. Within a section, items
// keep the order of their container.
std::string DumpParseTree(const ParserShader& shader)
{
    Dumper d;
    d.Line(0, "shader \"" + shader.name + "\"");
    for (const ParserProperty& p : shader.properties)
        d.Declaration(1, p);
    for (const auto& sub : shader.subShaders)
    {
        d.Line(1, "subshader lod=" + std::to_string(sub->lod) + " tags=" + Tags(sub->tags));
        for (const auto& pass : sub->passes)
            d.Pass(2, *pass);
    }
    if (!shader.fallback.empty())
        d.Line(1, "fallback \"" + shader.fallback + "\"");
    // A flag separate from the name, so "Fallback Off" reads differently from a shader that has no
    // fallback line at all.
    if (shader.fallbackOff)
        d.Line(1, "fallback off");
    for (const auto& [dependency, name] : shader.dependencies)
        d.Line(1, "dependency \"" + dependency + "\" = \"" + name + "\"");
    if (!shader.customEditor.empty())
        d.Line(1, "customeditor \"" + shader.customEditor + "\"");
    return d.text;
}
