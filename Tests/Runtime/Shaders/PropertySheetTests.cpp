#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"

namespace
{
class PropertySheetLookups : public testing::Test
{
protected:
    void SetUp() override { Tintora::InitializeShaderSystem(); }

    static int Name(const char* name) { return FastPropertyName(name).index; }
    static Vector4f Lookup(const Tintora::PropertySheet& sheet, int name, int* source)
    {
        return *sheet.GetVectorValueProp(name, source);
    }
};

// Drawing lookups answer from the sheet's recent entries: a copy must not write through to the original's
// values, names sharing a cache slot must not answer for each other, and a built-in handle is still the
// device's value and a missing one still the global sheet's.
TEST_F(PropertySheetLookups, CachedEntriesStayTheirSheetsAndNames)
{
    Tintora::PropertySheet original;
    const int a = Name("_SheetCacheA");
    original.SetVector(a, Vector4f(1, 2, 3, 4));
    Tintora::PropertySheet copy(original);
    copy.SetVector(a, Vector4f(5, 6, 7, 8));
    int source = -1;
    EXPECT_EQ(Lookup(original, a, &source).x, 1);
    EXPECT_EQ(source, Tintora::kPropSourceOwn);
    EXPECT_EQ(Lookup(copy, a, &source).x, 5);
    EXPECT_EQ(copy.GetVector(a).x, 5);

    // Every name of a slot's row, set and then read back.
    for (int i = 0; i < 40; ++i)
        original.SetFloat(a + i, float(i));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(*original.GetFloatValueProp(a + i, &source), float(i)) << i;
    original.SetVectorComponent(a, 1, 9);
    original.SetVector(a, Vector4f(0, 0, 0, 10));
    EXPECT_EQ(Lookup(original, a, &source).w, 10);
    EXPECT_EQ(original.GetVector(a).w, 10);

    const int builtin = 0x40000000 + 1;
    original.SetVector(builtin, Vector4f(3, 3, 3, 3));
    Lookup(original, builtin, &source);
    EXPECT_EQ(source, Tintora::kPropSourceBuiltin);

    const int global = Name("_SheetCacheGlobal");
    Tintora::GetGlobalProperties()->SetVector(global, Vector4f(2, 0, 0, 0));
    EXPECT_EQ(Lookup(original, global, &source).x, 2);
    EXPECT_EQ(source, Tintora::kPropSourceGlobal);
    original.SetVector(global, Vector4f(4, 0, 0, 0));
    EXPECT_EQ(Lookup(original, global, &source).x, 4);
    EXPECT_EQ(source, Tintora::kPropSourceOwn);
}

// One sheet applied with more programs than it keeps answers for, in turn: each block must be its own
// program's, whichever kept answer was used last or was given up for another program.
TEST_F(PropertySheetLookups, KeptValueBlocksOfProgramsAppliedInTurn)
{
    constexpr int kPrograms = 6;
    Tintora::PropertySheet sheet;
    std::vector<std::unique_ptr<GpuProgramUniforms>> programs;
    for (int p = 0; p < kPrograms; ++p)
    {
        const std::string first = "_TurnA" + std::to_string(p), second = "_TurnB" + std::to_string(p);
        sheet.SetVector(Name(first.c_str()), Vector4f(float(p), 0, 0, 0));
        sheet.SetVector(Name(second.c_str()), Vector4f(float(10 * p), 0, 0, 0));
        auto uniforms = std::make_unique<GpuProgramUniforms>();
        uniforms->AddVectorParam(0, 0, 4, first.c_str(), -1, nullptr);
        // Some programs read one value only, so the blocks differ in length too.
        if (p % 2 == 0)
            uniforms->AddVectorParam(1, 0, 4, second.c_str(), -1, nullptr);
        uniforms->MakeReady();
        programs.push_back(std::move(uniforms));
    }
    for (int order : {0, 1, 0, 2, 2, 5, 3, 4, 1, 5, 0, 3})
    {
        SCOPED_TRACE(testing::Message() << "program " << order);
        const GpuProgramUniforms& uniforms = *programs[size_t(order)];
        std::vector<float> block(size_t(uniforms.GetValueSize()) / 4 + 4, -1.0f);
        const uint8_t* end =
            Tintora::PrepareValueBlock(*programs[size_t(order)], sheet, reinterpret_cast<uint8_t*>(block.data()));
        ASSERT_EQ(end - reinterpret_cast<const uint8_t*>(block.data()), uniforms.GetValueSize());
        std::multiset<float> firsts;
        for (size_t i = 0; i < uniforms.GetValueParams().size(); ++i)
            firsts.insert(block[i * 4]);
        std::multiset<float> expected = {float(order)};
        if (order % 2 == 0)
            expected.insert(float(10 * order));
        EXPECT_EQ(firsts, expected);
    }
}

// The first float of each value parameter's slot in a block PrepareValueBlock wrote, by name.
std::map<int, float> FirstFloats(const GpuProgramUniforms& uniforms, const std::vector<uint8_t>& block)
{
    std::map<int, float> firsts;
    const uint8_t* in = block.data();
    for (const GpuProgramValueParam& param : uniforms.GetValueParams())
    {
        int32_t count = 4;
        if (param.rows != 1)
        {
            std::memcpy(&count, in, 4);
            in += 4;
        }
        std::memcpy(&firsts[param.name], in, 4);
        in += size_t(count) * 4;
    }
    return firsts;
}

// Applying a pass keeps what a program's parameters resolve to in the sheet. The kept answers must follow
// every change a lookup would see: values written in place, a property appearing in the global sheet and
// then in the sheet itself, a matrix moving in the sheet's float buffer, the program's parameters changing,
// device values read from the device of the moment, and a copy of the description outliving the original.
TEST_F(ShaderTest, KeptValueBlocksFollowTheSheetsAndTheProgram)
{
    const auto Name = [](const char* name) { return FastPropertyName(name).index; };
    // The global sheet outlives the test: a name of its own per run starts out missing there.
    static int s_Runs = 0;
    const std::string laterName = "_KeptLater" + std::to_string(s_Runs++);
    const int own = Name("_KeptOwn"), later = Name(laterName.c_str()), scalar = Name("_KeptScalar");
    const int matrix = Name("_KeptMatrix"), added = Name("_KeptAdded"), time = Name("_Time");
    ASSERT_NE(uint32_t(time) & 0x40000000u, 0u);
    auto uniforms = std::make_unique<GpuProgramUniforms>();
    uniforms->AddVectorParam(0, 0, 4, "_KeptOwn", -1, nullptr);
    uniforms->AddVectorParam(1, 0, 4, laterName.c_str(), -1, nullptr);
    uniforms->AddVectorParam(2, 0, 1, "_KeptScalar", -1, nullptr);
    uniforms->AddMatrixParam(3, 0, "_KeptMatrix", 4, 4, -1, nullptr);
    uniforms->AddVectorParam(4, 0, 4, "_Time", -1, nullptr);
    ASSERT_EQ(uniforms->GetValueParams().size(), 5u);

    Tintora::PropertySheet sheet;
    sheet.SetVector(own, Vector4f(1, 0, 0, 0));
    sheet.SetFloat(scalar, 3);
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecTime, Vector4f(7, 0, 0, 0));
    const auto prepare = [&](GpuProgramUniforms& u) {
        std::vector<uint8_t> block(size_t(u.GetValueSize()) + 16);
        Tintora::PrepareValueBlock(u, sheet, block.data());
        return FirstFloats(u, block);
    };
    std::map<int, float> values = prepare(*uniforms);
    EXPECT_EQ(values[own], 1);
    EXPECT_EQ(values[later], 0);
    EXPECT_EQ(values[scalar], 3);
    EXPECT_EQ(values[matrix], 1); // the identity
    EXPECT_EQ(values[time], 7);

