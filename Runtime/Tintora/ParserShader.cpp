/*
 * Fills the records of the parse tree: tag maps, channel bindings and the parameter lists of a GPU
 * program variant. Both BindChannel and MergeChannelBindings end in StoreBinding, which updates
 * the source table together with the two masks. Parameter calls depend on their order, since
 * adding a constant buffer redirects the value and matrix parameters that follow it.
 */
#include "Runtime/Tintora/ParserShader.h"

#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/WordUtilities.h"

namespace Tintora
{
void MergeTags(ParserTagMap& into, const ParserTagMap& from)
{
    // A map insert skips keys already present: {1:5} merged with {1:7, 2:3} becomes {1:5, 2:3}.
    into.insert(from.begin(), from.end());
}

ParserChannels::ParserChannels()
{
    // The members have no initialisers, so without this call they would hold garbage.
    ResetChannelBindings(*this);
}

void ResetChannelBindings(ParserChannels& channels)
{
    for (int& source : channels.sources)
        source = -1;
    channels.targetMask = 0;
    channels.sourceMask = 0;
}

int ShaderChannelFromName(const std::string& name)
{
    // The position in this table is the source code that IsValidChannelBinding switches on, so the
    // order must not change.
    static const char* const kNames[] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
    for (int i = 0; i < 6; ++i)
        if (CompareStringIgnoreCase(name, kNames[i]) == 0)
            return i;
    return -1;
}

bool IsValidChannelBinding(int source, int target, ShaderErrors* errors)
{
    const bool texcoordTarget = target >= 4 && target <= 12;
    // Target 0 and the generic attributes 13-28 take every source; the switch only widens this for
    // the fixed targets. Source 0 to target 1 passes, for example, while source 0 to target 3
    // fails.
    bool valid = target == 0 || (target >= 13 && target <= 28);
    switch (source)
    {
    case 0:
        valid = valid || target == 1;
        break;
    case 1:
        valid = valid || target == 3;
        break;
    case 2:
        valid = valid || target == 2;
        break;
    case 3:
    case 4:
    case 5:
        valid = valid || texcoordTarget;
        break;
    default:
        break;
    }
    // A null error set turns this into a silent test.
    if (!valid && errors != nullptr)
        AddShaderError(*errors, FormatToString("Invalid channel binding (%d to %d)", source, target), 0, false);
    return valid;
}

namespace
{
void StoreBinding(ParserChannels& channels, int source, int target)
{
    // Target 0 gets no table entry or target bit; only the use of its source is noted.
    if (target != 0)
    {
        channels.sources[target] = source;
        channels.targetMask |= 1u << target;
    }
    // An unknown source of -1 becomes 255 under the mask and fails the test, which prevents a
    // shift beyond the 32 bits.
    if ((source & 0xFF) < 32)
        channels.sourceMask |= 1u << (source & 0xFF);
}
} // namespace

void BindChannel(ParserChannels& channels, int source, int target, bool validate, ShaderErrors* errors)
{
    // Targets come from the lexer's channel words, so they are always within the record.
    if (target < 0 || target >= kShaderChannelTargetCount)
        return;
    // Without validate, any pair with a target in range is stored.
    if (validate && !IsValidChannelBinding(source, target, errors))
        return;
    StoreBinding(channels, source, target);
}

void MergeChannelBindings(ParserChannels& into, const ParserChannels& from)
{
    for (int target = 0; target < kShaderChannelTargetCount; ++target)
        if (from.sources[target] != -1)
            StoreBinding(into, from.sources[target], target);
}

ParserSubProgram::ParserSubProgram()
{
    valueParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

void AddValueParam(ParserSubProgram& program, int type, int index, int dimension, const std::string& name)
{
    // Both branches are lvalues of one type, so this refers to the real list and not to a copy. A
    // buffer must be added before its members, and it stays the destination until another is
    // added.
    auto& params = program.constantBuffers.empty() ? program.valueParams : program.constantBuffers.back().valueParams;
    params.push_back({name, type, index, dimension});
}

void AddMatrixParam(ParserSubProgram& program, int type, int index, const std::string& name, int rows)
{
    auto& params = program.constantBuffers.empty() ? program.matrixParams : program.constantBuffers.back().matrixParams;
    params.push_back({name, type, index, rows});
}

void AddTextureParam(ParserSubProgram& program, int unit, const std::string& name, int dimension, int sampler)
{
    // Textures stay with the program even when a constant buffer exists. The record wants the
    // sampler before the dimension, unlike the parameters; both are int, so a swap would compile
    // unnoticed.
    program.textureParams.push_back({name, unit, sampler, dimension});
}

void AddBufferParam(ParserSubProgram& program, int index, const std::string& name)
{
    program.bufferParams.push_back({name, index});
}

void AddConstantBuffer(ParserSubProgram& program, const std::string& name, int size)
{
    program.constantBuffers.push_back({name, {}, {}, size});
}

void AddConstantBufferBinding(ParserSubProgram& program, const std::string& name, int index)
{
    program.constantBufferBindings.push_back({name, index});
}

void SetKeywords(ParserSubProgram& program, const std::vector<std::string>& names)
{
    // The old mask is replaced, not extended: "SPOT" (0) and "POINT" (3) give 1 | 8 = 9.
    program.keywordMask = 0;
    for (const std::string& name : names)
        program.keywordMask |= ShaderKeywordMask(GetShaderKeywordIndex(name));
}
} // namespace Tintora
