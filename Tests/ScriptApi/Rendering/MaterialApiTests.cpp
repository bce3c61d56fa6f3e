#include <bit>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Rendering/ComputeBuffer.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/MaterialPropertyBlock.h"
#include "ScriptApi/Rendering/Shader.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace SE = OrrinEngine;
namespace SR = ScriptRuntime;
using SR::Str;

namespace MaterialApiTests
{
// What game code does with materials: warms the shaders once, makes a tinted material from a shader found by
// name and sets a global value at Start, then scrolls the texture and raises the glow every frame.
class Painter : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(Painter)
public:
    Painter() {}
    void Start()
    {
        SE::Shader::WarmupAllShaders();
        material = SR::New<SE::Material>(SE::Shader::Find(Str("Colored")));
        material->set_color(SE::Color(1, 0, 0, 1));
        SE::Shader::SetGlobalFloat(Str("_Bend"), 0.5f);
    }
    void Update()
    {
        SE::Vector2 offset = material->get_mainTextureOffset();
        offset.x += 0.25f;
        material->set_mainTextureOffset(offset);
        glow += 1;
        material->SetFloat(Str("_Gloss"), glow);
    }

    SR::Ref<SE::Material> material;
    float glow = 0;
};

void Populate()
{
    SR::ClassOf<Painter>();
}
SCRIPT_DEFINE_IMAGE(Image, "MaterialApiTests.dll", Populate)
} // namespace MaterialApiTests

SCRIPT_DEFINE_CLASS(MaterialApiTests::Painter, OrrinEngine::ScriptBehaviour, "Game", "Painter", MaterialApiTests::Image)
{
    using MaterialApiTests::Painter;
    builder.Constructor<>();
    builder.Method<&Painter::Start>("Start");
    builder.Method<&Painter::Update>("Update");
    SCRIPT_FIELD(material, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(glow, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
}

namespace
{
const std::string kColored = "Shader \"Colored\" { Properties { _Color (\"C\", Color) = (0.5,0.5,0.5,0.5) "
                             "_Gloss (\"G\", Float) = 1 _MainTex (\"T\", 2D) = \"white\" {} } "
                             "SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Glass\" } " +
                             ProgramPass() + " } }";

class MaterialApiTest : public BehaviourFrameTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        SetUpWithImages({MaterialApiTests::Image()});
        Start();
        colored = MakeShader(kColored);
    }
    void TearDown() override
    {
        Stop();
        BehaviourFrameTest::TearDown();
    }

    SE::Material* NewMaterial() { return Track(SR::New<SE::Material>(ShaderWrapper(colored))); }
    SE::Material* Track(SE::Material* material)
    {
        Own(Native(material));
        return material;
    }
    static SE::Shader* ShaderWrapper(Shader* shader)
    {
        return reinterpret_cast<SE::Shader*>(GetOrCreateScriptingWrapper(shader));
    }
    static Orrin::Material* Native(SE::Material* material)
    {
        return ScriptingObjectToNative<Orrin::Material>(reinterpret_cast<ScriptingObjectPtr>(material));
    }

    TextureTestDevice device;
    Shader* colored = nullptr;
};
} // namespace

// A behaviour's calls reach the engine material: the colour, the scrolled offset and the glow it set, and the
// global value; the warm-up ran once over both loaded shaders.
TEST_F(MaterialApiTest, ABehaviourDrivesItsMaterial)
{
    LogCapture log;
    ScriptBehaviour* behaviour = AddBehaviour("painter", SR::ClassOf<MaterialApiTests::Painter>());
    Frame();
    Frame();
    auto* painter = InstanceOf<MaterialApiTests::Painter>(behaviour);
    ASSERT_NE(painter->material.Get(), nullptr);
    Orrin::Material* material = Native(painter->material.Get());
    Own(material);
    EXPECT_EQ(material->GetShader(), colored);
    EXPECT_EQ(material->GetColor(FastPropertyName("_Color")).r, 1);
    EXPECT_FLOAT_EQ(material->GetTextureOffset(FastPropertyName("_MainTex")).x, 0.5f);
    EXPECT_EQ(material->GetFloat(FastPropertyName("_Gloss")), 2);
    EXPECT_EQ(Tintora::GetGlobalProperties()->GetFloat(FastPropertyName("_Bend").index), 0.5f);
    EXPECT_EQ(log.Console().rfind("Shader warmup: 2 shaders 2 combinations ", 0), 0u) << log.Console();
    EXPECT_TRUE(log.Errors().empty());
}