    sheet.SetVector(own, Vector4f(2, 0, 0, 0));
    sheet.SetFloat(scalar, 4);
    Tintora::GetGlobalProperties()->SetVector(later, Vector4f(5, 0, 0, 0));
    const float nine[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    float sixteen[16] = {};
    sixteen[0] = 16;
    sheet.SetFloatArray(matrix, 9, nine);
    sheet.SetFloatArray(matrix, 16, sixteen);
    values = prepare(*uniforms);
    EXPECT_EQ(values[own], 2);
    EXPECT_EQ(values[later], 5);
    EXPECT_EQ(values[scalar], 4);
    EXPECT_EQ(values[matrix], 16);

    sheet.SetVector(later, Vector4f(6, 0, 0, 0));
    EXPECT_EQ(prepare(*uniforms)[later], 6);

    uniforms->AddVectorParam(5, 0, 4, "_KeptAdded", -1, nullptr);
    sheet.SetVector(added, Vector4f(8, 0, 0, 0));
    values = prepare(*uniforms);
    EXPECT_EQ(values[added], 8);
    EXPECT_EQ(values[own], 2);

    GpuProgramUniforms copy = *uniforms;
    uniforms.reset();
    EXPECT_EQ(prepare(copy)[own], 2);

    SetGfxDevice(nullptr);
    EXPECT_EQ(prepare(copy)[time], 0);
    SetGfxDevice(&device);
}
} // namespace

