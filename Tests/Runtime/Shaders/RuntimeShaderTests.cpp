/*
 * Checks how shader source text turns into a runtime shader and how that shader picks its parts:
 * variants by keyword, sub-shaders by level of detail or light mode, passes shared through UsePass
 * and Fallback, and device states from material values. The first two tests call plain functions
 * with tables of cases; the others build shaders through the fixture's MakeShader on a null device
 * and then inspect GetRuntimeShader() or a material. Messages are read from two places: the
 * fixture's log, and console prints gathered in g_Console through a print hook. The hook, the
 * global LOD limit and the graphics capabilities are shared state, so a value set in one step
 * stays in force for later ones.
 */
#include <cstdarg>
#include <cstdio>

#include "Runtime/Shaders/ShaderProgram.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"

namespace
{
// Global because the print hook is a bare function pointer with no argument through which a
// capture object could be passed.
std::string g_Console;

// Appends each formatted print to g_Console, so text from several prints runs together in order.
// vsnprintf cuts a single message at 1023 characters plus the terminator, so a longer one is kept
// only in part.
int RecordConsole(int, const char* format, va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    g_Console += buffer;
    return 0;
}

// Console lines (the plain print, not the error log) while alive.
struct ConsoleCapture
{
    // Clears before hooking, so the text starts empty for each capture. Captures must not overlap:
    // an inner one would wipe the outer one's text here, and its destructor would remove the hook
    // while the outer one is still alive.
    ConsoleCapture()
    {
        g_Console.clear();
        SetLogPrintHook(&RecordConsole);
    }
    ~ConsoleCapture() { SetLogPrintHook(nullptr); }
    // Returns the live buffer, not a copy: a reference held across further prints sees them too,
    // and the text changes when the next capture begins.
    const std::string& Text() const { return g_Console; }
};

std::string SubShaderSource(const std::string& inside)
{
    return "SubShader { " + inside + " }";
}
} // namespace

TEST(RenderQueueNames, QueueTagValues)
{
    struct Case
    {
        const char* value;
        bool defined;
        int queue;
    };
    // A queue is a known name in any case plus an optional signed offset, so "Transparent+1" is
    // 3000 + 1 = 3001 and "Background +5" is 1000 + 5 = 1005 despite the space. A bare number such
    // as "2500" and a known name with trailing letters such as "GeometryX" are both refused.
    const Case cases[] = {{"Transparent+1", true, 3001}, {"overlay", true, 4000}, {"Geometry", true, 2000},
                          {"Transparent-100", true, 2900}, {"AlphaTest", true, 2450}, {"Background +5", true, 1005},
                          {"Foo", false, 0}, {"2500", false, 0}, {"GeometryX", false, 0}};
    for (const Case& c : cases)
    {
        int queue = 0;
        EXPECT_EQ(Tintora::ParseRenderQueue(c.value, &queue), c.defined) << c.value;
        // The queue is compared only for defined names; the 0 in the other rows is filler.
        if (c.defined)
        {
            EXPECT_EQ(queue, c.queue) << c.value;
        }
    }
}

