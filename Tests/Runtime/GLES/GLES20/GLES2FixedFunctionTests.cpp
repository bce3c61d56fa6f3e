/*
 * Checks how fixed-function state becomes GLSL. Small builders pack combiner descriptors and fill
 * a FixedFunctionState, BuildFixedFunctionKey reduces that to a key, and the key goes to the
 * shader generators, to the key comparisons or to FixedFunctionCachesGLES, which hands back a
 * linked program. The tests with a device compile a table of states, load a linked program again
 * from its binary, and draw whole scenes against reference pictures. The key and text tests need
 * no device and look only at flags, orderings, logged messages and generated source. LogCapture
 * objects are made just before the calls they watch, so their message counts belong to those
 * calls.
 */
#include <GLES2/gl2.h>

#include <cstring>
#include <sstream>

#include "Runtime/GLES/FixedFunctionGLSL.h"
#include "Runtime/GLES/GLES20/FixedFunctionProgramGLES20.h"
#include "Runtime/GLES/GLESState.h"
#include "Runtime/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Sources 0 previous, 1 texture, 2 constant, 3 primary; modifiers 0 colour, 1 alpha, 2 1-colour, 3 1-alpha.
constexpr uint32_t Combiner(uint32_t op, uint32_t a, uint32_t modA, uint32_t b = 0, uint32_t modB = 0,
                            uint32_t scale = 1)
{
    // The scale sits in the top byte, operand A in the next, the operation in the third and
    // operand B in the lowest; each operand is a source in two bits with its modifier above it.
    // Modulating texture by primary colour, Combiner(1, 1, 0, 3, 0), gives 0x01010103. Combiner(4,
    // 0, 1, 1, 3) gives 0x0104040D, where 4 is the alpha of the previous colour and 0xD is one
    // minus the texture's alpha.
    return scale << 24 | (a | modA << 2) << 16 | op << 8 | (b | modB << 2);
}
// The three-operand forms: selector 0 lerp, 1 multiply-add, 3 multiply-subtract; C's alpha.
constexpr uint32_t Combiner3(uint32_t selector, uint32_t a, uint32_t b, uint32_t c)
{
    // Bit 15 marks the three-operand form. The two-operand operations used here go up to 7 and
    // stay far below that bit, so the two layouts cannot be confused. Combiner3(3, 0, 1, 3) has
    // selector 3 in bits 13 and 14 and C in bits 8 and 9, which gives 0x0100E301.
    return 1u << 24 | a << 16 | 0x8000u | selector << 13 | c << 8 | b;
}
// 0x01010000: operation 0 passes operand A through, so operand B is left at zero.
constexpr uint32_t kReplaceTexture = Combiner(0, 1, 0);
constexpr uint32_t kModulate = Combiner(1, 1, 0, 3, 0);

// The texGen numbers follow the table below: 1 sphere map, 2 object linear, 3 eye linear, 4 cube
// reflection, 5 cube normal. Dimension 2 is a 2D texture and 4 a cube. The values go into an
// aggregate, so their order must stay that of the fields in Unit.
FixedFunctionState::Unit Stage(uint32_t color, uint32_t alpha, int texGen = 0, int dimension = 2,
                               bool identity = true, bool projected = false)
{
    return {color, alpha, texGen, dimension, identity, projected};
}

// One row of the compile table; the name only labels a failure, while the state decides the key.
struct KeyCase
{
    const char* name;
    FixedFunctionState state;
};

// Reads the first `lights` entries of `types`, so the array must hold at least that many; with 0
// lights nothing is read. Type 1 is directional, 2 a point light and 0 a spot, as the mixed case
// {2, 0, 1, 2} and its name show.
FixedFunctionState Lit(int lights, const int* types, int colorMaterial = 0, bool specular = false)
{
    FixedFunctionState s;
    s.lighting = true;
    s.lightCount = lights;
    for (int i = 0; i < lights; ++i)
        s.lightTypes[i] = types[i];
    s.colorMaterial = colorMaterial;
    s.separateSpecular = specular;
    return s;
}

// Stages are numbered in list order and stageCount ends as their number. Nothing here checks the
// size of the units array; the longest list in use has eight stages.
FixedFunctionState Staged(std::initializer_list<FixedFunctionState::Unit> units)
{
    FixedFunctionState s;
    for (const FixedFunctionState::Unit& unit : units)
        s.units[s.stageCount++] = unit;
    return s;
}

// The state is taken by value, so the caller's base stays as it was and can be varied again and
// again, as the key tests do.
template <class F>
FixedFunctionState With(FixedFunctionState s, F change)
{
    change(s);
    return s;
}