// The global sheet outlives devices (an engine restart in one process makes a new one): a texel size that is a
// device parameter goes into the device of the moment. Guards against the sheet writing into a device that is
// gone, as it did with the pointer it kept from the first device.
TEST_F(ShaderTest, DeviceTexelSizesGoToTheDeviceOfTheMoment)
{
    const int clip = FastPropertyName("_GUIClipTexture").index;
    Texture2D* wide = CreateObjectFromCode<Texture2D>();
    Texture2D* tall = CreateObjectFromCode<Texture2D>();
    ASSERT_TRUE(wide->InitTexture(16, 8, TextureFormat::Alpha8, 0, 1, 0));
    ASSERT_TRUE(tall->InitTexture(4, 32, TextureFormat::Alpha8, 0, 1, 0));
    const auto TexelSize = [](const GfxDevice& on) {
        return on.GetBuiltinParamValues().GetVectorParam(kShaderVecGUIClipTextureTexelSize);
    };

    Tintora::SetGlobalTextureProperty(clip, *wide);
    EXPECT_EQ(TexelSize(device), Vector4f(1.0f / 16, 1.0f / 8, 16, 8));
    {
        TextureTestDevice next;
        Tintora::SetGlobalTextureProperty(clip, *tall);
        EXPECT_EQ(TexelSize(next), Vector4f(1.0f / 4, 1.0f / 32, 4, 32));
        EXPECT_EQ(TexelSize(device), Vector4f(1.0f / 16, 1.0f / 8, 16, 8));
    }
    SetGfxDevice(&device);
    Tintora::SetGlobalTextureProperty(clip, *tall);
    EXPECT_EQ(TexelSize(device), Vector4f(1.0f / 4, 1.0f / 32, 4, 32));
    DestroyObjectNow(wide);
    DestroyObjectNow(tall);
}

// Binding a texture with its texel size: the environment joins the texture, and the texel and device sizes go to
// the out vector and to the device's built-in vector; nothing bound leaves both and answers 0.
TEST_F(ShaderTest, TextureAndTexelSizeGoToTheEnvironmentAndTheDevice)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(16, 8, TextureFormat::Alpha8, 0, 1, 0));
    const auto DeviceVector = [this] {
        return device.GetBuiltinParamValues().GetVectorParam(kShaderVecGUIClipTextureTexelSize);
    };
    const Vector4f expected(1.0f / 16, 1.0f / 8, 16, 8);
    Tintora::TexEnv env("", "", Tintora::kPropTexDim2D, 0);
    Vector4f out(0, 0, 0, 0);
    EXPECT_EQ(env.SetTextureAndTexelSize(texture, &out, kShaderVecGUIClipTextureTexelSize),
              uint32_t(texture->GetTextureID().m_ID));
    EXPECT_EQ(env.textureID, uint32_t(texture->GetTextureID().m_ID));
    EXPECT_EQ(env.dimension, Tintora::kPropTexDim2D);
    EXPECT_EQ(env.GetTexture(), texture);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(DeviceVector(), expected);

    out = Vector4f(7, 7, 7, 7);
    EXPECT_EQ(env.SetTextureAndTexelSize(nullptr, &out, kShaderVecGUIClipTextureTexelSize), 0u);
    EXPECT_EQ(env.textureID, 0u);
    EXPECT_EQ(env.GetTexture(), nullptr);
    EXPECT_EQ(out, Vector4f(7, 7, 7, 7));
    EXPECT_EQ(DeviceVector(), expected);
    DestroyObjectNow(texture);
}

