/*
 * Hosts script UI components on an overlay canvas and moves them frame by frame, with time read
 * from a fixture member instead of the machine's clock. Setup clears static script state before it
 * builds the managers and the canvas, because those statics outlive a single test. Ids of created
 * objects collect in one list, which teardown walks backwards before it releases the managers and
 * then the font. Play only queues input; the events reach the host as later Step calls pass their
 * times.
 */
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

#include "Platform/Host/HostInputScript.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/ScriptBindings/MouseEmulation.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Text.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/StencilMaterial.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// `self` is the address of the fixture's m_Clock, so time read through this callback stands still
// until that member changes.
double CanvasUITestClock(void* self)
{
    return *static_cast<double*>(self);
}
} // namespace

void CanvasUITest::SetUpCanvasUI(std::initializer_list<ScriptRuntime::Image*> gameImages)
{
    SetUpWithImages(gameImages);
    UI::RectTransform::InitializeClass();
    UI::CanvasRenderer::InitializeClass();
    UI::CanvasGroup::InitializeClass();
    UI::Canvas::InitializeClass();
    // Resolving starts from the classes initialised since the last resolve, so the behaviours' script
    // messages are registered again with the canvas classes.
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    Start();
    InitializeKeyNames();
    // These statics may still point at script objects of an earlier test, so they are emptied
    // before any component of this test can register with them.
    OrrinEngine::UI::StencilMaterial::m_List = nullptr;
    OrrinEngine::UI::CanvasUpdateRegistry::s_Instance = nullptr;
    OrrinEngine::Canvas::willRenderCanvases = nullptr;
    OrrinEngine::EventSystems::EventSystem::s_Current = nullptr;
    OrrinEngine::EventSystems::RaycasterManager::s_Raycasters = nullptr;
    TimeManager::SetRealtimeClock(&CanvasUITestClock, &m_Clock);
    m_Input = CreateObjectFromCode<InputManager>();
    m_Time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kInputManagerSlot, m_Input);
    SetManagerInSlot(kTimeManagerSlot, m_Time);
    GetScriptInputSnapshot().Reset();
    GetScriptInputSnapshot().SetScreen(float(kScreenHeight), 1);
    ResetMouseEmulation();
    GetScreenManager().SetScreenSize(float(kScreenWidth), float(kScreenHeight));
    m_Canvas = NewGameObjectWithFlagsAndComponents("Canvas", true, 0, {"RectTransform"});
    // The canvas id goes in first, so the reverse walk in TearDown destroys the canvas after
    // everything made under it.
    m_Objects.push_back(m_Canvas->GetInstanceID());
    static_cast<UI::Canvas*>(AddComponentToGameObject(m_Canvas, UI::Canvas::kClassID))
        ->SetRenderMode(UI::kScreenSpaceOverlay);
    // Step does this only near the end of a frame, and a test may fill a graphic before its first
    // Step.
    UI::CanvasManager::UpdateCanvasRectTransforms();
}

void CanvasUITest::TearDown()
{
    // Ids are looked up again rather than kept as pointers, since an object may already be gone,
    // destroyed by the test itself; those are skipped.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (Object* object = Object::IDToPointer(*it))
            DestroyObjectImmediately(object);
    m_Objects.clear();
    OrrinEngine::UI::StencilMaterial::m_List = nullptr;
    OrrinEngine::EventSystems::EventSystem::s_Current = nullptr;
    OrrinEngine::EventSystems::RaycasterManager::s_Raycasters = nullptr;
    // The slots are emptied first, so neither is left pointing at a destroyed manager.
    SetManagerInSlot(kInputManagerSlot, nullptr);
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    DestroyObjectNow(m_Input);
    DestroyObjectNow(m_Time);
    // The callback reads a member of this fixture and must not outlast it.
    TimeManager::SetRealtimeClock(nullptr, nullptr);
    GetScriptInputSnapshot().Reset();
    ResetMouseEmulation();
    UI::Canvas::CleanupClass();
    Stop();
    // Only tests that called TestFont have a font to release. The tracker and the geometry cache
    // are emptied while the font still exists, so neither keeps an entry for a destroyed one.
    if (m_TestFont)
    {
        OrrinEngine::UI::FontUpdateTracker::m_Tracked = nullptr;
        TextGeometryCache::Clear();
        DestroyObjectNow(m_TestFont);
        DestroyObjectNow(m_TestFontTexture);
        m_TestFont = nullptr;
    }
    BehaviourFrameTest::TearDown();
}

::Font* CanvasUITest::TestFont()
{
    if (m_TestFont)
        return m_TestFont;
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    GetGraphicsCaps().maxTextureSize = 2048;
    OrrinEngine::UI::FontUpdateTracker::m_Tracked = nullptr;
    m_TestFontTexture = CreateObjectFromCode<::Texture2D>();
    m_TestFont = MakeDejaVuDynamicFont(m_TestFontTexture, 16, 19, 15);
    return m_TestFont;
}

OrrinEngine::Font* CanvasUITest::ScriptTestFont()
{
    return reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(TestFont()));
}

