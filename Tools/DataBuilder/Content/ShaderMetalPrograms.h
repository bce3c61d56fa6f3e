#pragma once

#include <string>
#include <vector>

class MetalProgramConversions;

// A shader source with the Metal device's programs added: beside each OpenGL ES 3 sub-program of a pass's
// vertex program a "metal " sub-program with the same keywords holding the vertex stage, and in the pass's
// fragment program one such sub-program per vertex one holding the fragment stage, each with the bind lines
// the device reads. A pass whose programs do not all convert gets no Metal programs; each such pass adds a
// message to `failures` naming the shader, the pass, the program's keywords and the reason.
std::string AddMetalProgramsToShaderSource(const std::string& source, std::vector<std::string>& failures);
// The same, converting through `conversions`, which keeps what it converted for the shaders that follow.
std::string AddMetalProgramsToShaderSource(const std::string& source, std::vector<std::string>& failures,
                                           MetalProgramConversions& conversions);