// Each row must lead to a program of its own, because the compile test expects as many programs as
// rows. A row that differs only in something the key drops, such as alpha test 8 against 0, would
// break that count. The last row is also the one the program cache test draws its key from.
std::vector<KeyCase> KeyCases()
{
    const int directional[4] = {1, 1, 1, 1};
    const int mixed[4] = {2, 0, 1, 2};
    return {
        {"unlit vertex colour", FixedFunctionState()},
        {"no vertex colour", With(FixedFunctionState(), [](auto& s) { s.vertexHasColor = false; })},
        {"points", With(FixedFunctionState(), [](auto& s) { s.primitive = 5; })},
        {"replace texture", Staged({Stage(kReplaceTexture, kReplaceTexture)})},
        {"modulate, separate alpha", Staged({Stage(kModulate, Combiner(0, 3, 1))})},
        {"add, add signed, subtract",
         Staged({Stage(Combiner(2, 1, 0, 3, 0), Combiner(3, 1, 1, 0, 1)),
                 Stage(Combiner(4, 0, 0, 1, 2), Combiner(4, 0, 1, 1, 3))})},
        {"lerp by constant, modulate by 2 and 4",
         Staged({Stage(Combiner3(0, 1, 3, 2), Combiner3(1, 1, 3, 2)), Stage(Combiner(1, 0, 0, 1, 0, 2), kModulate),
                 Stage(Combiner(1, 0, 0, 2, 0, 4), Combiner3(3, 0, 1, 3))})},
        {"dot products", Staged({Stage(Combiner(6, 1, 0, 3, 0), Combiner(0, 1, 1)), Stage(Combiner(7, 0, 0, 1, 0),
                                                                                         Combiner(7, 0, 0, 1, 0))})},
        {"eight stages", Staged({Stage(kModulate, kModulate), Stage(kModulate, kModulate), Stage(kModulate, kModulate),
                                 Stage(kModulate, kModulate), Stage(kModulate, kModulate), Stage(kModulate, kModulate),
                                 Stage(kModulate, kModulate), Stage(kModulate, kModulate)})},
        {"texture matrix, projected", Staged({Stage(kReplaceTexture, kReplaceTexture, 0, 2, false, true)})},
        {"sphere map", Staged({Stage(kModulate, kModulate, 1)})},
        {"object and eye linear", Staged({Stage(kModulate, kModulate, 2), Stage(kModulate, kModulate, 3)})},
        {"cube reflect and normal", Staged({Stage(kModulate, kModulate, 4, 4), Stage(kModulate, kModulate, 5, 4)})},
        {"cube with an identity matrix", Staged({Stage(kReplaceTexture, kReplaceTexture, 0, 4)})},
        {"lighting, no lights", Lit(0, directional)},
        {"two directional lights", Lit(2, directional)},
        {"point, spot, directional, point with specular", Lit(4, mixed, 0, true)},
        {"ambient and diffuse from colour", Lit(1, mixed, 2)},
        {"emission from colour", Lit(1, directional, 1)},
        {"lit sphere map", With(Lit(1, directional), [](auto& s) { s.units[s.stageCount++] = Stage(kModulate, kModulate, 1); })},
        {"fog linear", With(Staged({Stage(kModulate, kModulate)}), [](auto& s) { s.fogMode = 1; })},
        {"fog exp", With(Lit(1, mixed), [](auto& s) { s.fogMode = 2; })},
        {"fog exp2", With(FixedFunctionState(), [](auto& s) { s.fogMode = 3; })},
        {"alpha never", With(FixedFunctionState(), [](auto& s) { s.alphaTestFunc = 1; })},
        {"alpha less", With(FixedFunctionState(), [](auto& s) { s.alphaTestFunc = 2; })},
        {"alpha greater or equal with a texture",
         With(Staged({Stage(kReplaceTexture, kReplaceTexture)}), [](auto& s) { s.alphaTestFunc = 7; })},
    };
}

using GLES2FixedFunction = GLES2DeviceTest;

