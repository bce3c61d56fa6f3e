// 200 buttons of a script's OnGUI, 20 laid-out rows of 10, through the GUI manager's layout and repaint passes,
// against drawing the same quads directly: each button's nine-sliced background with the GUI texture call and its
// text mesh from the geometry cache, at the rectangles the layout gave. Compare the pair of one run: the GUI
// should stay within 2x of the direct draws. Both draw on the null device with one stand-in material, so the
// engine's own work per control is what is measured.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/Event.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace IMGUIBench
{
namespace OE = OrrinEngine;
ScriptRuntime::Image* Image();

constexpr int kRows = 20;
constexpr int kColumns = 10;
// Static data is scanned, so the labels live as long as the program.
ScriptRuntime::ArrayOf<System::String*>* g_Labels = nullptr;
// The rectangles of one repaint, while set.
std::vector<Rectf>* g_Record = nullptr;

class ButtonRows : public OE::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonRows)
public:
    void OnGUI()
    {
        SCRIPT_FRAME();
        const bool record = g_Record != nullptr && OE::Event::get_current()->get_type() == OE::EventType::Repaint;
        OE::GUILayout::BeginArea(OE::Rect(0, 0, 1280, 720));
        for (int row = 0; row < kRows; ++row)
        {
            OE::GUILayout::BeginHorizontal();
            for (int column = 0; column < kColumns; ++column)
            {
                OE::GUILayout::Button((*g_Labels)[row * kColumns + column]);
                if (record)
                {
                    const OE::Rect last = OE::GUILayoutUtility::GetLastRect();
                    g_Record->emplace_back(last.get_x(), last.get_y(), last.get_width(), last.get_height());
                }
            }
            OE::GUILayout::EndHorizontal();
        }
        OE::GUILayout::EndArea();
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<ButtonRows>();
}
SCRIPT_DEFINE_IMAGE(Image, "IMGUIBench.dll", Populate)
} // namespace IMGUIBench

SCRIPT_DEFINE_CLASS(IMGUIBench::ButtonRows, OrrinEngine::ScriptBehaviour, "IMGUIBench", "ButtonRows",
                    IMGUIBench::Image)
{
    builder.Constructor<>();
}

namespace
{
using namespace IMGUIBench;

// The engine with the GUI started once for the program, the default skin on the bitmap font, one behaviour of
// button rows, and the rectangles its first repaint laid out.
struct Scene : GUIPlayerFrames
{
    TextureTestDevice device;
    ShaderTestEnvironment shaders;
    Orrin::Material* material = nullptr;
    std::vector<Rectf> rects;
    std::vector<UTF16String> texts;

    Scene()
    {
        SetGfxDevice(&device);
        StartBenchmarkScriptEngine(IMGUIBench::Image());
        shaders.Start();
        material = shaders.MakeMaterial(shaders.MakeShader("Shader \"GUIBench\" { SubShader { " + ProgramPass() + " } }"));
        SetGUIStyleMaterialsForTests(material, material, material);
        StartGUI();
        g_Labels = ScriptRuntime::ArrayOf<System::String*>::New(kRows * kColumns);
        for (int i = 0; i < kRows * kColumns; ++i)
        {
            const std::string label = "Item " + std::to_string(i);
            (*g_Labels)[i] = System::String::New(label.c_str());
            texts.push_back(UTF16String(label.c_str()));
        }
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform("Buttons", true);
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(gameObject, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<ButtonRows>());
        g_Record = &rects;
        GetGUIManager().Repaint();
        g_Record = nullptr;
    }
    ::GUIStyle& Button() const { return *static_cast<::GUIStyle*>(m_Skin->get_button()->m_Ptr); }
};

Scene& TheScene()
{
    static Scene* scene = new Scene();
    return *scene;
}

void BM_GUIButtons200LayoutAndRepaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (scene.rects.size() != size_t(kRows * kColumns))
    {
        state.SkipWithError("the repaint laid out no buttons");
        return;
    }
    int draws = 0;
    for (auto _ : state)
    {
        GetGUIManager().Repaint();
        draws = scene.device.CountCalls(NullGfxCall::Draw);
        scene.device.ClearCalls();
    }
    state.counters["draws"] = draws;
    state.counters["texts"] = double(TextGeometryCache::GetEntryCount());
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_GUIButtons200LayoutAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_SameQuadsDrawnDirectly(benchmark::State& state)
{
    Scene& scene = TheScene();
    ::GUIStyle& button = scene.Button();
    Texture2D* background = button.m_States[::GUIStyle::kNormal].background;
    const RectOffset& border = button.m_Border;
    const ColorRGBAf textColor = button.m_States[::GUIStyle::kNormal].textColor;
    Texture* fontTexture = scene.m_Font->GetTexture();
    static PersistentPropertyName s_Color("_Color");
    static PersistentPropertyName s_MainTex("_MainTex");
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f identity = Matrix4x4f::identity;
    int draws = 0;
    for (auto _ : state)
    {
        for (size_t i = 0; i < scene.rects.size(); ++i)
        {
            const Rectf& rect = scene.rects[i];
            device.SetWorldMatrix(identity);
            DrawGUITexture(rect, background, border.left, border.right, border.top, border.bottom,
                           ColorRGBA32(255, 255, 255, 255), scene.material);
            CachedTextGeometry& text =
                GetCachedTextGeometry(scene.texts[i], scene.m_Font, button.m_Alignment, kAlignmentFromAnchor, 0, 16, 1,
                                      button.m_RichText, true, ConvertToColorRGBA32(textColor), button.m_FontSize,
                                      button.m_FontStyle);
            scene.material->SetColor(s_Color.Get(), textColor);
            scene.material->SetTexture(s_MainTex.Get(), fontTexture);
            const Vector2f origin = text.GetTextOrigin(button.m_Padding.Remove(rect));
            Matrix4x4f world;
            world.SetTranslate(Vector3f(origin.x, origin.y, 0));
            device.SetWorldMatrix(world);
            if (const VertexChannelMap* channels = scene.material->SetPass(0))
                text.Draw(*channels);
        }
        draws = scene.device.CountCalls(NullGfxCall::Draw);
        scene.device.ClearCalls();
    }
    state.counters["draws"] = draws;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_SameQuadsDrawnDirectly)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