Orrin::GameObject* CanvasUITest::MakeObject(const char* name, Orrin::GameObject* parent)
{
    Orrin::GameObject* go = NewGameObjectWithFlagsAndComponents(name, true, 0, {"RectTransform"});
    m_Objects.push_back(go->GetInstanceID());
    Orrin::GameObject* under = parent ? parent : m_Canvas;
    // The local position kept here does not matter, as Place sets anchors, size and position right
    // after.
    go->GetTransformComponent()->SetParent(under->GetTransformComponent(), Transform::kLocalPositionStays);
    Place(go, 0, 0, 100, 100);
    return go;
}

OrrinEngine::RectTransform* CanvasUITest::MakeStretched(const char* name, Orrin::GameObject* parent)
{
    Orrin::GameObject* go = MakeObject(name, parent);
    auto* rect = static_cast<UI::RectTransform*>(go->GetTransformComponent());
    rect->SetAnchorMin(Vector2f(0, 0));
    rect->SetAnchorMax(Vector2f(1, 1));
    // With anchors at 0 and 1 the size delta is added to the parent's size. The 100 left by
    // MakeObject would make a child of a 400 wide parent 500 wide; 0 makes it 400.
    rect->SetSizeDelta(Vector2f(0, 0));
    rect->SetAnchoredPosition(Vector2f(0, 0));
    return ScriptRect(go);
}

// Both anchors meet in one point, so the size delta is the size itself. The object must have a
// rect transform, because the cast is unchecked.
void CanvasUITest::Place(Orrin::GameObject* go, float x, float y, float width, float height)
{
    auto* rect = static_cast<UI::RectTransform*>(go->GetTransformComponent());
    rect->SetAnchorMin(Vector2f(0.5f, 0.5f));
    rect->SetAnchorMax(Vector2f(0.5f, 0.5f));
    rect->SetSizeDelta(Vector2f(width, height));
    rect->SetAnchoredPosition(Vector2f(x, y));
}

OrrinEngine::EventSystems::EventSystem* CanvasUITest::AddEventSystem()
{
    Orrin::GameObject* go = MakeObject("EventSystem");
    auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(go, ScriptBehaviour::kClassID));
    behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<OrrinEngine::EventSystems::EventSystem>());
    m_EventSystem = InstanceOf<OrrinEngine::EventSystems::EventSystem>(behaviour);
    // Runs six frames and moves m_Clock by 0.1 s. A script played afterwards still starts at zero,
    // since Play takes its start from the clock.
    StepFor(0.1);
    return m_EventSystem;
}

OrrinEngine::EventSystems::PointerEventData* CanvasUITest::LeftPointer(float x, float y)
{
    auto* data = ScriptRuntime::New<OrrinEngine::EventSystems::PointerEventData>(m_EventSystem);
    data->set_button(OrrinEngine::EventSystems::InputButton::Left);
    data->set_position(OrrinEngine::Vector2(x, y));
    return data;
}

OrrinEngine::RectTransform* CanvasUITest::ScriptRect(Orrin::GameObject* go)
{
    return reinterpret_cast<OrrinEngine::RectTransform*>(GetOrCreateScriptingWrapper(go->GetTransformComponent()));
}

std::vector<OrrinEngine::UIVertex> CanvasUITest::Fill(OrrinEngine::UI::Graphic* graphic)
{
    auto* list = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::UIVertex>>();
    // The virtual call reaches the override of the graphic's own class. The result is copied out,
    // so two fills can be compared.
    ScriptRuntime::CallVirtual<&OrrinEngine::UI::Graphic::OnFillVBO>(graphic, list);
    std::vector<OrrinEngine::UIVertex> vertices;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        vertices.push_back(list->get_Item(i));
    return vertices;
}

void CanvasUITest::Play(const std::string& script)
{
    HostInputScript parsed = HostParseInputScript(script, "test");
    // A parse error ends only this function, leaving the earlier events and start time in place.
    ASSERT_TRUE(parsed.Ok()) << parsed.errors[0];
    m_Events = parsed.events;
    m_NextEvent = 0;
    m_ScriptStart = m_Clock;
}

void CanvasUITest::Step(double seconds)
{
    // Measured at the end of the coming frame: at 60 frames a second an event at 0.1 goes out in
    // the sixth Step after Play. The loop stops at the first event not yet due, so events must be
    // in time order; 1e-9 absorbs rounding in the summed clock.
    const double scriptTime = m_Clock + seconds - m_ScriptStart;
    while (m_NextEvent < m_Events.size() && m_Events[m_NextEvent].time <= scriptTime + 1e-9)
        m_Host.HandleEvent(m_Events[m_NextEvent++]);
    m_Input->InputEndFrame();
    m_Clock += seconds;
    ScriptInputBeginFrame(m_Clock);
    m_Time->Update();
    m_Input->ProcessInput();
    // Uses up the fixed steps that are due; nothing is run for them here.
    while (m_Time->StepFixedTime())
    {
    }
    Frame(seconds);
    // Follows the behaviours and precedes the will-render event, so rebuilds see the canvas rects
    // as this frame left them.
    UI::CanvasManager::UpdateCanvasRectTransforms();
    OrrinEngine::Canvas::SendWillRenderCanvases();
}

void CanvasUITest::StepFor(double seconds, double frame)
{
    // Runs whole frames, so the total can overshoot: 0.05 s in frames of 1/30 takes two, about
    // 0.067 s. The tolerance keeps rounding from adding a frame.
    for (double done = 0; done + 1e-9 < seconds; done += frame)
        Step(frame);
}