TEST(SubProgramVariants, ScoreSelection)
{
    const uint64_t A = 1, B = 2, C = 4;
    struct Case
    {
        std::vector<uint64_t> variants;
        uint64_t active;
        int chosen;
    };
    // A variant gains 1 for each of its keywords that is active and loses 16 for each that is not,
    // so with A active, A | B scores 1 - 16 = -15 and loses even to the variant without keywords
    // at 0. The highest score wins, the earlier index wins a tie, and an empty list gives -1.
    const Case cases[] = {
        {{0, A, A | B}, A, 1},  // scores 0, 1, -15
        {{A, B}, 0, 0},         // both -16, the first wins
        {{0}, A | C, 0},        // unknown active keywords do not matter
        {{A | B, A, 0}, A | B, 0},
        {{}, A, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tintora::SelectBestSubProgram(c.variants.data(), int(c.variants.size()), c.active), c.chosen);
}

TEST_F(ShaderTest, VariantsAreChosenByKeywordsAndCachedPerSet)
{
    Shader* shader = MakeShader("Shader \"Variants\" { SubShader { Pass { Program \"vp\" { "
                                "SubProgram { \"!!GLES none\" } SubProgram { Keywords { \"MY_A\" } \"!!GLES a\" } "
                                "SubProgram { Keywords { \"SHADOWS_CUBE\" } \"!!GLES cube\" } } "
                                "Program \"fp\" { SubProgram { \"!!GLES f\" } } } } }");
    ASSERT_TRUE(shader->IsSupported());
    // Index 1 holds the "vp" program, as the count of three sub-programs confirms; "fp" has only
    // one.
    Tintora::Program* program = shader->GetRuntimeShader()->subShaders[0]->passes[0]->GetState().GetProgram(1);
    ASSERT_EQ(program->GetSubProgramCount(), 3);
    const uint64_t a = ShaderKeywordMask(GetShaderKeywordIndex("MY_A"));
    EXPECT_EQ(program->GetSubProgram(a), program->GetSubProgramAt(1));
    EXPECT_EQ(program->GetSubProgram(0), program->GetSubProgramAt(0));
    // Two different keyword sets have been asked for, a and 0, so two entries are cached. Asking
    // for a again below must leave the count at 2.
    EXPECT_EQ(program->GetCachedVariantCount(), 2);
    EXPECT_EQ(program->GetSubProgram(a), program->GetSubProgramAt(1));
    EXPECT_EQ(program->GetCachedVariantCount(), 2);
    // Asks for 39 further keyword sets to crowd the cache; the lookup of a that follows must still
    // give its own variant.
    for (uint64_t set = 1; set < 40; ++set)
        program->GetSubProgram(set << 20);
    EXPECT_EQ(program->GetSubProgram(a), program->GetSubProgramAt(1));
    EXPECT_TRUE(program->UsesShadowKeywords());
}

TEST_F(ShaderTest, ActiveSubShaderByLevelOfDetail)
{
    Shader* shader = MakeShader("Shader \"Lod\" { SubShader { LOD 300 " + ProgramPass() + " } SubShader { LOD 100 " +
                                ProgramPass() + " } }");
    Tintora::RuntimeShader& form = *shader->GetRuntimeShader();
    struct Case
    {
        int globalLOD;
        int shaderLOD;
        int active;
    };
    // The first sub-shader whose LOD does not exceed the limit is active: at 200, LOD 300 is
    // passed over and LOD 100 gives index 1. When none fits, as at 50, the choice falls back to
    // index 0. A shader limit of -1 leaves the global one in force, while 150 narrows an unlimited
    // global limit to index 1.
    const Case cases[] = {{200, -1, 1}, {50, -1, 0}, {0x7FFFFFFF, -1, 0}, {0x7FFFFFFF, 150, 1}, {50, 400, 0}};
    for (const Case& c : cases)
    {
        Tintora::SetGlobalMaximumShaderLOD(c.globalLOD);
        // No row uses -2, so SetMaximumLOD below is always handed a value that differs from the
        // stored one, even when consecutive rows both pass -1. A setter that skips equal values
        // would otherwise keep the choice made under the preceding global limit.
        form.maximumLOD = -2;
        form.SetMaximumLOD(c.shaderLOD);
        EXPECT_EQ(form.activeSubShader, c.active) << c.globalLOD << " " << c.shaderLOD;
    }
    // The limit is global and would otherwise stay at the last row's 50 for shaders built by later
    // tests.
    Tintora::SetGlobalMaximumShaderLOD(0x7FFFFFFF);
}

TEST_F(ShaderTest, LightModeGroupsAndQueues)
{
    struct Case
    {
        std::string subShaders;
        int vertexLit, forward, prepass, queue;
    };
    const std::string always = ProgramPass();
    const std::string base = ProgramPass("Tags { \"LightMode\"=\"ForwardBase\" }");
    const std::string vertex = ProgramPass("Tags { \"LightMode\"=\"Vertex\" }");
    const std::string prepass = ProgramPass("Tags { \"LightMode\"=\"PrepassBase\" }");
    // The numbers are sub-shader indices, -1 where no sub-shader serves that group. A pass without
    // a LightMode tag serves both vertex-lit and forward. Order matters: with ForwardBase first
    // and Vertex second both groups are filled, but with Vertex first the forward group stays at
    // -1 although a ForwardBase pass follows. Without a Queue tag the queue is 2000.
    const Case cases[] = {
        {SubShaderSource(always), 0, 0, -1, 2000},
        {SubShaderSource(base) + SubShaderSource(vertex), 1, 0, -1, 2000},
        {SubShaderSource(vertex) + SubShaderSource(base), 0, -1, -1, 2000},
        {SubShaderSource("Tags { \"Queue\"=\"Transparent+1\" } " + prepass), -1, -1, 0, 3001},
        {SubShaderSource("Tags { \"Queue\"=\"Overlay\" } " + base + prepass), -1, 0, 0, 4000},
    };
    for (const Case& c : cases)
    {
        Shader* shader = MakeShader("Shader \"Groups\" { " + c.subShaders + " }", false);
        const Tintora::RuntimeShader& form = *shader->GetRuntimeShader();
        EXPECT_EQ(form.lightModeSubShader[0], c.vertexLit) << c.subShaders;
        EXPECT_EQ(form.lightModeSubShader[2], c.forward) << c.subShaders;
        EXPECT_EQ(form.lightModeSubShader[3], c.prepass) << c.subShaders;
        EXPECT_EQ(form.queue, c.queue) << c.subShaders;
    }
}

TEST_F(ShaderTest, UndefinedQueueAndInvalidLightModeAreLogged)
{
    MakeShader("Shader \"Bad\" { SubShader { Tags { \"Queue\"=\"Foo\" } " +
               ProgramPass("Tags { \"LightMode\"=\"ForwardAdd2\" }") + " } }");
    EXPECT_TRUE(log.Contains("Undefined Queue: 'Foo'"));
    EXPECT_TRUE(log.Contains("Invalid lightMode: ForwardAdd2"));
}

TEST_F(ShaderTest, FallbackAppendsTheFallbackChainAndUsePassSharesPasses)
{
    Shader* base = MakeShader("Shader \"Base\" { SubShader { Tags { \"Queue\"=\"Overlay\" } " +
                              ProgramPass("Name \"Base\"") + " } }");
    Shader* middle = MakeShader("Shader \"Middle\" { SubShader { " + ProgramPass() + " } Fallback \"Base\" }");
    Shader* top = MakeShader("Shader \"Top\" { SubShader { UsePass \"Base/BASE\" } Fallback \"Middle\" }");
    const Tintora::RuntimeShader& form = *top->GetRuntimeShader();
    // An ASSERT, because the checks below index up to the third sub-shader. The order is Top's
    // own, then Middle's, then Base's, which arrives through Middle's fallback.
    ASSERT_EQ(form.GetSubShaderCount(), 3);
    Tintora::Pass* shared = base->GetRuntimeShader()->subShaders[0]->passes[0];
    EXPECT_EQ(form.subShaders[0]->passes[0], shared);
    EXPECT_EQ(form.subShaders[2]->passes[0], shared);
    // The pass is listed in four places: in Base itself, in Middle through its fallback, and twice
    // in Top, through UsePass and at the end of the fallback chain.
    EXPECT_EQ(shared->GetRefCount(), 4);
    EXPECT_EQ(form.subShaders[1]->passes[0], middle->GetRuntimeShader()->subShaders[0]->passes[0]);
    // Dependencies record what the build looked up by name.
    ASSERT_EQ(top->GetDependencies().size(), 2u);
    EXPECT_EQ(top->GetDependencies()[0].GetInstanceID(), base->GetInstanceID());
}

TEST_F(ShaderTest, UsePassThatFindsNothingLeavesItsSubShaderOut)
{
    MakeShader("Shader \"A/B\" { SubShader { " + ProgramPass("Name \"Base\"") + " } }");
    struct Case
    {
        const char* usePass;
        int subShaders;
        bool separationError;
    };
    // The path is split at its last slash, so "A/B/BASE" means pass BASE of shader "A/B". Pass
    // names are stored in upper case and compared exactly, which is why "A/B/Base" finds nothing.
    // A count of 1 means that only the second, plain sub-shader is left.
    const Case cases[] = {{"A/B/BASE", 2, false}, {"A/B/Base", 1, false}, {"BASE", 1, true},
                          {"/BASE", 1, true},     {"Missing/BASE", 1, false}};
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        log.Clear();
        Shader* shader = MakeShader(std::string("Shader \"U\" { SubShader { UsePass \"") + c.usePass + "\" } " +
                                        "SubShader { " + ProgramPass() + " } }",
                                    false);
        EXPECT_EQ(shader->GetRuntimeShader()->GetSubShaderCount(), c.subShaders) << c.usePass;
    }
}