// A built-in slot bound with the shader system up goes through its environment: the environment follows the
// texture and the slot's texel-size vector is the texture's.
TEST_F(ShaderTest, BuiltinSlotsBindThroughTheirEnvironments)
{
    const BuiltinTextureSlot previous = GetBuiltinTextureSlot(kShaderVecLightmapTexelSize);
    const Vector4f previousSize = device.GetBuiltinParamValues().GetVectorParam(kShaderVecLightmapTexelSize);
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(32, 4, TextureFormat::Alpha8, 0, 1, 0));

    BindBuiltinTextureEnv(kShaderVecLightmapTexelSize, texture);
    Tintora::TexEnv& env = Tintora::GetBuiltinTexEnv(kShaderTexLightmap);
    EXPECT_EQ(env.GetTexture(), texture);
    EXPECT_EQ(env.effectiveTextureID, uint32_t(texture->GetTextureID().m_ID));
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecLightmapTexelSize),
              Vector4f(1.0f / 32, 1.0f / 4, 32, 4));
    texture->GetSettings().m_MipBias = 0.5f;
    texture->ApplySettings();
    EXPECT_EQ(env.mipBias, 0.5f);

    BindBuiltinTextureEnv(kShaderVecLightmapTexelSize, nullptr);
    EXPECT_EQ(Tintora::GetBuiltinTexEnv(kShaderTexLightmap).GetTexture(), nullptr);
    EXPECT_EQ(GetBuiltinTextureSlot(kShaderVecLightmapTexelSize).texture.m_ID, 0);
    DestroyObjectNow(texture);
    BindBuiltinTextureSlotByID(kShaderVecLightmapTexelSize, previous.texture, previous.dimension);
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecLightmapTexelSize, previousSize);
}

TEST(TexEnvDimensions, OnlyVolumeTexturesNeedTheDevice)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool had3D = caps.has3DTextures;
    for (const bool has3D : {false, true})
    {
        caps.has3DTextures = has3D;
        for (int dimension = Tintora::kPropTexDimNone; dimension <= Tintora::kPropTexDimAny; ++dimension)
            EXPECT_EQ(Tintora::TexEnv::IsDimensionSupported(dimension),
                      dimension != Tintora::kPropTexDim3D || has3D)
                << dimension << " " << has3D;
    }
    caps.has3DTextures = had3D;
}

// Placement and binding: a scale within a millionth of 1 is exactly 1 and keeps the identity, a real one clears
// it; an empty environment binds the fallback of its declared dimension (an "any" one then reports 2D); a texture
// with a coordinate scale of (0.5, 1) halves the matrix's first row and needs a matrix.
TEST_F(ShaderTest, TexEnvPlacementAndBinding)
{
    Tintora::TexEnv env("", "", Tintora::kPropTexDimAny, 0);
    env.SetScale(1.0000001f, 1);
    EXPECT_TRUE(env.identityMatrix);
    EXPECT_EQ(env.matrix[0], 1.0f);
    env.SetScale(2, 1);
    EXPECT_FALSE(env.identityMatrix);
    EXPECT_EQ(env.matrix[0], 2.0f);

    InitBuiltinTextures();
    Tintora::TexEnv empty("", "", Tintora::kPropTexDimAny, 0);
    TexEnvBindingRecord record;
    empty.FillBindingInfo(3, -1, nullptr, record);
    EXPECT_EQ(record.textureID, GetDefaultTextureIDForDimension(kTexDim2D).m_ID);
    EXPECT_NE(record.textureID, 0);
    EXPECT_EQ(record.reserved, 3);
    EXPECT_EQ(record.flags, 0x100 | Tintora::kPropTexDim2D);

    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(8, 8, TextureFormat::Alpha8, 0, 1, 0));
    texture->SetUVScale(0.5f, 1);
    Tintora::TexEnv scaled("", "", Tintora::kPropTexDim2D, 0);
    scaled.SetTextureAndTexelSize(texture, nullptr, -1);
    scaled.FillBindingInfo(0, -1, nullptr, record);
    EXPECT_EQ(record.flags & 0x100, 0);
    EXPECT_EQ(record.matrix[0], 0.5f);
    EXPECT_EQ(record.matrix[5], 1.0f);
    DestroyObjectNow(texture);
    ResetBuiltinTextures();
}