// Every generated pair compiles and links on the driver, with nothing logged, in the text of either device
// ("#version 300 es" for the OpenGL ES 3 one).
TEST_F(GLES2FixedFunction, GeneratedProgramsCompileAndLinkForATableOfStates)
{
    for (int version : {200, 300})
    {
        // New caches for each version, so the program count at the end of the loop covers one
        // version's texts alone.
        FixedFunctionCachesGLES caches(version);
        for (const KeyCase& c : KeyCases())
        {
            FixedFunctionKey key;
            BuildFixedFunctionKey(c.state, key);
            // Made anew for each state, so a compile or link error is reported under the name of
            // the state that caused it.
            LogCapture log;
            const FixedFunctionProgramGLES& program = caches.Get(GetCurrentGLESState(), key);
            EXPECT_NE(program.GetProgram(), 0u) << c.name << " " << version << "\n"
                                                << GenerateFixedFunctionVertexShader(key, version) << "\n"
                                                << GenerateFixedFunctionFragmentShader(key, version);
            EXPECT_TRUE(log.Errors().empty())
                << c.name << " " << version << ": " << (log.Errors().empty() ? "" : log.Errors().front());
        }
        EXPECT_EQ(caches.GetProgramCount(), KeyCases().size());
    }
}

// The fixed-function programs a run draws with were compiled again at every start, in the middle of the first
// frames: a program linked before comes from the program cache, with no stage compiled and the same uniforms.
TEST_F(GLES2FixedFunction, ProgramsLinkedBeforeComeFromTheProgramCache)
{
    ASSERT_TRUE(GetGraphicsCaps().hasProgramBinary);
    FixedFunctionKey key;
    BuildFixedFunctionKey(KeyCases().back().state, key);
    GLCallCounter& gl = GetGLCallCounter();
    ShaderBinaryCacheStats& stats = GetShaderBinaryCacheStats();
    // Cleared once, before both runs, so written and loaded add up over them: the second row still
    // expects 1 written because it wrote nothing more. The compile count is reset inside the loop
    // and so stands for one run only.
    stats = ShaderBinaryCacheStats();
    // The first run compiles and keeps the binary; the next one (new caches, as after a start) loads it.
    const struct
    {
        // First run: a vertex and a fragment shader compiled, one binary written, none loaded.
        // Second run: nothing compiled, the total written still 1, one loaded.
        int compiles, written, loaded;
    } kRuns[] = {{2, 1, 0}, {0, 1, 1}};
    size_t uniforms = 0;
    for (const auto& run : kRuns)
    {
        // The in-memory caches end with each pass, so the second pass cannot find the program
        // there and has to go through the binary.
        FixedFunctionCachesGLES caches(200);
        gl.Reset();
        FixedFunctionProgramGLES& program = caches.Get(GetCurrentGLESState(), key);
        ASSERT_NE(program.GetProgram(), 0u);
        EXPECT_EQ(gl.Count("glCompileShader"), run.compiles);
        EXPECT_EQ(stats.written, run.written);
        EXPECT_EQ(stats.loaded, run.loaded);
        const size_t count = program.GetUniforms().GetValueParams().size();
        EXPECT_NE(count, 0u);
        // In the first run there is nothing to compare with yet. In the second, a program loaded
        // from its binary must list as many value uniforms as the compiled one did.
        EXPECT_TRUE(uniforms == 0 || count == uniforms);
        uniforms = count;
    }
}

TEST(GLESFixedFunctionKeys, FieldsTheStagesIgnoreShareShaders)
{
    FixedFunctionKey a, b;
    const auto key = [](const FixedFunctionState& s) {
        FixedFunctionKey k;
        BuildFixedFunctionKey(s, k);
        return k;
    };
    // Two keys are the same to an ordering when neither sorts before the other, which is how an
    // ordered map decides that it already holds a key.
    const auto same = [](const FixedFunctionKey& x, const FixedFunctionKey& y, auto less) {
        return !less(x, y) && !less(y, x);
    };
    FixedFunctionState base = Staged({Stage(kModulate, kModulate)});
    // Alpha test always and disabled give one key; a test the driver does itself leaves none in the text.
    a = key(With(base, [](auto& s) { s.alphaTestFunc = 8; }));
    b = key(With(base, [](auto& s) { s.alphaTestFunc = 0; }));
    EXPECT_TRUE(same(a, b, FixedFunctionFullKeyLess()));
    // Function 4 would normally put a test into the fragment shader; with alphaTestInDriver set,
    // the key comes out equal to the one without an alpha test.
    b = key(With(base, [](auto& s) { s.alphaTestFunc = 4, s.alphaTestInDriver = true; }));
    EXPECT_TRUE(same(a, b, FixedFunctionFullKeyLess()));
    // An alpha test changes the fragment shader and the program, not the vertex shader.
    b = key(With(base, [](auto& s) { s.alphaTestFunc = 4; }));
    // The three orderings look at different parts of the key. FixedFunctionProgramKeyLess ignores
    // the alpha test but tells points apart, so it stands for the vertex side;
    // FixedFunctionStageKeyLess does the reverse and stands for the fragment side.
    // FixedFunctionFullKeyLess sees the alpha test too, so the whole program differs although one
    // of its shaders can be shared.
    EXPECT_TRUE(same(a, b, FixedFunctionProgramKeyLess()));
    EXPECT_FALSE(same(a, b, FixedFunctionStageKeyLess()));
    EXPECT_FALSE(same(a, b, FixedFunctionFullKeyLess()));
    // Points change the vertex shader only.
    b = key(With(base, [](auto& s) { s.primitive = 5; }));
    EXPECT_FALSE(same(a, b, FixedFunctionProgramKeyLess()));
    EXPECT_TRUE(same(a, b, FixedFunctionStageKeyLess()));
    EXPECT_TRUE(b.flags & FixedFunctionKey::kPoints);
    // Fog mode -1 is stored as none.
    EXPECT_EQ(key(With(base, [](auto& s) { s.fogMode = -1; })).fogMode, 0);
    // Lighting with no lights counts as all directional.
    const int none[1] = {};
    EXPECT_TRUE(key(Lit(0, none)).flags & FixedFunctionKey::kAllLightsDirectional);
    // Object-linear generation transforms even with an identity matrix.
    EXPECT_TRUE(key(Staged({Stage(kModulate, kModulate, 2)})).Transforms(0));
    LogCapture log;
    // Only the logged message matters here, so the returned key is dropped. The table uses colour
    // material modes 0, 1 and 2; 3 is reported once.
    key(Lit(0, none, 3));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Unsupported color material mode");
}

