#include <algorithm>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/Mask.h"
#include "ScriptApi/Canvas/MaskableGraphic.h"
#include "ScriptApi/Canvas/StencilMaterial.h"
#include "ScriptApi/Canvas/TweenRunner.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace
{
namespace SE = OrrinEngine;
using SE::UI::Mask;
using SE::UI::MaskableGraphic;
using SE::UI::StencilMaterial;
using ScriptRuntime::Str;

constexpr const char* kUIShader =
    "_Stencil (\"S\", Float) = 0 _StencilComp (\"C\", Float) = 8 _ColorMask (\"M\", Float) = 15";

// Rect-transform game objects under a canvas carrying maskable graphics and masks, every graphic drawing with
// one material whose shader has the stencil and colour-mask properties.
class CanvasGraphicTest : public BehaviourFrameTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        SetUpWithImages({});
        UI::RectTransform::InitializeClass();
        UI::CanvasRenderer::InitializeClass();
        UI::CanvasGroup::InitializeClass();
        UI::Canvas::InitializeClass();
        ResolveClassMessageHandlers();
        Start();
        StencilMaterial::m_List = nullptr;
        // Appended, not summed: g++ 12 takes a sum's move for a copy past the temporary's inline buffer (a false
        // -Warray-bounds inside the standard headers).
        std::string source("Shader \"UI Test\" { Properties { ");
        source.append(kUIShader).append(" } SubShader { ").append(ProgramPass()).append(" } }");
        Shader* shader = MakeShader(source);
        m_Material =
            ScriptRuntime::New<SE::Material>(reinterpret_cast<SE::Shader*>(GetOrCreateScriptingWrapper(shader)));
        m_Material->set_name(Str("Panel"));
        Own(ScriptingObjectToNative<Object>(reinterpret_cast<ScriptingObjectPtr>(m_Material)));
        Orrin::GameObject* root = MakeObject("Canvas", nullptr);
        AddComponentToGameObject(root, UI::Canvas::kClassID);
        m_Root = root->GetTransformComponent();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediately(object);
        m_Objects.clear();
        StencilMaterial::m_List = nullptr;
        UI::Canvas::CleanupClass();
        Stop();
        BehaviourFrameTest::TearDown();
    }
    Orrin::GameObject* MakeObject(const char* name, Transform* parent)
    {
        Orrin::GameObject* go = NewGameObjectWithFlagsAndComponents(name, true, 0, {"RectTransform"});
        m_Objects.push_back(go->GetInstanceID());
        if (parent)
            go->GetTransformComponent()->SetParent(parent, Transform::kLocalPositionStays);
        return go;
    }
    template <class T>
    T* AddScript(Orrin::GameObject* go)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(go, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    // A maskable graphic with its renderer under the parent; with a mask beside it when asked.
    MaskableGraphic* AddGraphic(const char* name, Transform*& at, bool withMask)
    {
        Orrin::GameObject* go = MakeObject(name, at);
        AddComponentToGameObject(go, UI::CanvasRenderer::kClassID);
        auto* graphic = AddScript<MaskableGraphic>(go);
        graphic->set_material(m_Material);
        if (withMask)
            m_Masks.push_back(AddScript<Mask>(go));
        at = go->GetTransformComponent();
        return graphic;
    }
    // The stencil reference the graphic draws with; 0 for the base material.
    static int StencilOf(MaskableGraphic* graphic)
    {
        return int(graphic->get_material()->GetFloat(Str("_Stencil")));
    }

    TextureTestDevice device;
    SE::Material* m_Material = nullptr;
    Transform* m_Root = nullptr;
    std::vector<Mask*> m_Masks;
    std::vector<int> m_Objects;
};