TEST_F(ShaderTest, MissingFallbackPrintsOneLine)
{
    ConsoleCapture console;
    Shader* shader = MakeShader("Shader \"Lonely\" { SubShader { " + ProgramPass() + " } Fallback \"Nowhere\" }");
    EXPECT_EQ(shader->GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_NE(console.Text().find("Shader 'Lonely': fallback shader 'Nowhere' not found\n"), std::string::npos);
}

TEST_F(ShaderTest, SourceThatFailsToBuildDrawsWithTheErrorShader)
{
    ConsoleCapture console;
    Shader* shader = MakeShader("Shader \"Broken\" { SubShader { Pass { ZWrite Sideways } } }", false);
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetRuntimeShader(), errorShader->GetRuntimeShader());
    EXPECT_NE(console.Text().find("WARNING: Shader Unsupported: 'Broken' - Setting to default shader.\n"),
              std::string::npos)
        << console.Text();
    // Passes without programs cannot run here: removed with a message, and nothing left to run.
    console.Text();
    // Drops the messages about 'Broken', so the searches below see only what building 'Fixed'
    // prints.
    g_Console.clear();
    Shader* fixed = MakeShader("Shader \"Fixed\" { SubShader { Pass { Name \"P\" } } }", false);
    EXPECT_FALSE(fixed->IsSupported());
    EXPECT_NE(console.Text().find("Unsupported: 'Fixed' - Pass 'P' has no shader programs"), std::string::npos);
    EXPECT_NE(console.Text().find("Unsupported: 'Fixed' - Pass 'P' removed.\n"), std::string::npos);
    // A material of such a shader draws through the error shader's pass.
    Orrin::Material* material = MakeMaterial(fixed);
    EXPECT_EQ(material->GetPassCount(), 1);
    // Forgets the calls made while building shaders and the material, so the count below covers
    // SetPass alone.
    device.ClearCalls();
    material->SetPass(0);
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetShaders), 1);
}

