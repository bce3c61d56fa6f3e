#pragma once

#include <string>

// GLSL source rewriting for the GLES programs' fog variants. Sources are plain texts; comments are not parsed.

// Declares the fog uniforms and varyings, computes the fog factor after the vertex source writes gl_Position and
// blends the fragment output with the fog colour at the end of main. `premultiplied` passes the fog colour
// per vertex (two vec4 varyings) instead of one float factor. False when an anchor is missing; the sources may
// then be partly changed, so callers hand in copies.
bool PatchShaderFogGLSL(std::string& vertex, std::string& fragment, int fogMode, bool premultiplied);
// True when two more varyings fit: the "varying " declarations plus 2 stay within maxVaryingVectors.
bool HasRoomForFogVaryings(const std::string& vertex, int maxVaryingVectors);
// The number of a leading "#version" line (after whitespace from `position`), 0 without one.
int GetGLSLVersion(const std::string& source, size_t position);
// An array uniform: more than one element, or a name of 4 or more characters ending in "[0]" (reported in
// *endsWithZeroIndex when given).
bool IsGLSLUniformArray(const char* name, int nameLength, int elementCount, bool* endsWithZeroIndex);
// Where code starts: after leading whitespace and "#" lines.
size_t GetGLSLFirstCodePosition(const std::string& source);
