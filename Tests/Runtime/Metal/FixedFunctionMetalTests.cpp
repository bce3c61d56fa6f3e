/*
 * Exercises the generator that turns a fixed-function state into a key and the key into Metal
 * shader text. Small helpers build states and packed combiner words, and one table of named states
 * feeds both the pipeline test, which compiles on a device, and the reference test, which compares
 * text. A draw test places constants by uniform row and reads pixels back. The remaining tests
 * need no device: they check single combiner statements, the fields that the key orderings
 * compare, and the offsets in the uniform descriptions.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Metal/FixedFunctionMetal.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalTestDevice.h"

namespace
{
namespace FF = FixedFunctionMetal;

// Sources 0 previous, 1 texture, 2 constant, 3 vertex colour; modifiers 0 colour, 1 alpha, 2 1-colour, 3 1-alpha.
constexpr uint32_t FixedFunctionMetalCombiner(uint32_t op, uint32_t a, uint32_t modA, uint32_t b = 0,
                                              uint32_t modB = 0, uint32_t scale = 1)
{
    // The scale sits from bit 24, the first operand from bit 16, the operation from bit 8 and the
    // second operand from bit 0. An operand is its source in two bits with the modifier above it.
    // So (2, 1, 0, 3, 0, 2), texture plus vertex colour times two, packs to 0x02010203.
    return scale << 24 | (a | modA << 2) << 16 | op << 8 | (b | modB << 2);
}
// The three-source forms: selector 0 interpolate, 1 multiply-add, 2 unsupported, 3 multiply-subtract.
constexpr uint32_t FixedFunctionMetalCombiner3(uint32_t selector, uint32_t a, uint32_t b, uint32_t c)
{
    // Bit 15 marks a three-source word and the selector takes the two bits above bit 12. The scale
    // is fixed at 1 and no modifiers are packed. The operands combine as a times c plus or minus
    // b, or as a mix from b to a by c, with c read through its alpha. For example (3, 0, 1, 3)
    // packs to 0x0100E301.
    return 1u << 24 | a << 16 | 0x8000u | selector << 13 | c << 8 | b;
}
// Takes the texture unchanged: 0x01010000. The second operand is left at 0, which a replace
// doesn't read.
constexpr uint32_t kFixedFunctionMetalReplace = FixedFunctionMetalCombiner(0, 1, 0);
constexpr uint32_t kFixedFunctionMetalModulate = FixedFunctionMetalCombiner(1, 1, 0, 3, 0);
constexpr uint32_t kFixedFunctionMetalConstant = FixedFunctionMetalCombiner(0, 2, 0);

// The defaults describe a plain 2D unit with an identity texture matrix. As the table below uses
// them, texGen 1 is sphere map, 2 object linear, 3 eye linear, 4 cube reflection and 5 cube
// normal, and dimension 4 is a cube texture.
FF::State::Unit FixedFunctionMetalUnit(uint32_t color, uint32_t alpha, int texGen = 0, int dimension = 2,
                                       bool identity = true, bool projected = false)
{
    return {color, alpha, texGen, dimension, identity, projected};
}

// The position in the list becomes the unit number, which in turn selects the texture slot and the
// textureEnvColor constant. There is no bounds check here, and a key keeps at most eight units.
FF::State FixedFunctionMetalUnits(std::initializer_list<FF::State::Unit> units)
{
    FF::State s;
    for (const FF::State::Unit& unit : units)
        s.units[s.unitCount++] = unit;
    return s;
}

// Light types are 0 spot, 1 directional and 2 point, and their order in the list is the light
// number. A colorMaterial of 1 takes emission from the colour, 2 takes ambient and diffuse, and 3
// is the value the key test uses as unsupported. Normals are switched on here, so a case without
// them has to clear the flag afterwards.
FF::State FixedFunctionMetalLit(std::initializer_list<int> types, int colorMaterial = 0, bool specular = false)
{
    FF::State s;
    s.lighting = true;
    s.normals = true;
    for (int type : types)
        s.lightTypes[s.lightCount++] = type;
    s.colorMaterial = colorMaterial;
    s.separateSpecular = specular;
    return s;
}

// Works on its own copy of the state, so a shared base can be varied several times without one
// change leaking into the next.
template <class F>
FF::State FixedFunctionMetalWith(FF::State s, F change)
{
    change(s);
    return s;
}

struct FixedFunctionMetalCase
{
    // The name labels a failing case and is also written into the reference text as a "////"
    // heading, so renaming a case changes the reference file.
    const char* name;
    FF::State state;
};

// The table is read in order by the reference test, so adding, moving or editing a row means
// regenerating the reference texts. A new row is also compiled into a pipeline without further
// work.
std::vector<FixedFunctionMetalCase> FixedFunctionMetalCases()
{
    using S = FF::State;
    const auto with = [](S s, auto change) { return FixedFunctionMetalWith(s, change); };
    const uint32_t mod = kFixedFunctionMetalModulate;
    // The rows cover texture generation modes 0 to 5, fog modes 1 to 3 and alpha tests 1 to 7, and
    // one row each fills all eight units and all eight lights. Units differ in their colour and
    // alpha words in several rows, so that the two targets are emitted separately.
    return {
        {"unlit vertex colour", S()},
        {"unlit constant colour", with(S(), [](S& s) { s.vertexColors = false; })},
        {"replace texture", FixedFunctionMetalUnits({FixedFunctionMetalUnit(kFixedFunctionMetalReplace,
                                                                            kFixedFunctionMetalReplace)})},
        {"combiners without the texture, units 4 to 7 read their constants",
         FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod), FixedFunctionMetalUnit(mod, mod),
                                  FixedFunctionMetalUnit(mod, mod), FixedFunctionMetalUnit(mod, mod),
                                  FixedFunctionMetalUnit(kFixedFunctionMetalConstant, kFixedFunctionMetalConstant),
                                  FixedFunctionMetalUnit(mod, FixedFunctionMetalCombiner(1, 0, 0, 2, 1)),
                                  FixedFunctionMetalUnit(FixedFunctionMetalCombiner(2, 0, 0, 2, 0), mod),
                                  FixedFunctionMetalUnit(FixedFunctionMetalCombiner(0, 2, 3), mod)})},
        {"add, add signed, subtract, scaled",
         FixedFunctionMetalUnits(
             {FixedFunctionMetalUnit(FixedFunctionMetalCombiner(2, 1, 0, 3, 0, 2), FixedFunctionMetalCombiner(3, 1, 1, 0, 1)),
              FixedFunctionMetalUnit(FixedFunctionMetalCombiner(4, 0, 0, 1, 2, 4), FixedFunctionMetalCombiner(4, 0, 1, 1, 3))})},
        {"interpolate, multiply-add, multiply-subtract",
         FixedFunctionMetalUnits({FixedFunctionMetalUnit(FixedFunctionMetalCombiner3(0, 1, 3, 2),
                                                         FixedFunctionMetalCombiner3(1, 1, 3, 2)),
                                  FixedFunctionMetalUnit(FixedFunctionMetalCombiner3(3, 0, 1, 3), mod)})},
        {"dot products", FixedFunctionMetalUnits({FixedFunctionMetalUnit(FixedFunctionMetalCombiner(6, 1, 0, 3, 0),
                                                                         FixedFunctionMetalCombiner(0, 1, 1)),
                                                  FixedFunctionMetalUnit(FixedFunctionMetalCombiner(6, 0, 0, 1, 0),
                                                                         FixedFunctionMetalCombiner(6, 0, 0, 1, 0)),
                                                  FixedFunctionMetalUnit(FixedFunctionMetalCombiner(7, 0, 0, 1, 0),
                                                                         FixedFunctionMetalCombiner(7, 0, 0, 1, 0))})},
        {"texture matrix, projected", FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod, 0, 2, false, true)})},
        {"texture matrix", FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod, 0, 2, false)})},
        {"sphere map", FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod, 1)})},
        {"object and eye linear",
         FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod, 2), FixedFunctionMetalUnit(mod, mod, 3)})},
        {"cube reflection and normal",
         FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod, 4, 4), FixedFunctionMetalUnit(mod, mod, 5, 4)})},
        {"cube", FixedFunctionMetalUnits({FixedFunctionMetalUnit(kFixedFunctionMetalReplace,
                                                                 kFixedFunctionMetalReplace, 0, 4)})},
        {"lighting, no lights", FixedFunctionMetalLit({})},
        {"lighting without normals", with(FixedFunctionMetalLit({1}), [](S& s) { s.normals = false; })},
        {"directional light, textured",
         with(FixedFunctionMetalLit({1}), [](S& s) {
             // With vertex colours off the program takes its colour from constants, so this row's
             // layout holds position, normal and one set of coordinates.
             s.vertexColors = false;
             s.units[s.unitCount++] = FixedFunctionMetalUnit(kFixedFunctionMetalModulate, kFixedFunctionMetalModulate);
         })},
        {"directional and point", FixedFunctionMetalLit({1, 2})},
        {"spot, point, directional with specular", FixedFunctionMetalLit({0, 2, 1, 0, 2, 1, 0, 2}, 0, true)},
        {"emission from colour", FixedFunctionMetalLit({1}, 1)},
        {"ambient and diffuse from colour, constant colour",
         with(FixedFunctionMetalLit({2}, 2), [](S& s) { s.vertexColors = false; })},
        {"fog linear", with(FixedFunctionMetalUnits({FixedFunctionMetalUnit(mod, mod)}), [](S& s) { s.fogMode = 1; })},
        {"fog exponential, lit", with(FixedFunctionMetalLit({2}), [](S& s) { s.fogMode = 2; })},
        {"fog exponential squared", with(S(), [](S& s) { s.fogMode = 3; })},
        {"alpha never", with(S(), [](S& s) { s.alphaTest = 1; })},
        {"alpha less", with(S(), [](S& s) { s.alphaTest = 2; })},
        {"alpha equal", with(S(), [](S& s) { s.alphaTest = 3; })},
        {"alpha less or equal", with(S(), [](S& s) { s.alphaTest = 4; })},
        {"alpha greater, fogged", with(S(), [](S& s) { s.alphaTest = 5, s.fogMode = 1; })},
        {"alpha not equal", with(S(), [](S& s) { s.alphaTest = 6; })},
        {"alpha greater or equal, textured",
         with(FixedFunctionMetalUnits({FixedFunctionMetalUnit(kFixedFunctionMetalReplace, kFixedFunctionMetalReplace)}),
              [](S& s) { s.alphaTest = 7; })},
    };
}

// The vertex layout a generated vertex program reads, in its attribute order, from one buffer at index 1.
MetalVertexDescriptor FixedFunctionMetalLayout(const FixedFunctionKey& key)
{
    // Attribute numbers and offsets are handed out in the order of the add calls. That order has
    // to match the generated input struct: position, colour, normal, then coordinates. Leaving out
    // an attribute moves the later ones down, so nothing here can use fixed numbers.
    MetalVertexDescriptor layout;
    uint32_t attribute = 0, offset = 0;
    const auto add = [&](MetalVertexFormat format, uint32_t bytes) {
        // The last value is the buffer index. Vertices use 1 because the vertex program's constant
        // block is bound at 0.
        layout.attributes[attribute++] = {format, offset, 1};
        offset += bytes;
    };
    add(kMetalVertexFormatFloat4, 16);
    // The colour is left out when flag 0x1 is set with neither of the 0x60 bits, or when the key
    // says there is no vertex colour. The 0x60 bits come from the colour material setting, and
    // stay clear for an unsupported one.
    if ((key.flags & 0x61) != 0x1 && !(key.flags & FixedFunctionKey::kNoVertexColor))
        add(kMetalVertexFormatUChar4Normalized, 4);
    if (key.flags & FixedFunctionKey::kHasNormals)
        add(kMetalVertexFormatFloat3, 12);
    // A unit whose combiners don't read the texture has no coordinates in the vertex, so attribute
    // numbers follow the sampling units and not the unit numbers. The attribute is three floats
    // even for a 2D texture.
    for (int j = 0; j < key.stageCount; ++j)
        if (FF::UnitSamplesTexture(key, j))
            add(kMetalVertexFormatFloat3, 12);
    // The running offset is now the stride. A key with position, normal and one coordinate set
    // gives 16 + 12 + 12 = 40 bytes.
    layout.layouts[1] = {offset, kMetalVertexStepFunctionPerVertex, 1};
    return layout;
}

std::string FixedFunctionMetalAllTexts()
{
    // Each heading is followed directly by the combined source for that state, so a difference in
    // the reference file can be traced to its row.
    std::string texts;
    for (const FixedFunctionMetalCase& c : FixedFunctionMetalCases())
        texts += std::string("//// ") + c.name + "\n" + FF::GenerateFixedFunctionSourceMetal(FF::BuildKey(c.state));
    return texts;
}

using FixedFunctionMetalTest = MetalDeviceTest;

// Each key's pair compiles into one library whose two entry points make a pipeline (the vertex program's outputs
// meet the fragment program's inputs), with nothing logged and nothing from the validation layers.
TEST_F(FixedFunctionMetalTest, EveryKeyOfTheTableCompilesIntoAPipeline)
{
    for (const FixedFunctionMetalCase& c : FixedFunctionMetalCases())
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case ties logged errors to the case that caused them.
        LogCapture log;
        const FixedFunctionKey key = FF::BuildKey(c.state);
        const std::string source = FF::GenerateFixedFunctionSourceMetal(key);
        MetalError error;
        MetalRef<MetalLibrary> library = MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(source, &error));
        // An ASSERT leaves the whole test and not just this case, so rows after the first failing
        // library aren't tried. Going on would mean asking a null library for its functions.
        ASSERT_TRUE(library) << error.failureReason << "\n" << source;
        MetalRef<MetalFunction> vertex = MetalRef<MetalFunction>::Adopt(library->NewFunction("ffpMtlVProgMain"));
        MetalRef<MetalFunction> fragment = MetalRef<MetalFunction>::Adopt(library->NewFunction("ffpMtlFShaderMain"));
        ASSERT_TRUE(vertex && fragment);
        // The descriptor keeps only a pointer to this layout, so it must stay alive until the
        // pipeline has been created.
        const MetalVertexDescriptor layout = FixedFunctionMetalLayout(key);
        MetalRenderPipelineDescriptor pd;
        pd.vertexFunction = vertex.Get();
        pd.fragmentFunction = fragment.Get();
        pd.vertexDescriptor = &layout;
        pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
        MetalRef<MetalRenderPipelineState> pipeline =
            MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &error));
        EXPECT_TRUE(pipeline) << error.failureReason << "\n" << source;
        // The one-program texts compile on their own too.
        for (const std::string& single :
             {FF::GenerateFixedFunctionVertexSourceMetal(key), FF::GenerateFixedFunctionFragmentSourceMetal(key)})
        {
            // Generated separately, each text has to bring its own header and declarations, which
            // the combined source could otherwise hide.
            MetalRef<MetalLibrary> alone = MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(single, &error));
            EXPECT_TRUE(alone) << error.failureReason << "\n" << single;
        }
        // The streamed message is evaluated only when the expectation fails, so front() isn't
        // reached with an empty list.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

// A draw through a generated pair with its constants placed by the rows: the constant colour modulated by the
// texture and unit 0's constant, then linear fog, lands on the target as computed.
TEST_F(FixedFunctionMetalTest, AGeneratedPairDrawsWithItsConstantsWhereTheRowsSay)
{
    FF::State state;
    // The vertex program now passes on the constant ff_color, and the vertices carry no colour.
    state.vertexColors = false;
    state.fogMode = 1;
    // texture x constant colour, then x previous.
    state.units[state.unitCount++] =
        FixedFunctionMetalUnit(FixedFunctionMetalCombiner(1, 1, 0, 2, 0), FixedFunctionMetalCombiner(1, 1, 0, 2, 0));
    // Unit 1 multiplies the previous result by the interpolated colour, which brings in ff_color.
    // Its alpha word replaces with the previous alpha, so alpha remains texture times env0, 1 x 1.
    state.units[state.unitCount++] =
        FixedFunctionMetalUnit(FixedFunctionMetalCombiner(1, 0, 0, 3, 0), FixedFunctionMetalCombiner(0, 0, 0));
    const FixedFunctionKey key = FF::BuildKey(state);
    MetalError error;
    MetalRef<MetalLibrary> library =
        MetalRef<MetalLibrary>::Adopt(m_Device->NewLibrary(FF::GenerateFixedFunctionSourceMetal(key), &error));
    ASSERT_TRUE(library) << error.failureReason;
    MetalRef<MetalFunction> vertex = MetalRef<MetalFunction>::Adopt(library->NewFunction("ffpMtlVProgMain"));
    MetalRef<MetalFunction> fragment = MetalRef<MetalFunction>::Adopt(library->NewFunction("ffpMtlFShaderMain"));
    const MetalVertexDescriptor layout = FixedFunctionMetalLayout(key);
    MetalRenderPipelineDescriptor pd;
    pd.vertexFunction = vertex.Get();
    pd.fragmentFunction = fragment.Get();
    pd.vertexDescriptor = &layout;
    pd.colorAttachments[0].pixelFormat = kMetalPixelFormatRGBA8Unorm;
    MetalRef<MetalRenderPipelineState> pipeline =
        MetalRef<MetalRenderPipelineState>::Adopt(m_Device->NewRenderPipelineState(pd, &error));
    ASSERT_TRUE(pipeline) << error.failureReason;

    // The constants by member name, at the offsets the rows give.
    const auto place = [](std::vector<uint8_t>& block, const FF::UniformRow* rows, int count, const char* member,
                          const float* values) {
        // A member's offset is the sum of the sizes of the rows before it, with no padding added,
        // so the rows must be in struct order. The copy takes the row's size in bytes, and the
        // values passed in must have at least that many: sixteen floats for a matrix, four for a
        // vector.
        int offset = 0;
        for (int i = 0; i < count; ++i)
        {
            if (std::string(rows[i].member) == member)
            {
                std::memcpy(block.data() + offset, values, size_t(rows[i].size));
                return;
            }
            offset += rows[i].size;
        }
        // Reached only when no row has the name. Without this a renamed member would stay zero and
        // show up merely as a wrong pixel.
        ADD_FAILURE() << member;
    };
    int vertexRows = 0, fragmentRows = 0;
    const FF::UniformRow* vrows = FF::VertexUniformRows(vertexRows);
    const FF::UniformRow* frows = FF::FragmentUniformRows(fragmentRows);
    // Both blocks start zeroed, so members that aren't placed below read as zero.
    std::vector<uint8_t> vertexBlock(FF::kVertexUniformBytes), fragmentBlock(FF::kFragmentUniformBytes);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With the other fog parameters at zero, the last one alone gives a factor of one half, the
    // same over the whole quad whatever its depth.
    const float ffColor[4] = {1.0f, 0.5f, 0.25f, 1.0f}, fogColor[4] = {0, 0, 1, 1}, fogParams[4] = {0, 0, 0, 0.5f};
    // This key doesn't read env7 or the alpha reference. The nines are far out of range, so
    // mistaking unit 7's constant for unit 0's would be plain in the pixels.
    const float env0[4] = {0.5f, 1.0f, 1.0f, 1.0f}, env7[4] = {9, 9, 9, 9}, reference[4] = {0, 0, 0, 0.5f};
    // The identity matrix lets the vertex positions be given directly in clip space.
    place(vertexBlock, vrows, vertexRows, "mvp", identity);
    place(vertexBlock, vrows, vertexRows, "ff_color", ffColor);
    place(vertexBlock, vrows, vertexRows, "fogColor", fogColor);
    place(vertexBlock, vrows, vertexRows, "fogParams", fogParams);
    place(fragmentBlock, frows, fragmentRows, "textureEnvColor0", env0);
    place(fragmentBlock, frows, fragmentRows, "textureEnvColor7", env7);
    place(fragmentBlock, frows, fragmentRows, "alphaTestReference", reference);
    MetalRef<MetalBuffer> vertexConstants =
        MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(vertexBlock.data(), vertexBlock.size()));
    MetalRef<MetalBuffer> fragmentConstants =
        MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(fragmentBlock.data(), fragmentBlock.size()));

    // A full-target quad: position, then unit 0's coordinates.
    struct Vertex
    {
        // Must match the layout built from the key: four and three floats are 28 bytes, the same
        // as its stride of 16 + 12. Unit 1 doesn't sample its texture, so it adds no second set of
        // coordinates.
        float position[4];
        float uv[3];
    };
    const Vertex vertices[6] = {{{-1, -1, 0, 1}, {0, 0, 0}}, {{1, -1, 0, 1}, {1, 0, 0}}, {{-1, 1, 0, 1}, {0, 1, 0}},
                                {{1, -1, 0, 1}, {1, 0, 0}},  {{1, 1, 0, 1}, {1, 1, 0}},  {{-1, 1, 0, 1}, {0, 1, 0}}};
    MetalRef<MetalBuffer> vb = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(vertices, sizeof vertices));
    // A white texel multiplies by one, so the expected colour depends only on the constants.
    MetalRef<MetalTexture> white = NewTexture(kMetalPixelFormatRGBA8Unorm, 1, 1);
    const uint32_t whitePixel = 0xFFFFFFFFu;
    white->ReplaceRegion({{0, 0, 0}, {1, 1, 1}}, 0, 0, &whitePixel, 0, 0);
    MetalRef<MetalSamplerState> sampler =
        MetalRef<MetalSamplerState>::Adopt(m_Device->NewSamplerState(MetalSamplerDescriptor()));
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4);

    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalRenderCommandEncoder> encoder = NewClearingEncoder(*buffer, *target);
    encoder->SetRenderPipelineState(pipeline.Get());
    // Vertices go to index 1, as the layout says, and the vertex constants to index 0. Fragment
    // buffers are numbered separately, so the fragment constants can use 0 as well.
    encoder->SetVertexBuffer(vb.Get(), 0, 1);
    encoder->SetVertexBuffer(vertexConstants.Get(), 0, 0);
    encoder->SetFragmentBuffer(fragmentConstants.Get(), 0, 0);
    for (uint32_t unit = 0; unit < 2; ++unit)
    {
        encoder->SetFragmentTexture(white.Get(), unit);
        encoder->SetFragmentSamplerState(sampler.Get(), unit);
    }
    encoder->DrawPrimitives(kMetalPrimitiveTypeTriangle, 0, 6);
    encoder->EndEncoding();
    buffer->Commit();
    // The target can be read only after the GPU has finished, and Commit alone doesn't wait for
    // that.
    buffer->WaitUntilCompleted();

    // (1, 0.5, 0.25) x (0.5, 1, 1), fogged half way to blue; the alpha stays 1.
    const std::vector<uint32_t> pixels = ReadPixels(*target);
    // The product is (0.5, 0.5, 0.25), and half way to (0, 0, 1) that is (0.25, 0.25, 0.625).
    // Times 255 this gives 63.75, 63.75 and 159.4, hence 64, 64 and 159 with a tolerance of one
    // for rounding. Red is in the lowest byte. The first and last pixels stand for the 4 x 4
    // target.
    for (uint32_t pixel : {pixels[0], pixels[15]})
    {
        EXPECT_NEAR(double(pixel & 0xFF), 64.0, 1.0);
        EXPECT_NEAR(double((pixel >> 8) & 0xFF), 64.0, 1.0);
        EXPECT_NEAR(double((pixel >> 16) & 0xFF), 159.0, 1.0);
        EXPECT_EQ(pixel >> 24, 0xFFu);
    }
}

// The texts are fixed to the character: the whole table against the reference file. GRUM_UPDATE_REFERENCES=1
// rewrites it (then read the difference before committing it).
TEST(FixedFunctionMetalText, TheTableMatchesItsReferenceTexts)
{
    const std::string path = GRUM_SOURCE_DIR "/Tests/Fixtures/FixedFunctionMetal/texts.metal";
    const std::string actual = FixedFunctionMetalAllTexts();
    // Only the exact value "1" rewrites the file. The temporary stream is closed at the end of its
    // statement, so the read below sees the new text and an updating run compares the text with
    // itself.
    if (const char* update = std::getenv("GRUM_UPDATE_REFERENCES"); update && std::string(update) == "1")
        std::ofstream(path, std::ios::binary) << actual;
    // Binary mode on both sides keeps line endings as they are, which a comparison to the
    // character depends on.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str());
}

// The worked example: one directional light with normals, one texture modulating the vertex colour.
TEST(FixedFunctionMetalText, ALitTexturedKeyReadsWhatItDeclares)
{
    FF::State s = FixedFunctionMetalLit({1});
    s.vertexColors = false;
    s.units[s.unitCount++] = FixedFunctionMetalUnit(kFixedFunctionMetalModulate, kFixedFunctionMetalModulate);
    const FixedFunctionKey key = FF::BuildKey(s);
    const std::string vertex = FF::GenerateFixedFunctionVertexSourceMetal(key);
    // With no colour input the normal moves up to attribute 1 and the coordinates to 2, the same
    // numbering that FixedFunctionMetalLayout produces.
    EXPECT_NE(vertex.find("struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n\tfloat3 normal "
                          "[[attribute(1)]];\n\tfloat3 texcoord0 [[attribute(2)]];\n};\n"),
              std::string::npos)
        << vertex;
    // The attribute has three components, but an unprojected 2D unit passes on just two.
    EXPECT_NE(vertex.find("\tmtl_o.texcoord0 = mtl_i.texcoord0.xy;\n"), std::string::npos);
    // The only light is directional and its function takes no eye position, so none is computed.
    EXPECT_EQ(vertex.find("eyePosition  ="), std::string::npos);
    EXPECT_EQ(vertex.find("vertexColor"), std::string::npos);
    // The lit colour is summed per light, while alpha comes straight from the diffuse material.
    EXPECT_NE(vertex.find("\tcolor += computeDirLight(light0, eyeNormal, mat);\n    float alpha = "
                          "mtl_u.mat_diffuse.a;\n"),
              std::string::npos);
    // All eight unit constants are declared although one unit is used. Keeping the struct whole
    // gives its members the same offsets for different keys, which the shared uniform descriptions
    // rely on.
    EXPECT_EQ(FF::GenerateFixedFunctionFragmentSourceMetal(key),
              "#include <metal_stdlib>\nusing namespace metal;\n"
              "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n\tfloat2 texcoord0;\n};\n"
              "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n"
              "struct ffpMtlFShaderUniform\n{\n\tfloat4\ttextureEnvColor0;\n\tfloat4\ttextureEnvColor1;\n"
              "\tfloat4\ttextureEnvColor2;\n\tfloat4\ttextureEnvColor3;\n\tfloat4\ttextureEnvColor4;\n"
              "\tfloat4\ttextureEnvColor5;\n\tfloat4\ttextureEnvColor6;\n\tfloat4\ttextureEnvColor7;\n"
              "\tfloat4\talphaTestReference;\n};\n"
              "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n"
              "\ttexture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],\n"
              "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
              "    float4 color = mtl_i.v_color;\n"
              "    {\n        /* Combiner 0 */\n\t\tfloat4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);\n"
              "\t\tfloat4 prev = mtl_i.v_color;\n\t\t(void)prev;\n"
              "        color = (texture).rgba * (mtl_i.v_color).rgba;\n    }\n"
              "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n");
}