// Name and id forms reach one property; in linear space a colour reads back as set; the integer and vector
// forms go through the float and colour ones; absent properties read zero, and a texture's scale one.
TEST_F(MaterialApiTest, PropertyFormsAgree)
{
    SetLinear(true);
    SE::Material* material = NewMaterial();
    const int32_t color = SE::Shader::PropertyToID(Str("_Color"));
    EXPECT_EQ(SE::Shader::PropertyToID(Str("_Color")), color);
    EXPECT_EQ(SE::Shader::PropertyToID(nullptr), -1);
    // The empty name is a name like any other.
    EXPECT_NE(SE::Shader::PropertyToID(Str("")), -1);
    material->set_color(SE::Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_NEAR(material->GetColor(color).g, 0.25f, 1e-5f);
    EXPECT_NEAR(Native(material)->GetProperties()->GetVector(color).x, 0.214041f, 1e-5f);
    material->SetVector(Str("_Color"), SE::Vector4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_NEAR(material->get_color().b, 0.5f, 1e-5f);
    EXPECT_NEAR(material->GetVector(Str("_Color")).w, 1, 1e-5f);
    material->SetInt(Str("_Gloss"), 3);
    EXPECT_EQ(material->GetFloat(Str("_Gloss")), 3.0f);
    EXPECT_TRUE(material->HasProperty(Str("_Gloss")));
    EXPECT_FALSE(material->HasProperty(Str("_Absent")));
    EXPECT_EQ(material->GetFloat(Str("_Absent")), 0);
    EXPECT_EQ(material->GetColor(Str("_Absent")).a, 0);
    EXPECT_EQ(material->GetTextureScale(Str("_Absent")).y, 1);
    EXPECT_EQ(material->GetTextureOffset(Str("_Absent")).x, 0);
    EXPECT_EQ(material->GetTexture(Str("_Absent")), nullptr);
    material->set_mainTextureScale(SE::Vector2(2, 3));
    EXPECT_EQ(material->get_mainTextureScale().y, 3);
    SetLinear(false);
}

// Tags, passes, queues and keywords as script code sees them.
TEST_F(MaterialApiTest, TagsPassesQueuesAndKeywords)
{
    SE::Material* material = NewMaterial();
    EXPECT_EQ(SR::ToUtf8(material->GetTag(Str("RenderType"), false)), "Glass");
    EXPECT_EQ(SR::ToUtf8(material->GetTag(Str("Missing"), true)), "");
    EXPECT_EQ(SR::ToUtf8(material->GetTag(Str("Missing"), false, Str("none"))), "none");

    EXPECT_EQ(material->get_passCount(), 1);
    LogCapture log;
    EXPECT_FALSE(material->SetPass(1));
    EXPECT_FALSE(material->SetPass(-1));
    EXPECT_TRUE(material->SetPass(0));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Trying to access pass 1, but material 'Colored' subshader (0) has only 1 valid passes.",
                                "Trying to access pass -1, but material 'Colored' subshader (0) has only 1 valid passes."}));

    EXPECT_EQ(material->get_renderQueue(), 3000);
    material->set_renderQueue(2450);
    EXPECT_EQ(material->get_renderQueue(), 2450);
    material->set_renderQueue(-1);
    EXPECT_EQ(material->get_renderQueue(), 3000);

    material->EnableKeyword(Str("GLOW_ON"));
    material->EnableKeyword(Str("GLOW_ON"));
    auto* keywords = material->get_shaderKeywords();
    ASSERT_EQ(keywords->get_Length(), 1);
    EXPECT_EQ(SR::ToUtf8((*keywords)[0]), "GLOW_ON");
}

// Global keywords past the 64th name get no bit: enabling or disabling one changes nothing.
TEST_F(MaterialApiTest, GlobalKeywordsBeyondTheLastBitDoNothing)
{
    for (int i = 0; i < 70; ++i)
        SE::Shader::EnableKeyword(Str(("SCRIPT_KW_" + std::to_string(i)).c_str()));
    const ShaderKeywordSet full = GetGlobalShaderKeywords();
    EXPECT_LE(std::popcount(full), 64);
    SE::Shader::EnableKeyword(Str("SCRIPT_KW_LAST"));
    SE::Shader::DisableKeyword(Str("SCRIPT_KW_LAST"));
    EXPECT_EQ(GetGlobalShaderKeywords(), full);
    SE::Shader::DisableKeyword(Str("SCRIPT_KW_0"));
    EXPECT_NE(GetGlobalShaderKeywords(), full);
}

