/*
 * Adds fog to the GLSL source of a vertex and fragment shader pair by editing the text.
 * Declarations go in front of the first code of each stage, the fog factor is computed after the
 * vertex position is written, and the fragment colour is sent through a temporary that is blended
 * with the fog colour at the end. In the premultiplied form the vertex stage also computes the fog
 * colour's share, leaving the fragment stage one multiply and one add. Small text helpers find the
 * insertion points, read the version and check the room for varyings.
 */
#include "Runtime/Utilities/GLSLUtilities.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool IsGLSLSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipSpaces(const std::string& text, size_t position)
{
    while (position < text.size() && IsGLSLSpace(text[position]))
        ++position;
    return position;
}

// Past the ";" that ends the statement at `position` and the line breaks after it; npos when nothing follows.
size_t EndOfStatement(const std::string& text, size_t position)
{
    position = text.find(';', position);
    if (position == std::string::npos)
        return std::string::npos;
    ++position;
    while (position < text.size() && (text[position] == '\n' || text[position] == '\r'))
        ++position;
    return position < text.size() ? position : std::string::npos;
}

// The two stages must declare the same varyings, so both texts come from the same pair of
// switches. The premultiplied form declares the fog colour uniform in the vertex stage, where it
// is multiplied, and the plain form declares it in the fragment stage.
const char* FogDeclarations(bool vertexStage, bool premultiplied, bool modern)
{
    if (premultiplied)
    {
        if (vertexStage)
            return modern ? "uniform highp vec4 _orrin_FogParams;\nuniform lowp vec4 _orrin_FogColor;\n"
                            "out lowp vec4 _orrin_FogColorPreMul;\nout lowp vec4 _orrin_FogVar;\n"
                          : "uniform highp vec4 _orrin_FogParams;\nuniform lowp vec4 _orrin_FogColor;\n"
                            "varying lowp vec4 _orrin_FogColorPreMul;\nvarying lowp vec4 _orrin_FogVar;\n";
        return modern ? "in lowp vec4 _orrin_FogColorPreMul;\nin lowp vec4 _orrin_FogVar;\n"
                      : "varying lowp vec4 _orrin_FogColorPreMul;\nvarying lowp vec4 _orrin_FogVar;\n";
    }
    if (vertexStage)
        return modern ? "uniform highp vec4 _orrin_FogParams;\nout lowp float _orrin_FogVar;\n"
                      : "uniform highp vec4 _orrin_FogParams;\nvarying lowp float _orrin_FogVar;\n";
    return modern ? "uniform lowp vec4 _orrin_FogColor;\nin lowp float _orrin_FogVar;\n"
                  : "uniform lowp vec4 _orrin_FogColor;\nvarying lowp float _orrin_FogVar;\n";
}

// Returns the vertex statements that set the fog varyings, or an empty text for a mode other than
// 1 to 3. Mode 1 is linear in z, mode 2 is 2^-(y * z) and mode 3 is 2^-((x * z)^2). With z = 4 and
// a parameter of 0.5 the product is 2, so mode 2 gives 1/4 and mode 3 gives 1/16. A factor of 1
// means no fog.
std::string FogComputation(int fogMode, bool premultiplied)
{
    const char* factor = nullptr;
    std::string prefix;
    switch (fogMode)
    {
    case 1:
        factor = "clamp (_orrin_FogParams.z * gl_Position.z + _orrin_FogParams.w, 0.0, 1.0)";
        break;
    case 2:
        prefix = "  float _patchFog = _orrin_FogParams.y * gl_Position.z;\n";
        factor = "clamp (exp2(-_patchFog), 0.0, 1.0)";
        break;
    case 3:
        prefix = "  float _patchFog = _orrin_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n";
        factor = "clamp (exp2(-_patchFog), 0.0, 1.0)";
        break;
    default:
        return std::string();
    }
    if (!premultiplied)
        return prefix + "  _orrin_FogVar = " + factor + ";\n";
    // Alpha of the factor is set to 1 before the subtraction, so the fog colour's share has alpha
    // 0 and the blended pixel keeps its own alpha.
    return prefix + "  _orrin_FogVar = vec4(" + factor +
           "); _orrin_FogVar.a = 1.0;\n  _orrin_FogColorPreMul = _orrin_FogColor * (vec4(1.0)-_orrin_FogVar);\n";
}
} // namespace

// Skips leading white space and lines that start with "#", since a #version directive has to stay
// ahead of inserted declarations. For "#version 300 es", a line feed and "precision", the result
// is 16, the index of the "p".
size_t GetGLSLFirstCodePosition(const std::string& source)
{
    size_t position = 0;
    for (;;)
    {
        position = SkipSpaces(source, position);
        if (position >= source.size() || source[position] != '#')
            return position;
        while (position < source.size() && source[position] != '\n' && source[position] != '\r')
            ++position;
    }
}