TEST(FixedFunctionMetalText, CombinerStatementsByOperationModifierAndTarget)
{
    // A target of 0 writes the whole colour, 1 only rgb and 2 only alpha. The target also picks
    // the swizzle: an alpha modifier reads .aaaa, .aaa or .a to fit the width being written.
    struct Row
    {
        uint32_t word;
        int target;
        const char* text;
    };
    // The 9 in the second row sits in the second operand and must have no effect on a replace. A
    // scale of 1 adds no factor, while 2 and 4 append one. For operation 6, target 0 keeps the
    // first operand's alpha beside the dot product. Spacing counts too: "4.0 *" and "4.0*" both
    // occur, depending on the target.
    const Row rows[] = {
        {FixedFunctionMetalCombiner(0, 2, 3), 0, "color = (float4(1.0) - mtl_u.textureEnvColor5).aaaa;"},
        {FixedFunctionMetalCombiner(0, 0, 9), 1, "color.rgb = (prev);"},
        {FixedFunctionMetalCombiner(1, 1, 1, 3, 2), 1, "color.rgb = (texture).aaa * (float4(1.0) - mtl_i.v_color).rgb;"},
        {FixedFunctionMetalCombiner(2, 1, 0, 3, 0, 2), 2, "color.a = ((texture).a + (mtl_i.v_color).a) * float(2.0);"},
        {FixedFunctionMetalCombiner(3, 1, 0, 0, 0), 1, "color.rgb = ((texture).rgb + (prev).rgb - float3(0.5));"},
        {FixedFunctionMetalCombiner(4, 0, 0, 1, 0, 4), 0, "color = ((prev).rgba - (texture).rgba) * float(4.0);"},
        {FixedFunctionMetalCombiner3(0, 1, 3, 2), 1,
         "color.rgb = mix((mtl_i.v_color).rgb, (texture).rgb, (mtl_u.textureEnvColor5).a);"},
        {FixedFunctionMetalCombiner3(1, 1, 3, 2), 0, "color = ((texture).rgba * (mtl_u.textureEnvColor5).aaaa + (mtl_i.v_color).rgba);"},
        {FixedFunctionMetalCombiner3(3, 0, 1, 3), 2, "color.a = ((prev).a * (mtl_i.v_color).a - (texture).a);"},
        {FixedFunctionMetalCombiner(6, 1, 0, 3, 0), 0,
         "color = float4(float3(4.0 * dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5))), "
         "(texture).a);"},
        {FixedFunctionMetalCombiner(6, 1, 0, 3, 0), 1,
         "color.rgb = float3(4.0* dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5)));"},
        {FixedFunctionMetalCombiner(7, 1, 0, 3, 0), 2,
         "color.a = float(4.0 * dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5)));"},
    };
    for (const Row& row : rows)
    {
        std::ostringstream out;
        // Passing unit 5 makes the constant source read textureEnvColor5, so a unit number that
        // was ignored would show.
        FF::EmitCombinerStatement(out, 5, row.word, row.target);
        EXPECT_EQ(out.str(), std::string("        ") + row.text + "\n") << std::hex << row.word;
    }
    // The unsupported three-source form and unknown operations write white, with an error.
    LogCapture log;
    std::ostringstream out;
    // The three-source word with selector 2 is reported as operation 10, while a plain word is
    // reported under its own number, here 12. The white that is written still follows the target:
    // three components for rgb, one for alpha.
    FF::EmitCombinerStatement(out, 0, FixedFunctionMetalCombiner3(2, 1, 3, 2), 1);
    FF::EmitCombinerStatement(out, 0, FixedFunctionMetalCombiner(12, 1, 0), 2);
    EXPECT_EQ(out.str(), "        color.rgb = float3(1.0);\n        color.a = float(1.0);\n");
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "Error: Unknown combiner operation 10\n");
    EXPECT_EQ(log.Errors()[1], "Error: Unknown combiner operation 12\n");
    // Such a unit does not sample its texture.
    FixedFunctionKey key{};
    key.stageCount = 1;
    // The word names the texture as its first source, but the statement emitted for it is plain
    // white, so the texture isn't needed. Sampling it would also claim a vertex attribute.
    key.colorCombiners[0] = key.alphaCombiners[0] = FixedFunctionMetalCombiner3(2, 1, 3, 2);
    EXPECT_FALSE(FF::UnitSamplesTexture(key, 0));
    // One of the two words reading the texture is enough.
    key.alphaCombiners[0] = kFixedFunctionMetalReplace;
    EXPECT_TRUE(FF::UnitSamplesTexture(key, 0));
    EXPECT_FALSE(FF::UnitSamplesTexture(key, 1));
}

