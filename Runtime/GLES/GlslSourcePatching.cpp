/*
 * Splits a combined program text into vertex and fragment sources: each stage's block is cut out
 * of a working copy in turn, and what is left goes in front of both.
 */
#include "Runtime/GLES/GlslSourcePatching.h"

#include "Runtime/Utilities/GLSLUtilities.h"

std::string ExtractGlslBlock(const char* name, std::string& remainder)
{
    const std::string marker = std::string("#ifdef ") + name;
    const size_t markerAt = remainder.find(marker);
    if (markerAt == std::string::npos)
        return std::string();
    const size_t start = markerAt + marker.size();
    int depth = 1;
    size_t p = start;
    size_t end = std::string::npos;
    while (depth > 0)
    {
        // "#if" also matches "#ifdef" and "#ifndef". With one nested conditional the depth runs 1,
        // 2, 1, 0, and `end` keeps the last "#endif". Running out of them returns before the
        // remainder is touched.
        const size_t endif = remainder.find("#endif", p);
        if (endif == std::string::npos)
            return std::string();
        const size_t nestedIf = remainder.find("#if", p);
        if (nestedIf != std::string::npos && nestedIf < endif)
        {
            ++depth;
            p = nestedIf + 1;
        }
        else
        {
            --depth;
            p = endif + 1;
            end = endif;
        }
    }
    std::string block = remainder.substr(start, end - start);
    std::string rest = remainder.substr(0, markerAt);
    // The 7 covers "#endif" and the one character after it, normally the line break.
    if (end + 7 < remainder.size())
        rest += remainder.substr(end + 7);
    remainder = std::move(rest);
    return block;
}

void SplitGlslProgramText(const std::string& text, std::string& vertex, std::string& fragment)
{
    std::string remainder = text;
    const std::string vertexBlock = ExtractGlslBlock("VERTEX", remainder);
    const std::string fragmentBlock = ExtractGlslBlock("FRAGMENT", remainder);
    vertex = remainder + vertexBlock;
    fragment = remainder + fragmentBlock;
}

std::string PrepareGlslFragmentText(const std::string& fragment, bool highp)
{
    // GLSL wants "#version" ahead of any statement, so the precision line cannot simply go on top.
    const size_t body = GetGLSLFirstCodePosition(fragment);
    const char* precision = highp ? "precision highp float;\n" : "precision mediump float;\n";
    return fragment.substr(0, body) + precision + fragment.substr(body);
}
