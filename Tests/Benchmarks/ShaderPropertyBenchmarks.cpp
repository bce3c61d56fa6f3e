#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Tintora/FastPropertyName.h"

// Setting 16 vector properties of a material's sheet and writing a program's value block from it, against
// writing the same 16 uniforms straight into the block.
namespace
{
constexpr int kProperties = 16;

struct Program
{
    Program()
    {
        Tintora::InitializeShaderSystem();
        for (int i = 0; i < kProperties; ++i)
        {
            const std::string name = "_Bench" + std::to_string(i);
            names[i] = FastPropertyName(name.c_str()).index;
            uniforms.AddVectorParam(i, 0, 4, name.c_str(), -1, nullptr);
        }
        uniforms.MakeReady();
        block.resize(size_t(uniforms.GetValueSize()) + 16);
    }

    int names[kProperties];
    GpuProgramUniforms uniforms;
    std::vector<uint8_t> block;
};

// Answers from the sheet the way a pass does when it is applied.
class SheetSource : public GpuProgramValueSource
{
public:
    explicit SheetSource(const Tintora::PropertySheet& sheet) : m_Sheet(sheet) {}
    float GetFloatValueProp(int name, int* source) const override { return *m_Sheet.GetFloatValueProp(name, source); }
    Vector4f GetVectorValueProp(int name, int* source) const override
    {
        return *m_Sheet.GetVectorValueProp(name, source);
    }
    int GetMatrixValueProp(int, int, float*, int*) const override { return 0; }
    bool FillTextureBinding(int, int, int, TexEnvBindingRecord&) const override { return false; }
    int32_t GetBufferValueProp(int, int*) const override { return 0; }

private:
    const Tintora::PropertySheet& m_Sheet;
};

Program& GetProgram()
{
    static Program program;
    return program;
}

void BM_SheetSetAndApply(benchmark::State& state)
{
    Program& program = GetProgram();
    Tintora::PropertySheet sheet;
    SheetSource source(sheet);
    float value = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kProperties; ++i)
            sheet.SetVector(program.names[i], Vector4f(value, value + 1, value + 2, value + 3));
        program.uniforms.PrepareValues(source, program.block.data(), nullptr);
        benchmark::DoNotOptimize(program.block.data());
        value += 1;
    }
}
BENCHMARK(BM_SheetSetAndApply);

void BM_DirectUniformWrites(benchmark::State& state)
{
    Program& program = GetProgram();
    float value = 0;
    for (auto _ : state)
    {
        uint8_t* out = program.block.data();
        for (int i = 0; i < kProperties; ++i)
        {
            // The block PrepareValues writes: the vectors back to back.
            const Vector4f v(value, value + 1, value + 2, value + 3);
            std::memcpy(out, &v, sizeof v);
            out += sizeof v;
        }
        benchmark::DoNotOptimize(program.block.data());
        benchmark::ClobberMemory();
        value += 1;
    }
}
BENCHMARK(BM_DirectUniformWrites);
} // namespace

BENCHMARK_MAIN();
