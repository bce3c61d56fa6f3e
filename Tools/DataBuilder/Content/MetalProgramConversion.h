#pragma once

#include <string>

// A pass's OpenGL ES 3 program text (what follows "!!GLES3": one text with VERTEX and FRAGMENT sections) as the
// Metal text of one stage: compiled to SPIR-V, written out as Metal, and renamed to the names the Metal GPU
// programs' fog patches search (xlatMtlMain, xlatMtlShaderInput/Output/Uniform, _mtl_u, _mtl_i, _mtl_o and a
// half4 _glesFragData_0 colour). The result starts with its tag and a newline ("metal_vs\n" or "metal_fs\n") and
// is checked by the engine's Metal translator; on failure `error` says at which step and why.
bool ConvertGles3ProgramToMetal(const std::string& gles3, bool vertexStage, std::string& metal, std::string& error);