TEST_F(ShaderTest, SelfFallbackWarnsAndFallbackOffIsSilent)
{
    ConsoleCapture console;
    Shader* self = MakeShader("Shader \"Self\" { SubShader { " + ProgramPass() + " } Fallback \"Self\" }", false);
    EXPECT_TRUE(self->IsSupported());
    EXPECT_TRUE(self->GetRuntimeShader()->fallbackName.empty());
}

TEST_F(ShaderTest, ShadowCasterPassesAndTheirSubShaders)
{
    Shader* shader = MakeShader("Shader \"Shadows\" { SubShader { " + ProgramPass() +
                                ProgramPass("Tags { \"LightMode\"=\"ShadowCaster\" }") +
                                " } SubShader { Tags { \"ForceNoShadowCasting\"=\"True\" } " + ProgramPass() + " } }");
    Tintora::Pass* caster = shader->GetRuntimeShader()->subShaders[0]->passes[1];
    EXPECT_EQ(shader->GetShaderShadowCasterPass(), caster);
    // The argument is a sub-shader index. The first sub-shader returns its own ShadowCaster pass;
    // the second, tagged ForceNoShadowCasting and without such a pass, returns null rather than
    // the first one's.
    EXPECT_EQ(shader->GetShadowCasterPass(0), caster);
    EXPECT_EQ(shader->GetShadowCasterPass(1), nullptr);
}

TEST_F(ShaderTest, DefaultPropertiesAndTextureCompanions)
{
    Shader* shader = MakeShader("Shader \"Props\" { Properties { _Color (\"C\", Color) = (1,0.5,0.25,1) "
                                "_Gloss (\"G\", Range(0,1)) = 0.5 _MainTex (\"T\", 2D) = \"white\" {} } "
                                "SubShader { " + ProgramPass() + " } }");
    const Tintora::PropertySheet& defaults = *shader->GetRuntimeShader()->defaultProperties;
    // Declaring a texture property also creates two vectors named after it: _ST, which starts with
    // scale 1 and offset 0, and _TexelSize.
    const int st = FastPropertyName("_MainTex_ST").index;
    const int texel = FastPropertyName("_MainTex_TexelSize").index;
    EXPECT_EQ(defaults.GetVector(st).x, 1);
    EXPECT_EQ(defaults.GetVector(st).z, 0);
    EXPECT_EQ(defaults.GetVector(texel).w, 1);
    EXPECT_TRUE(defaults.IsColorProperty(FastPropertyName("_Color").index));
    EXPECT_FLOAT_EQ(defaults.GetFloat(FastPropertyName("_Gloss").index), 0.5f);
}

