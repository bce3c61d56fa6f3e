/*
 * Builds two small shaders, one declaring stencil properties and one without, and checks how
 * StencilMaterial hands out and releases masked copies of materials made from them. Each test gets
 * fresh shaders and an empty copy list from the fixture, then passes materials to Add and reads
 * the result back through the script API. The list is static, so it is reset on both sides of a
 * test.
 */
#include <string>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Canvas/StencilMaterial.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace
{
namespace SE = OrrinEngine;
using SE::UI::StencilMaterial;
using ScriptRuntime::Str;

// Wraps the property declarations in a one-pass shader source. The text goes in unescaped, so
// callers supply complete declarations with their own quotes.
std::string WithProperties(const char* name, const char* properties)
{
    return std::string("Shader \"") + name + "\" { Properties { " + properties + " } SubShader { " + ProgramPass() +
           " } }";
}

class StencilMaterialTest : public BehaviourFrameTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        SetUpWithImages({});
        Start();
        StencilMaterial::m_List = nullptr;
        // The defaults 0 and 8 differ from the 7 and 3 expected on a copy, so a value that Add
        // failed to write would show.
        m_Stencil = MakeShader(WithProperties("Stenciled", "_Stencil (\"S\", Float) = 0 _StencilComp (\"C\", Float) = 8"));
        m_Plain = MakeShader(WithProperties("Plain", "_Color (\"C\", Color) = (1,1,1,1)"));
    }
    void TearDown() override
    {
        // The sharing test ends with its copy for reference 1 still listed; dropping the list
        // keeps that entry from reaching a later test.
        StencilMaterial::m_List = nullptr;
        Stop();
        BehaviourFrameTest::TearDown();
    }
    SE::Material* NewMaterial(Shader* shader, const char* name)
    {
        auto* material =
            ScriptRuntime::New<SE::Material>(reinterpret_cast<SE::Shader*>(GetOrCreateScriptingWrapper(shader)));
        material->set_name(Str(name));
        Own(ScriptingObjectToNative<Object>(reinterpret_cast<ScriptingObjectPtr>(material)));
        return material;
    }

    TextureTestDevice device;
    Shader* m_Stencil = nullptr;
    Shader* m_Plain = nullptr;
};

// One copy per material and reference, held by count: a second Add shares it, the first Remove keeps it, the
// last destroys it and a later Add makes a new one. The copy tests "equal" against its reference.
TEST_F(StencilMaterialTest, CopiesAreSharedAndHeldByCount)
{
    SE::Material* base = NewMaterial(m_Stencil, "Panel");
    SE::Material* first = StencilMaterial::Add(base, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StencilMaterial::Add(base, 7), first);
    EXPECT_NE(StencilMaterial::Add(base, 1), first);
    EXPECT_EQ(ScriptRuntime::ToUtf8(first->get_name()), "Stencil 7 (Panel)");
    EXPECT_EQ(int(first->get_hideFlags()), 13);
    EXPECT_EQ(first->GetFloat(Str("_Stencil")), 7);
    EXPECT_EQ(first->GetFloat(Str("_StencilComp")), 3);
    // The source material keeps its default, so the reference was written to the copy alone.
    EXPECT_EQ(base->GetFloat(Str("_Stencil")), 0);

    // Two Adds with reference 7 brought the count to 2, so this leaves 1 and the next leaves 0.
    StencilMaterial::Remove(first);
    EXPECT_EQ(StencilMaterial::CountOf(first), 1);
    StencilMaterial::Remove(first);
    EXPECT_EQ(StencilMaterial::CountOf(first), 0);
    // The copy is checked for destruction only after a frame has run.
    Frame();
    EXPECT_FALSE(SE::Object::op_Implicit(first));
    StencilMaterial::Remove(base); // not a copy: nothing happens
    EXPECT_TRUE(SE::Object::op_Implicit(base));
}

// No copy for a reference of 0, a missing material or one without stencil properties (which warns).
TEST_F(StencilMaterialTest, RefusesWhatCannotBeMasked)
{
    SE::Material* plain = NewMaterial(m_Plain, "Flat");
    LogCapture log;
    EXPECT_EQ(StencilMaterial::Add(NewMaterial(m_Stencil, "Panel"), 0), nullptr);
    EXPECT_EQ(StencilMaterial::Add(nullptr, 1), nullptr);
    // Checked before the plain material is tried, so the warning below can only come from that
    // last Add.
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(StencilMaterial::Add(plain, 1), nullptr);
    EXPECT_TRUE(log.Contains("Material Flat doesn't have stencil properties"));
}
} // namespace