// The three constructors: from source text (a shader of its own), from a shader, as a copy; a null shader or
// source raises before anything is made.
TEST_F(MaterialApiTest, ConstructorsAndShaderReference)
{
    SE::Material* fromText = Track(SR::New<SE::Material>(Str(kColored.c_str())));
    Shader* own = Native(fromText)->GetShader();
    Own(own);
    EXPECT_NE(own, colored);
    EXPECT_STREQ(own->GetName(), "Colored");
    EXPECT_TRUE(fromText->get_shader()->get_isSupported());

    SE::Material* original = NewMaterial();
    original->SetFloat(Str("_Gloss"), 7);
    SE::Material* copy = Track(SR::New<SE::Material>(original));
    EXPECT_EQ(copy->GetFloat(Str("_Gloss")), 7);
    EXPECT_EQ(copy->get_shader(), ShaderWrapper(colored));
    copy->set_shader(nullptr);
    EXPECT_EQ(copy->get_shader(), ShaderWrapper(errorShader));

    EXPECT_EQ(RaisedClass([] { SR::New<SE::Material>(static_cast<SE::Shader*>(nullptr)); }),
              "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([] { SR::New<SE::Material>(static_cast<SE::Material*>(nullptr)); }),
              "System.NullReferenceException");
    LogCapture log;
    copy->CopyPropertiesFromMaterial(nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Trying to copy properties from null material."});
    EXPECT_EQ(SE::Shader::Find(Str("Missing")), nullptr);
}

// A compute buffer reaches its engine buffer until it is disposed; disposing twice is harmless, and uploads to
// a disposed buffer raise "GetRef". A material stores the buffer's device handle, 0 for none.
TEST_F(MaterialApiTest, ComputeBuffersAndMaterialBuffers)
{
    const int live = ::ComputeBuffer::GetLiveCount();
    auto* buffer = SR::New<SE::ComputeBuffer>(4, 16, SE::ComputeBufferType::Default);
    ASSERT_NE(buffer->m_Ptr, nullptr);
    EXPECT_EQ(::ComputeBuffer::GetLiveCount(), live + 1);
    auto* engine = static_cast<::ComputeBuffer*>(buffer->m_Ptr);
    EXPECT_EQ(engine->GetStride(), 16);

    SE::Material* material = NewMaterial();
    material->SetBuffer(Str("_Points"), buffer);
    const int points = SE::Shader::PropertyToID(Str("_Points"));
    EXPECT_EQ(Native(material)->GetProperties()->GetBuffer(points), engine->GetBufferHandle());
    EXPECT_NE(engine->GetBufferHandle(), 0);
    material->SetBuffer(Str("_Points"), nullptr);
    EXPECT_EQ(Native(material)->GetProperties()->GetBuffer(points), 0);

    buffer->SetData(SR::ArrayOf<float>::New(16));
    EXPECT_EQ(RaisedClass([&] { buffer->SetData(nullptr); }), "System.NullReferenceException");
    buffer->Release();
    buffer->Dispose();
    EXPECT_EQ(buffer->m_Ptr, nullptr);
    EXPECT_EQ(::ComputeBuffer::GetLiveCount(), live);
    EXPECT_EQ(RaisedMessage([&] { buffer->SetData(SR::ArrayOf<float>::New(1)); }), "GetRef");
}

// A property block gives up one reference of its shared native block each time it is destroyed, and keeps its
// pointer (the script side owns the field); without a native block it does nothing.
TEST_F(MaterialApiTest, PropertyBlocksReleaseOneReferenceOfTheirBlock)
{
    auto* empty = SR::New<SE::MaterialPropertyBlock>();
    empty->DestroyBlock();
    auto* native = new SharedPropertyValueList;
    native->Retain();
    native->Retain();
    auto* block = SR::New<SE::MaterialPropertyBlock>();
    block->m_Ptr = native;
    block->DestroyBlock();
    EXPECT_EQ(native->GetRefCount(), 2);
    EXPECT_EQ(block->m_Ptr, native);
    block->FinalizeOverride();
    EXPECT_EQ(native->GetRefCount(), 1);
    native->Release();
    // Guards against the collector finalizing the block in a later test, releasing the freed native block
    // again (it corrupted the allocator's heap and crashed a later free).
    SR::SuppressFinalize(block);
}
