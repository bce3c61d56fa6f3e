#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/FastPropertyName.h"

// Setting 16 vector properties of a material's sheet and writing a program's value block from it, against
// writing the same 16 uniforms straight into the block: the keyed sets take about 4 to 5.5 times the bare stores.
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

Program& GetProgram()
{
    static Program program;
    return program;
}

void BM_SheetSetAndApply(benchmark::State& state)
{
    Program& program = GetProgram();
    Tintora::PropertySheet sheet;
    float value = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kProperties; ++i)
            sheet.SetVector(program.names[i], Vector4f(value, value + 1, value + 2, value + 3));
        // The gather a pass runs when it is applied (RuntimeShader's ShaderState::Apply).
        Tintora::PrepareValueBlock(program.uniforms, sheet, program.block.data());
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
