#pragma once

#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/GpuProgram.h"

class GpuProgramUniforms;

// The program kind of the Metal device's programs, beside the kinds of the other devices.
constexpr GpuProgramKind kGpuProgramMetal = GpuProgramKind(3);

class GfxDeviceMetal;
class MetalDevice;
class MetalFunction;
class MetalLibrary;

// The platform device that Metal programs compile on: the Metal graphics device sets it while it lives.
void SetMetalProgramDevice(MetalDevice* device);
MetalDevice* GetMetalProgramDevice();

// A library of the source text (a new reference), or null; errors and warnings are printed with the source.
MetalLibrary* CompileMetalLibrary(const std::string& source);

// One compiled stage of the Metal device: the entry point of its library, plus up to three fog variants of a
// translated program, patched from its text and compiled on first use.
class GpuProgramMetal : public GpuProgram
{
public:
    enum Stage
    {
        kStageVertex = 1,
        kStageFragment = 2,
    };
    static constexpr int kVariants = 4;
    static constexpr const char* kEntryName = "xlatMtlMain";

    explicit GpuProgramMetal(int stage);
    ~GpuProgramMetal() override;
    GpuProgramMetal(const GpuProgramMetal&) = delete;
    GpuProgramMetal& operator=(const GpuProgramMetal&) = delete;

    // The engine's entry without values has nothing to do: the device applies the values it is given (below).
    void Apply() override {}
    // The constants of a value stream into the stage's slot of the device's constant ring, then its texture
    // records (80 bytes each) to the device's texture slots; fragment programs also set the units' transforms.
    void Apply(GfxDeviceMetal& device, const GpuProgramUniforms& uniforms, const uint8_t* stream);

    bool LoadEntryPoint(MetalLibrary& library, const char* entry, int variant);
    bool CompileEntryPoint(const std::string& source, const char* entry, int variant);
    // The function of a fog variant (fog mode 1-3), built once on first use; the plain one for variant 0 and
    // for variants that cannot be built.
    MetalFunction* GetFunctionForVariant(int variant);

    int GetStage() const { return m_Stage; }
    // 1 vertex, 2 fragment.
    int GetProgramType() const { return m_Stage == kStageVertex ? 1 : 2; }
    bool IsFailed() const { return m_NotSupported; }
    uint32_t GetFailedVariants() const { return m_FailedVariants; }
    const std::string& GetSourceText() const { return m_Source; }
    // The texture-coordinate units an immediate draw feeds this vertex program: 3 or 4 when it reads the
    // coordinates of units 0 up to 2 or 3 (multi-tap blits set four units), else 0 (units 0 and 1 by its
    // channels).
    int GetImmediateUnits() const { return m_ImmediateUnits; }

private:
    friend GpuProgramMetal* CreateGpuProgramMetal(const std::string& text);

    MetalFunction* m_Functions[kVariants] = {};
    int m_Stage;
    std::string m_Source;
    uint32_t m_FailedVariants = 0;
    int m_ImmediateUnits = 0;
};

// A program of a data file's text ("metal_vs" or "metal_fs", one character, then the source); never null, a
// failure shows in IsFailed().
GpuProgramMetal* CreateGpuProgramMetal(const std::string& text);
// Programs of generated text: null when the text does not compile or has no such entry.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entry);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, MetalLibrary& library, const char* entry);

// The fog variants' text patches of a translated program; false (and the text partly patched) when the text
// lacks what they search for.
bool PatchMetalVertexFog(std::string& text, int fogMode);
bool PatchMetalFragmentFog(std::string& text);

// Writes count values of a constant at destination + offset in its data type (0 float, 1 int, 2 bool as a
// 32-bit 0 or 1, 3 half, 4 short; other types as int).
void WriteConstantValue(uint8_t* destination, int dataType, int offset, const float* source, int count);
// Writes the values of the description's first constant buffer into `destination` (its stage's slot of the
// constant ring): from the value stream when there is one (and returns where the stream's textures start), else
// from the device's built-in value table (118 vectors, then the matrices), by each parameter's built-in index.
const uint8_t* CopyConstantBufferValues(uint8_t* destination, const GpuProgramUniforms& uniforms,
                                        const uint8_t* builtinValues, const uint8_t* stream);
// Truncating float-to-half conversion.
void FloatsToHalves(int count, const float* source, uint16_t* destination);
// One value parameter of the pending material properties: vectors as floats (type 0), halves (3), 16-bit integers
// (4) or 32-bit integers (any other type, truncated); matrices as 64 bytes of floats (type 0), else 16 halves.
void WriteVectorConstantMetal(uint8_t* destination, int dataType, int offset, const float values[4], int count);
void WriteMatrixConstantMetal(uint8_t* destination, int dataType, int offset, const float values[16]);
// The device's pending material properties into one stage's constants and texture slots; properties the stage's
// program does not use are skipped.
void ApplyPendingPropertiesMetal(GfxDeviceMetal& device, bool stageHasProgram, const GpuProgramUniforms* uniforms,
                                 int stage);