// Guards the nesting count: n enabled masks above a graphic give reference 2^n - 1, and the count stops at 8 so a
// deeper graphic stays at 255 instead of overflowing the stencil byte; graphics of one reference share one copy.
TEST_F(CanvasGraphicTest, NestedMasksSetTheStencilReference)
{
    struct Case
    {
        int masks;
        int reference;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 7}, Case{8, 255}, Case{9, 255}, Case{10, 255}})
    {
        SCOPED_TRACE(c.masks);
        Transform* at = m_Root;
        for (int i = 0; i < c.masks; ++i)
            AddGraphic(("Mask " + std::to_string(i)).c_str(), at, true);
        MaskableGraphic* leaf = AddGraphic("Leaf", at, false);
        EXPECT_EQ(StencilOf(leaf), c.reference);
        if (c.reference > 0)
        {
            EXPECT_NE(leaf->get_material(), m_Material);
            // Masks nested past eight draw with the leaf's copy too: one shared copy, held once by each.
            EXPECT_EQ(StencilMaterial::CountOf(leaf->get_material()), 1 + std::max(0, c.masks - 8));
        }
        else
            EXPECT_EQ(leaf->get_material(), m_Material);
        // Each case builds its chain under a canvas of its own.
        m_Root = MakeObject("Canvas", nullptr)->GetTransformComponent();
        AddComponentToGameObject(&m_Root->GetGameObject(), UI::Canvas::kClassID);
    }
}

// Guards the mask's state changes: its renderer is marked while it is enabled, the graphics below are told, so
// disabling it drops their stencil copy (a disabled mask still counts for inclusion, with reference 0: the base
// material); a graphic that is not maskable ignores masks; hiding the mask graphic writes colour mask 0.
TEST_F(CanvasGraphicTest, MaskStateReachesTheGraphicsBelow)
{
    Transform* at = m_Root;
    MaskableGraphic* panel = AddGraphic("Panel", at, true);
    Transform* parent = at;
    MaskableGraphic* child = AddGraphic("Child", at, false);
    Transform* sibling = parent;
    MaskableGraphic* loose = AddGraphic("Loose", sibling, false);
    loose->set_maskable(false);
    Mask* mask = m_Masks[0];

    EXPECT_TRUE(static_cast<UI::CanvasRenderer*>(ScriptingObjectToNative<Object>(
                    reinterpret_cast<ScriptingObjectPtr>(panel->get_canvasRenderer())))
                    ->IsMask());
    EXPECT_EQ(StencilOf(child), 1);
    EXPECT_EQ(loose->get_material(), m_Material);
    SE::Material* forMask = panel->get_materialForRendering();
    EXPECT_EQ(ScriptRuntime::ToUtf8(forMask->get_name()), "Mask  (Panel)");
    EXPECT_EQ(forMask->GetFloat(Str("_ColorMask")), 15);
    mask->set_showMaskGraphic(false);
    EXPECT_EQ(panel->get_materialForRendering()->GetFloat(Str("_ColorMask")), 0);

    SE::Material* copy = child->get_material();
    mask->set_enabled(false);
    EXPECT_FALSE(static_cast<UI::CanvasRenderer*>(ScriptingObjectToNative<Object>(
                     reinterpret_cast<ScriptingObjectPtr>(panel->get_canvasRenderer())))
                     ->IsMask());
    EXPECT_EQ(StencilMaterial::CountOf(copy), 0);
    EXPECT_EQ(child->get_material(), m_Material);
    EXPECT_EQ(panel->get_materialForRendering(), m_Material);
    EXPECT_TRUE(child->m_IncludeForMasking);
    EXPECT_EQ(child->m_StencilValue, 0);

    mask->set_enabled(true);
    EXPECT_EQ(StencilOf(child), 1);
}
// Guards the cross-fade: it drives the renderer's own colour, not the graphic's; a fade to the colour the
// renderer has starts nothing, and an alpha fade leaves red, green and blue alone. Zero durations land at once.
TEST_F(CanvasGraphicTest, CrossFadeDrivesTheRendererColour)
{
    Transform* at = m_Root;
    MaskableGraphic* graphic = AddGraphic("Faded", at, false);
    graphic->set_color(SE::Color(0.2f, 0.4f, 0.6f, 1));
    SE::CanvasRenderer* renderer = graphic->get_canvasRenderer();
    renderer->SetColor(SE::Color(0.5f, 0.5f, 0.5f, 1));
    graphic->CrossFadeAlpha(0.25f, 0, true);
    SE::Color c = renderer->GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    graphic->CrossFadeColor(SE::Color(1, 0, 0, 1), 0, true, false);
    c = renderer->GetColor();
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    EXPECT_FLOAT_EQ(graphic->get_color().r, 0.2f);
    System::Object* last = graphic->m_ColorTweenRunner->m_Tween;
    graphic->CrossFadeColor(c, 10, true, true);
    EXPECT_EQ(graphic->m_ColorTweenRunner->m_Tween, last);
}
} // namespace