TEST(FixedFunctionMetalKeys, TheStateReducesToTheFieldsEachCacheCompares)
{
    // Two keys count as equal when neither orders before the other, which is how an ordered map
    // decides that it already has an entry.
    const auto same = [](const FixedFunctionKey& x, const FixedFunctionKey& y, auto less) {
        return !less(x, y) && !less(y, x);
    };
    const FF::VertexKeyLess vertexLess;
    const FF::FragmentKeyLess fragmentLess;
    const FF::State base = FixedFunctionMetalUnits({FixedFunctionMetalUnit(kFixedFunctionMetalModulate,
                                                                           kFixedFunctionMetalModulate)});
    const FixedFunctionKey a = FF::BuildKey(base);
    // An alpha test changes the fragment program only; lighting the vertex program only.
    FixedFunctionKey b = FF::BuildKey(FixedFunctionMetalWith(base, [](FF::State& s) { s.alphaTest = 4; }));
    // Were the alpha test part of the vertex ordering, the same vertex program would be generated
    // again for each alpha test.
    EXPECT_TRUE(same(a, b, vertexLess));
    EXPECT_FALSE(same(a, b, fragmentLess));
    b = FF::BuildKey(FixedFunctionMetalWith(base, [](FF::State& s) { s.lighting = true, s.lightCount = 1; }));
    EXPECT_FALSE(same(a, b, vertexLess));
    EXPECT_TRUE(same(a, b, fragmentLess));
    // "Always" and -1 are stored as no test, fog -1 as none; more than eight units count eight.
    for (int test : {-1, 0, 8})
        EXPECT_EQ(FF::BuildKey(FixedFunctionMetalWith(base, [&](FF::State& s) { s.alphaTest = test; })).alphaTest, 0);
    EXPECT_EQ(FF::BuildKey(FixedFunctionMetalWith(base, [](FF::State& s) { s.fogMode = -1; })).fogMode, 0);
    // Only the count is raised to 9; the units beyond the first keep their defaults.
    EXPECT_EQ(FF::BuildKey(FixedFunctionMetalWith(base, [](FF::State& s) { s.unitCount = 9; })).stageCount, 8);
    // Lighting with no lights counts as all directional; lighting off keeps no lights.
    EXPECT_TRUE(FF::BuildKey(FixedFunctionMetalLit({})).flags & FixedFunctionKey::kAllLightsDirectional);
    EXPECT_FALSE(FF::BuildKey(FixedFunctionMetalLit({1, 2})).flags & FixedFunctionKey::kAllLightsDirectional);
    // Each light's type takes four bits, with light 0 lowest: 1 | 2 << 4 = 0x21.
    EXPECT_EQ(FF::BuildKey(FixedFunctionMetalLit({1, 2})).lightTypes, 0x21u);
    EXPECT_EQ(FF::BuildKey(FixedFunctionMetalWith(FixedFunctionMetalLit({2}), [](FF::State& s) {
                  s.lighting = false;
              })).lightCount,
              0);
    // Object-linear generation transforms even with an identity matrix; a projective unit says so.
    EXPECT_TRUE(FF::BuildKey(FixedFunctionMetalUnits({FixedFunctionMetalUnit(kFixedFunctionMetalModulate,
                                                                             kFixedFunctionMetalModulate, 2)}))
                    .Transforms(0));
    // Unit 0 is a default unit and adds nothing, so the 0x8 belongs to unit 1. Its matrix is the
    // identity, and being projected is still recorded.
    EXPECT_EQ(FF::BuildKey(FixedFunctionMetalUnits({{}, FixedFunctionMetalUnit(0, 0, 0, 4, true, true)}))
                  .textureMatrixModes,
              0x8u);
    // Capturing starts here so that only the unsupported material below is counted.
    LogCapture log;
    const FixedFunctionKey unsupported = FF::BuildKey(FixedFunctionMetalLit({}, 3));
    // The unsupported mode is dropped from the key instead of being stored, so the key reads as
    // having no colour material.
    EXPECT_EQ(unsupported.flags & 0x60, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Unsupported color material mode");
}

// The shared descriptions put every member where the struct text has it: matrices as per-draw built-ins, the
// rest as values of the one constant buffer.
TEST(FixedFunctionMetalUniforms, DescriptionsFollowTheStructRows)
{
    GetGfxDeviceModule().registerClasses();
    GpuProgramUniforms vertex, fragment;
    FF::InitFixedFunctionUniformsMetal(vertex, fragment);
    ASSERT_EQ(vertex.GetConstantBuffers().size(), 1u);
    // The last member, orrin_LightAtten7, starts at 1408 and takes 16 bytes, which ends the block
    // at 1424.
    EXPECT_EQ(vertex.GetConstantBuffers()[0].size, 1424);
    EXPECT_EQ(vertex.GetConstantBuffers()[0].bindIndex, 0);
    EXPECT_EQ(vertex.GetConstantBuffers()[0].id, FastPropertyName("ffpMtlVProgUniform").index);
    ASSERT_EQ(fragment.GetConstantBuffers().size(), 1u);
    // Eight unit constants and the alpha reference, nine vectors of 16 bytes, make 144.
    EXPECT_EQ(fragment.GetConstantBuffers()[0].size, 144);
    const BuiltinShaderParamIndices& builtins = vertex.GetBuiltinParams();
    // Matrices come first, 64 bytes apart: the normal matrix is the fourth at 3 x 64 = 192 and the
    // last texture matrix is at 11 x 64 = 704. They end at 768, where the fog colour begins.
    EXPECT_EQ(builtins.mat[kShaderInstanceMatGLStateMatrixMvp].gpuIndex, 0);
    EXPECT_EQ(builtins.mat[kShaderInstanceMatGlesNormalMatrix].gpuIndex, 192);
    EXPECT_EQ(builtins.mat[kShaderInstanceMatGLStateMatrixTexture7].gpuIndex, 704);
    EXPECT_EQ(builtins.mat[kShaderInstanceMatGLStateMatrixTexture7].rows, 4);
    struct Member
    {
        const GpuProgramUniforms* uniforms;
        const char* name;
        int offset;
    };
    // Light values are grouped by property and not by light. Eight colours from 912 end at 1040,
    // so position 7 is at 1040 + 7 x 16 = 1152. Changing the order or number of rows moves these
    // offsets.
    const Member members[] = {
        {&vertex, "_glesFogColor", 768},           {&vertex, "_glesFFColor", 816},
        {&vertex, "_glesFrontMaterial.emission", 896}, {&vertex, "orrin_LightColor0", 912},
        {&vertex, "orrin_LightPosition7", 1152},   {&vertex, "orrin_LightAtten7", 1408},
        {&fragment, "_glesTextureEnvColor0", 0},   {&fragment, "_glesTextureEnvColor7", 112},
        {&fragment, "_glesAlphaTestReference", 128},
    };
    for (const Member& m : members)
    {
        // Starts at a value that is no valid buffer index, so the 0 expected below must have been
        // written by the lookup.
        int buffer = -2;
        const GpuProgramValueParam* param = m.uniforms->FindValueParam(FastPropertyName(m.name).index, &buffer);
        // Has to stop the test, because the next lines read through the pointer.
        ASSERT_TRUE(param) << m.name;
        EXPECT_EQ(param->location, m.offset) << m.name;
        EXPECT_EQ(param->cols, 4) << m.name;
        EXPECT_EQ(buffer, 0) << m.name;
    }
}
} // namespace
