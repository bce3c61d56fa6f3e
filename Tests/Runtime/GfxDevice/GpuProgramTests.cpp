/*
 * Checks two things: how parameters added to a GpuProgramUniforms become one packed block of
 * values, and how a program text is matched to the renderer that is to run it. The block tests add
 * parameters, size a byte vector from GetValueSize, let PrepareValues fill it from a TestSheet and
 * read the bytes back at fixed offsets. The creation tests share a fixture that makes its own null
 * device the current one; each sets the renderer number before it asks for a program, since the
 * outcome depends on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
// A sheet of floats by name; vectors are (value, value + 1, value + 2, value + 3).
class TestSheet : public GpuProgramValueSource
{
public:
    std::map<int, float> values;
    // How many floats the sheet claims to hold for a matrix; a test raises it to 32 to answer with
    // more than a 4 by 4 matrix takes.
    int matrixFloats = 16;

    // Sets the source for a missing name too, which then reads as 0. The vector and matrix getters
    // call this one, so their source is set the same way.
    float GetFloatValueProp(int name, int* source) const override
    {
        *source = values.count(name) ? kSourceOwnSheet : kSourceMissing;
        return values.count(name) ? values.at(name) : 0.0f;
    }
    Vector4f GetVectorValueProp(int name, int* source) const override
    {
        const float v = GetFloatValueProp(name, source);
        return Vector4f(v, v + 1, v + 2, v + 3);
    }
    int GetMatrixValueProp(int name, int floatCount, float* out, int* source) const override
    {
        const float v = GetFloatValueProp(name, source);
        // A sheet may answer more than it was asked for; the block must not take it.
        for (int i = 0; i < std::min(floatCount, matrixFloats); ++i)
            out[i] = v + float(i);
        // The sheet's own size is returned, not the number of floats copied: asked for 16 with
        // matrixFloats at 32, it writes 16 and answers 32.
        return matrixFloats;
    }
    // The property's index doubles as the texture ID, so a test can tell which property filled a
    // record. The record is written even when the name is absent; only the return value tells the
    // two cases apart.
    bool FillTextureBinding(int name, int dimension, int, TexEnvBindingRecord& out) const override
    {
        out.textureID = name;
        out.flags = uint16_t(dimension);
        return values.count(name) != 0;
    }
    // Ten times the name, so that a handle in the block can be traced to its property. The source
    // is left untouched.
    int32_t GetBufferValueProp(int name, int*) const override { return name * 10; }
};

int Name(const char* name)
{
    return FastPropertyName(name).index;
}

// Copies the bytes instead of casting the pointer, so the range may start at any offset in the
// block. A tail shorter than four bytes is dropped.
std::vector<float> Floats(const uint8_t* begin, const uint8_t* end)
{
    std::vector<float> floats(size_t(end - begin) / 4);
    std::memcpy(floats.data(), begin, floats.size() * 4);
    return floats;
}

// Names known as builtins go to the builtin arrays, indexed by constant. They add no bytes to the
// value block and nothing to the set of used properties, which is why both stay empty here.
TEST(GpuProgramUniforms, TheScaleBuiltinTakesNoValueParameter)
{
    GpuProgramUniforms uniforms;
    SortedIntSet used;
    uniforms.AddVectorParam(7, 0, 4, "orrin_Scale", -1, &used);
    uniforms.AddMatrixParam(3, 0, "glstate_matrix_mvp", 4, 4, -1, &used);
    EXPECT_TRUE(uniforms.GetValueParams().empty());
    EXPECT_EQ(uniforms.GetValueSize(), 0);
    EXPECT_EQ(uniforms.GetBuiltinParams().vec[kShaderInstanceVecOrrinScale].gpuIndex, 7);
    EXPECT_EQ(uniforms.GetBuiltinParams().mat[kShaderInstanceMatGLStateMatrixMvp].rows, 4);
    EXPECT_TRUE(used.GetValues().empty());
}

// The value block is read by position, so its order must be the name order whatever the order of addition.
TEST(GpuProgramUniforms, ValueBlockLayout)
{
    const int a = Name("_LayoutA"), b = Name("_LayoutB"), m = Name("_LayoutM"), t = Name("_LayoutT");
    GpuProgramUniforms uniforms;
    SortedIntSet used;
    uniforms.AddVectorParam(1, 0, 4, "_LayoutB", -1, &used);
    uniforms.AddVectorParam(2, 0, 1, "_LayoutA", -1, &used);
    uniforms.AddMatrixParam(3, 0, "_LayoutM", 4, 4, -1, &used);
    uniforms.AddTextureParam(4, 0, "_LayoutT", kTexDim2D, &used);
    uniforms.AddBufferParam(5, "_LayoutBuffer", &used);
    uniforms.AddVectorParam(6, 0, 4, "_LayoutB", -1, &used);
    EXPECT_EQ(uniforms.GetState(), GpuProgramUniforms::kStateChanged);
    // In block order: _LayoutA at 0, _LayoutB at 16 and again at 32, the matrix at 48, the texture
    // record at 116 and the buffer at 196, 200 bytes in all. The single float of _LayoutA still
    // takes 16.
    EXPECT_EQ(uniforms.GetValueSize(), 16 + 16 + 68 + 80 + 4 + 16);
    // A property used twice counts once.
    EXPECT_EQ(used.GetValues().size(), 5u);
    // The second _LayoutB adds 16 bytes to the block but none to the set: 184 here against 200
    // above.
    EXPECT_EQ(used.GetByteTotal(), 16 + 16 + 68 + 80 + 4);

    TestSheet sheet;
    sheet.values = {{a, 10}, {b, 20}, {m, 30}, {t, 1}};
    std::vector<uint8_t> block(size_t(uniforms.GetValueSize()) + 64, 0xEE);
    bool missing = false;
    uint8_t* end = uniforms.PrepareValues(sheet, block.data(), &missing);
    EXPECT_EQ(uniforms.GetState(), GpuProgramUniforms::kStateReady);
    EXPECT_EQ(end - block.data(), uniforms.GetValueSize());
    EXPECT_FALSE(missing);

    // The offsets read below hold only if _LayoutA got the smaller index, which follows from the
    // order of the Name calls above.
    ASSERT_LT(a, b);
    const std::vector<float> floats = Floats(block.data(), block.data() + 48);
    // The float is written as (value, 0, 0, 0); then the two vectors of _LayoutB.
    EXPECT_EQ(floats, (std::vector<float>{10, 0, 0, 0, 20, 21, 22, 23, 20, 21, 22, 23}));
    // A matrix is stored as an int32 count of floats followed by the floats themselves, so its 68
    // bytes are 4 + 16 * 4 and its values start at 52.
    int32_t count = 0;
    std::memcpy(&count, block.data() + 48, 4);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(Floats(block.data() + 52, block.data() + 60), (std::vector<float>{30, 31}));
    TexEnvBindingRecord texture;
    std::memcpy(&texture, block.data() + 116, sizeof texture);
    EXPECT_EQ(texture.textureID, t);
    int32_t buffer = 0;
    std::memcpy(&buffer, block.data() + 196, 4);
    EXPECT_EQ(buffer, Name("_LayoutBuffer") * 10);

    const GpuProgramValueParam* param = nullptr;
    // Starts at a value the lookup would not give, so that -1 below proves it was written.
    int constantBuffer = 7;
    param = uniforms.FindValueParam(m, &constantBuffer);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->rows, 4);
    EXPECT_EQ(constantBuffer, -1);
    // The dimension is part of the key: the same name asked for as a cube map is not found.
    EXPECT_EQ(uniforms.FindTextureParam(t, kTexDimCUBE), nullptr);
    EXPECT_NE(uniforms.FindTextureParam(t, kTexDim2D), nullptr);
}

// A matrix larger than the 16 floats its block reserves used to be written past the block's end.
TEST(GpuProgramUniforms, MatrixValuesStayInsideTheirBlock)
{
    GpuProgramUniforms uniforms;
    uniforms.AddMatrixParam(0, 0, "_WideMatrix", 4, 8, -1, nullptr);
    uniforms.AddVectorParam(1, 0, 4, "_ZAfterMatrix", -1, nullptr);
    TestSheet sheet;
    sheet.matrixFloats = 32;
    // The 64 bytes of 0xEE after the block are a guard: a matrix written too long changes them,
    // and the loop below names the first byte hit.
    std::vector<uint8_t> block(size_t(uniforms.GetValueSize()) + 64, 0xEE);
    uint8_t* end = uniforms.PrepareValues(sheet, block.data(), nullptr);
    EXPECT_LE(end - block.data(), uniforms.GetValueSize());
    for (size_t i = size_t(uniforms.GetValueSize()); i < block.size(); ++i)
        ASSERT_EQ(block[i], 0xEE) << "byte " << i;
}

// The empty sheet returns false from FillTextureBinding, and PrepareValues passes that on through
// its flag.
TEST(GpuProgramUniforms, MissingTexturesAreReported)
{
    GpuProgramUniforms uniforms;
    uniforms.AddTextureParam(0, 0, "_NotInTheSheet", kTexDim2D, nullptr);
    std::vector<uint8_t> block(size_t(uniforms.GetValueSize()));
    bool missing = false;
    uniforms.PrepareValues(TestSheet(), block.data(), &missing);
    EXPECT_TRUE(missing);
}

// Insert reports where the value belongs: 2 goes in front of 5, at 0, and 9 after both, at 2.
TEST(SortedIntSet, KeepsOrderAndRefusesDuplicates)
{
    SortedIntSet set;
    EXPECT_TRUE(set.Insert(5).inserted);
    EXPECT_EQ(set.Insert(2).position, 0u);
    EXPECT_FALSE(set.Insert(5).inserted);
    EXPECT_EQ(set.Insert(9).position, 2u);
    EXPECT_EQ(set.GetValues(), (std::vector<int>{2, 5, 9}));
}

class ProgramCreationTest : public testing::Test
{
protected:
    ProgramCreationTest() { SetGfxDevice(&device); }
    // Runs before the device member is destroyed, so the current device is never left pointing at
    // a dead one.
    ~ProgramCreationTest() override { SetGfxDevice(nullptr); }

    // The renderer number of a device of another kind.
    class Device : public NullGfxDevice
    {
    public:
        void SetRendererNumber(int renderer) { m_Renderer = renderer; }
    } device;
};

// A text must fit the renderer exactly: GLES3 texts are refused on ES 2.0 and GLES texts on ES
// 3.0. The null renderer takes a text of no known kind. An empty text passes this check, although
// creating a program from it fails with an error, as the next test shows.
TEST_F(ProgramCreationTest, ProgramKindsByRenderer)
{
    struct Case
    {
        const char* text;
        int renderer;
        bool runnable;
    };
    const Case cases[] = {
        {"!!GLES3 void main(){}", kGfxRendererOpenGLES30, true},
        {"!!GLES3 void main(){}", kGfxRendererOpenGLES20, false},
        {"!!GLES void main(){}", kGfxRendererOpenGLES20, true},
        {"!!GLES void main(){}", kGfxRendererOpenGLES30, false},
        {"!!GLSL", kGfxRendererOpenGLES30, false},
        {"3.0-!!ARBfp1.0", kGfxRendererOpenGLES30, false},
        {"ps_3_0", kGfxRendererOpenGLES30, false},
        {"metal_vs", kGfxRendererMetal, true},
        {"metal_vs", kGfxRendererOpenGLES30, false},
        {"anything", kGfxRendererNull, true},
        {"", kGfxRendererOpenGLES30, true},
    };
    for (const Case& c : cases)
    {
        device.SetRendererNumber(c.renderer);
        EXPECT_EQ(CanCreateGpuProgram(c.text), c.runnable) << c.text << " on " << c.renderer;
    }
}

TEST_F(ProgramCreationTest, UnknownTextsLeaveAnError)
{
    device.SetRendererNumber(kGfxRendererOpenGLES30);
    GpuProgramParameters empty;
    EXPECT_EQ(device.CreateGpuProgram("", empty), nullptr);
    ASSERT_NE(empty.GetErrors(), nullptr);
    ASSERT_EQ(empty.GetErrors()->size(), 1u);
    EXPECT_EQ(empty.GetErrors()->begin()->message, "Empty program string");
    EXPECT_EQ(empty.GetErrors()->begin()->line, -1);
    EXPECT_FALSE(empty.GetErrors()->begin()->warning);

    GpuProgramParameters unknown;
    EXPECT_EQ(CreateGpuProgramFromSource("0123456789abcdef", unknown), nullptr);
    ASSERT_NE(unknown.GetErrors(), nullptr);
    ASSERT_EQ(unknown.GetErrors()->size(), 1u);
    // The message quotes just the first ten characters of the sixteen given.
    EXPECT_EQ(unknown.GetErrors()->begin()->message, "Unrecognized program string: 0123456789 ...");

    // This text also gives no program, but records nothing, so the error list is still null rather
    // than empty.
    GpuProgramParameters failed;
    EXPECT_EQ(CreateGpuProgramFromSource("!!error", failed), nullptr);
    EXPECT_EQ(failed.GetErrors(), nullptr);
}

TEST_F(ProgramCreationTest, GlslTextsGoToTheDevicesProgramWithoutTheirPrefix)
{
    // Static, so that the lambda can write to it without a capture.
    static std::string s_Source;
    SetGlslProgramFactory(
        [](const std::string& source, GpuProgramParameters&) -> GpuProgram*
        {
            s_Source = source;
            return nullptr;
        });
    device.SetRendererNumber(kGfxRendererOpenGLES30);
    GpuProgramParameters parameters;
    CreateGpuProgramFromSource("!!GLES3#version 300 es", parameters);
    EXPECT_EQ(s_Source, "#version 300 es");
    SetGlslProgramFactory(nullptr);
}
} // namespace
