#pragma once

#include <map>
#include <set>
#include <string>

// One stage of a pass's program for the Metal device: its text and the bind lines the device's program reads.
struct MetalProgramStage
{
    // Starts with its tag and a newline ("metal_vs\n" or "metal_fs\n").
    std::string text;
    // Shader-source lines: the vertex inputs ("Bind ..."), the constant buffer with the offset of each value
    // ("ConstBuffer", "Matrix", "Vector", "Float", ..., "BindCB") and the textures with their slots
    // ("SetTexture"), one per line.
    std::string bindings;
};

// A pass's OpenGL ES 3 program text (what follows "!!GLES3": one text with VERTEX and FRAGMENT sections) as the
// Metal text of one stage: compiled to SPIR-V, written out as Metal, and renamed to the names the Metal GPU
// programs' fog patches search (xlatMtlMain, xlatMtlShaderInput/Output/Uniform, _mtl_u, _mtl_i, _mtl_o and a
// half4 _glesFragData_0 colour). Vertex inputs take the attribute slots the device's vertex layouts give them
// (the bound inputs in input order); textures and their samplers share a slot. The text is checked by the
// engine's Metal translator; on failure `error` says at which step and why.
bool ConvertGles3ProgramToMetal(const std::string& gles3, bool vertexStage, MetalProgramStage& stage,
                                std::string& error);

// The stages converted during one build, by their text: shaders share many programs, and the checked Metal text of
// one stage is often that of another, so each distinct program is converted once and each distinct text checked
// once. Answers exactly what ConvertGles3ProgramToMetal answers.
class MetalProgramConversions
{
public:
    bool Convert(const std::string& gles3, bool vertexStage, MetalProgramStage& stage, std::string& error);

private:
    struct Converted
    {
        bool succeeded = false;
        MetalProgramStage stage;
        std::string error;
    };
    std::map<std::string, Converted> m_Stages[2];
    std::set<std::string> m_Checked;
};