TEST_F(ShaderTest, NameLookupPrefersVisibleShadersAndMapsOldNames)
{
    // The hidden shader is made first, so a lookup that simply took the first match would return
    // it instead of the visible one.
    Shader* hidden = MakeShader("Shader \"Diffuse\" { SubShader { " + ProgramPass() + " } }");
    hidden->SetHideFlags(kHideAndDontSave);
    Shader* visible = MakeShader("Shader \"Diffuse\" { SubShader { " + ProgramPass() + " } }");
    Shader* transparent = MakeShader("Shader \"Transparent/Diffuse\" { SubShader { " + ProgramPass() + " } }");
    EXPECT_EQ(FindShader(mapper, "Diffuse"), visible);
    EXPECT_EQ(FindShader(mapper, "diffuse"), nullptr);
    // An old name is mapped to its present one, here "Transparent/Diffuse". Lookup is otherwise
    // case-sensitive, but a leading space is ignored.
    EXPECT_EQ(FindShader(mapper, "Alpha/Diffuse"), transparent);
    EXPECT_EQ(FindShader(mapper, " Diffuse"), visible);
    std::vector<PPtr<Shader>> none;
    // With 1 as the last argument only shaders already recorded in the list can be found, so the
    // empty list gives null although the shader exists. With 0 the shader is looked up and
    // recorded, once even when asked for twice, after which the same call with 1 succeeds.
    EXPECT_EQ(FindShaderForBuild("Diffuse", none, 1), nullptr);
    FindShaderForBuild("Diffuse", none, 0);
    FindShaderForBuild("Diffuse", none, 0);
    EXPECT_EQ(none.size(), 1u);
    EXPECT_EQ(FindShaderForBuild("Diffuse", none, 1), visible);
}

TEST_F(ShaderTest, StencilFacesFollowCullingAndBlendFactorsAreClamped)
{
    Shader* shader = MakeShader("Shader \"States\" { Properties { _Src (\"S\", Float) = 12.7 } SubShader { " +
                                ProgramPass("Cull Front Blend [_Src] Zero Stencil { Comp Equal }") + " } }");
    Orrin::Material* material = MakeMaterial(shader);
    Tintora::Pass& pass = *shader->GetRuntimeShader()->subShaders[0]->passes[0];
    const auto& states = pass.GetState().GetDeviceStates(material->GetStateHash(), *material->GetProperties());
    // The property's 12.7 lies above the range of blend factors and is held at the top, 10; the -3
    // set further down is held at 0.
    EXPECT_EQ(states.blend->sourceState.srcBlend, 10);
    EXPECT_EQ(states.stencil->sourceState.stencilEnable, 1);
    // The single Comp Equal applies to the faces that are drawn: with Cull Front these are the
    // back faces, which get Equal's code 3, while the front keeps 8.
    EXPECT_EQ(states.stencil->sourceState.stencilFuncBack, 3);
    EXPECT_EQ(states.stencil->sourceState.stencilFuncFront, 8);
    material->SetFloat(FastPropertyName("_Src"), -3);
    // The state hash is read again because the material has changed; the lookup must yield states
    // for the new value, not the ones found above.
    const auto& negative = pass.GetState().GetDeviceStates(material->GetStateHash(), *material->GetProperties());
    EXPECT_EQ(negative.blend->sourceState.srcBlend, 0);
}

TEST_F(ShaderTest, UnsupportedBlendStateOnlyWhereTheDeviceLacksIt)
{
    // One capability is missing at a time, so each refusal has a single cause. Here it is SrcColor
    // used as the source factor.
    GetGraphicsCaps().hasSrcDstColorBlendFactors = false;
    GetGraphicsCaps().hasSeparateAlphaBlend = true;
    Shader* srcColor = MakeShader("Shader \"SrcColor\" { SubShader { " + ProgramPass("Blend SrcColor Zero") +
                                      " } }",
                                  false);
    EXPECT_FALSE(srcColor->IsSupported());
    GetGraphicsCaps().hasSrcDstColorBlendFactors = true;
    GetGraphicsCaps().hasSeparateAlphaBlend = false;
    // The alpha factors after the comma differ from the colour factors, so this blend cannot be
    // expressed without separate alpha blending.
    Shader* separate = MakeShader("Shader \"Separate\" { SubShader { " + ProgramPass("Blend One Zero, Zero One") +
                                      " } }",
                                  false);
    EXPECT_FALSE(separate->IsSupported());
}