// Gives 0 unless the first thing at the position is a version directive; spaces after the "#" are
// accepted. atoi stops at the first non-digit, so "300 es" reads as 300.
int GetGLSLVersion(const std::string& source, size_t position)
{
    position = SkipSpaces(source, position);
    if (position >= source.size() || source[position] != '#')
        return 0;
    position = SkipSpaces(source, position + 1);
    if (source.compare(position, 7, "version") != 0)
        return 0;
    position = SkipSpaces(source, position + 7);
    return position < source.size() ? std::atoi(source.c_str() + position) : 0;
}

// An array with a single element has a count of 1 and is recognised only by its "[0]" ending. The
// length test asks for at least one character before that ending.
bool IsGLSLUniformArray(const char* name, int nameLength, int elementCount, bool* endsWithZeroIndex)
{
    const bool zeroIndex = nameLength >= 4 && std::strncmp(name + nameLength - 3, "[0]", 3) == 0;
    if (endsWithZeroIndex != nullptr)
        *endsWithZeroIndex = zeroIndex;
    return elementCount > 1 || zeroIndex;
}

bool HasRoomForFogVaryings(const std::string& vertex, int maxVaryingVectors)
{
    int count = 0;
    for (size_t at = vertex.find("varying "); at != std::string::npos; at = vertex.find("varying ", at + 7))
        ++count;
    // Two more are reserved for the premultiplied form's factor and colour: with a limit of 8, six
    // existing ones fit and seven do not.
    return count + 2 <= maxVaryingVectors;
}

// Edits both texts in place. A false result leaves the edits made up to that point, so a caller
// that wants to fall back needs its own copies.
bool PatchShaderFogGLSL(std::string& vertex, std::string& fragment, int fogMode, bool premultiplied)
{
    const size_t vertexCode = GetGLSLFirstCodePosition(vertex);
    const size_t fragmentCode = GetGLSLFirstCodePosition(fragment);
    // One answer serves both stages, so that "out" in one meets "in" in the other. It is read
    // before the insertions, from the vertex text for the premultiplied form and from the fragment
    // text otherwise.
    const bool modern = GetGLSLVersion(premultiplied ? vertex : fragment, 0) >= 150;
    vertex.insert(vertexCode, FogDeclarations(true, premultiplied, modern));
    fragment.insert(fragmentCode, FogDeclarations(false, premultiplied, modern));

    const size_t position = vertex.find("gl_Position");
    if (position == std::string::npos)
        return false;
    // The fog statements read gl_Position.z, so they go after the end of the first statement that
    // mentions it.
    const size_t statementEnd = EndOfStatement(vertex, position);
    if (statementEnd == std::string::npos)
        return false;
    vertex.insert(statementEnd, FogComputation(fogMode, premultiplied));

    // The first name in this order that occurs in the fragment text is the one redirected.
    static const char* const kOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};
    std::string output;
    for (const char* name : kOutputs)
        if (fragment.find(name) != std::string::npos)
        {
            output = name;
            break;
        }
    if (output.empty())
        return false;

    const size_t main = fragment.find("main");
    const size_t brace = main == std::string::npos ? std::string::npos : fragment.find('{', main);
    if (brace == std::string::npos)
        return false;
    static const std::string kTemporary = "_patchFragColor";
    fragment.insert(brace + 1, "\nlowp vec4 _patchFragColor;\n");
    // Starts inside the body, so a declaration of the output ahead of main keeps its name. It must
    // also run before the blend is added, or the final write to the real output would be renamed
    // too.
    for (size_t at = fragment.find(output, brace + 1); at != std::string::npos;
         at = fragment.find(output, at + kTemporary.size()))
        fragment.replace(at, output.size(), kTemporary);

    const size_t last = fragment.rfind('}');
    // Both forms weigh the colours alike: with factor 0.25, pixel 0.8 and fog 0.4, the first gives
    // 0.2 + 0.3 = 0.5 and mix gives 0.4 + 0.4 * 0.25 = 0.5. The second touches only rgb, so alpha
    // passes through.
    const std::string blend =
        premultiplied ? "\n  " + output + " = _patchFragColor * _orrin_FogVar + _orrin_FogColorPreMul;\n"
                      : "\n  _patchFragColor.rgb = mix (_orrin_FogColor.rgb, _patchFragColor.rgb, _orrin_FogVar); " +
                            output + " = _patchFragColor;\n";
    fragment.insert(last == 0 ? 0 : last - 1, blend);
    return true;
}