// Counts occurrences and moves on by one character after each, so matches that overlap count too.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(GLESFixedFunctionText, DeclaresWhatItUsesAndComputesWhatIsLit)
{
    FixedFunctionKey key;
    // A cube stage with an identity matrix still transforms by its texture matrix, so declares it.
    BuildFixedFunctionKey(Staged({Stage(kReplaceTexture, kReplaceTexture, 0, 4)}), key);
    std::string vertex = GenerateFixedFunctionVertexShader(key, 200);
    EXPECT_NE(vertex.find("uniform highp mat4 glstate_matrix_texture0;"), std::string::npos) << vertex;
    // Two point lights: four lights declared, two computed; six lights compute four.
    const int points[6] = {2, 2, 2, 2, 2, 2};
    BuildFixedFunctionKey(Lit(2, points), key);
    vertex = GenerateFixedFunctionVertexShader(key, 200);
    // The number declared and the number computed are separate: two lights still declare four
    // colours but add only two contributions, and six lights are held to four contributions.
    EXPECT_EQ(Count(vertex, "uniform vec4 orrin_LightColor"), 4u);
    EXPECT_EQ(Count(vertex, "color += computePointLight"), 2u);
    EXPECT_NE(vertex.find("eyePosition  = glstate_matrix_modelview0"), std::string::npos);
    BuildFixedFunctionKey(Lit(6, points), key);
    EXPECT_EQ(Count(GenerateFixedFunctionVertexShader(key, 200), "color += computePointLight"), 4u);
    // Directional lights need no eye position, unless a sphere map does.
    const int directional[2] = {1, 1};
    BuildFixedFunctionKey(Lit(2, directional), key);
    // The search text is also part of glstate_matrix_invtrans_modelview0, so this shows that
    // neither the model-view matrix nor its inverse transpose appears in the shader. The sphere
    // map below brings both back.
    EXPECT_EQ(GenerateFixedFunctionVertexShader(key, 200).find("modelview0"), std::string::npos);
    FixedFunctionState sphere = Lit(2, directional);
    sphere.units[sphere.stageCount++] = Stage(kModulate, kModulate, 1);
    BuildFixedFunctionKey(sphere, key);
    vertex = GenerateFixedFunctionVertexShader(key, 200);
    EXPECT_NE(vertex.find("eyePosition  ="), std::string::npos);
    EXPECT_NE(vertex.find("glstate_matrix_invtrans_modelview0;"), std::string::npos);

    // Stage 0 reads the vertex colour, later stages the running one; equal descriptors make one statement.
    BuildFixedFunctionKey(Staged({Stage(kModulate, kModulate), Stage(Combiner(1, 0, 0, 1, 0, 2), kModulate)}), key);
    // Stage 0 has the same descriptor for colour and alpha, hence one rgba statement. Stage 1
    // differs: its colour is previous times texture times 2, its alpha texture times primary, so
    // it is written as separate rgb and a statements.
    const std::string fragment = GenerateFixedFunctionFragmentShader(key, 200);
    EXPECT_NE(fragment.find("/* Combiner 0 */\n        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"
                            "        lowp vec4 prev = v_color;\n        color = (texture).rgba * (v_color).rgba;\n"),
              std::string::npos)
        << fragment;
    EXPECT_NE(fragment.find("lowp vec4 prev = color;\n        color.rgb = (prev).rgb * (texture).rgb * float(2.0);\n"
                            "        color.a = (texture).a * (v_color).a;\n"),
              std::string::npos)
        << fragment;

    // Dot product with a separate alpha: the whole colour, then the alpha.
    std::ostringstream out;
    // The last argument picks the part: 1 for colour, 2 for alpha, 0 for both at once. For a dot
    // product the two calls share one statement, vec4(vec3(...), alpha), so the colour call has to
    // come first and the alpha call right after it.
    EmitCombinerStatement(out, 0, Combiner(6, 1, 0, 3, 0), 1);
    EmitCombinerStatement(out, 0, Combiner(6, 1, 0, 3, 0), 2);
    EXPECT_EQ(out.str(), "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (v_color).rgb - vec3(0.5))), "
                         "(texture).a);\n");
    // Alpha test never discards everything; version 300 texts.
    FixedFunctionState never = Staged({Stage(kReplaceTexture, kReplaceTexture, 0, 4)});
    never.alphaTestFunc = 1;
    BuildFixedFunctionKey(never, key);
    const std::string modern = GenerateFixedFunctionFragmentShader(key, 300);
    // Searching backwards from position 0 can only match at the very start, which is where GLSL ES
    // 3.00 needs its version line.
    EXPECT_EQ(modern.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(modern.find("out lowp vec4 _glesFragColor;"), std::string::npos);
    // GLSL ES 3.00 has one overloaded texture() for 2D and cube samplers, so the cube stage used
    // here reads through the same name.
    EXPECT_NE(modern.find("= texture(u_sampler0"), std::string::npos);
    EXPECT_NE(modern.find("    _glesFragColor = color;\n        discard;\n"), std::string::npos);
    LogCapture log;
    std::ostringstream bad;
    // Selector 2 is the one value of the two selector bits that Combiner3 has no form for. It is
    // logged and written as the lerp of selector 0, so the statement starts with mix.
    EmitCombinerStatement(bad, 0, 0x8000u | 2u << 13 | 1u << 24, 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Combiner function not supported by OpenGLES, defaulting to LERP!"});
    EXPECT_EQ(bad.str().find("        color = mix("), 0u);
}
} // namespace

namespace
{
// The fixed-function scenes every device draws (DeviceImageScenes.h), compared with their references.
class GLES2FixedFunctionImages : public GLES2DeviceTest
{
protected:
    // Reads the target again on each call, so it must come after the scene is drawn and before
    // anything else draws. Channels may differ from the reference by 1.
    void Expect(const char* name)
    {
        const ImageComparison result = CompareWithReference(ReadBack(), name, 1);
        EXPECT_TRUE(result.matches) << result.message;
    }
};

TEST_F(GLES2FixedFunctionImages, TexturedQuadModulatedByTheVertexColour)
{
    LogCapture log;
    const TextureID texture = DrawFixedFunctionTexturedScene(*device);
    EXPECT_TRUE(log.Errors().empty());
    // The whole scene needs one state, so exactly one program may have been generated; a second
    // would mean that the key changed between draws.
    EXPECT_EQ(device->GetFixedFunctionCaches().GetProgramCount(), 1u);
    Expect("gles2-ff-textured");
    device->DeleteTexture(texture);
}

TEST_F(GLES2FixedFunctionImages, QuadLitByADirectionalLight)
{
    LogCapture log;
    DrawFixedFunctionLitScene(*device);
    EXPECT_TRUE(log.Errors().empty());
    const ImageRGBA8 picture = ReadBack();
    // Full light on the left, the ambient and a grazing light on the right.
    const uint8_t* l = &picture.pixels[(size_t(32) * 64 + 8) * 4];
    // Row 32, column 55, the mirror of column 8 on a 64 pixel row (63 - 8). Its byte offset is (32
    // * 64 + 55) * 4 = 8412.
    const uint8_t* r = &picture.pixels[(size_t(32) * 64 + 55) * 4];
    EXPECT_GT(l[0], r[0]);
    EXPECT_GT(l[0], 240);
    Expect("gles2-ff-lit");
}

TEST_F(GLES2FixedFunctionImages, TexturedQuadFoggedLinearly)
{
    // The scene hands over the texture it made, and the test deletes it after the comparison
    // because the picture is read inside Expect.
    const TextureID texture = DrawFixedFunctionFogScene(*device);
    Expect("gles2-ff-fog");
    device->DeleteTexture(texture);
}
} // namespace
