#pragma once

#include <string>
#include <vector>

#include "Platform/Host/HostInputEvent.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "ScriptApi/Canvas/Graphic.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/Support/HostInputFeed.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

class Font;
class InputManager;
class TimeManager;
class Texture2D;
namespace OrrinEngine
{
class Canvas;
class Font;
class GameObject;
class RectTransform;
} // namespace OrrinEngine
namespace OrrinEngine::EventSystems
{
class EventSystem;
class PointerEventData;
} // namespace OrrinEngine::EventSystems

// Script UI components on rect-transform game objects under an overlay canvas, with real input and time managers
// on a virtual clock: Step feeds the input events due, advances the clocks a frame, runs the behaviours (the event
// system among them) and then the canvas's will-render update.
class CanvasUITest : public BehaviourFrameTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override { SetUpCanvasUI({}); }
    void SetUpCanvasUI(std::initializer_list<ScriptRuntime::Image*> gameImages);
    void TearDown() override;

    // A rect-transform game object (100 x 100 about its parent's centre unless sized) under the parent, or the
    // canvas.
    Orrin::GameObject* MakeObject(const char* name, Orrin::GameObject* parent = nullptr);
    // A child filling its parent (anchors 0 to 1, no size delta), as controls drive their parts.
    OrrinEngine::RectTransform* MakeStretched(const char* name, Orrin::GameObject* parent);
    // Anchored at the parent's centre, with that size and position.
    static void Place(Orrin::GameObject* go, float x, float y, float width, float height);
    template <class T>
    T* AddScript(Orrin::GameObject* go)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(AddComponentToGameObject(go, ScriptBehaviour::kClassID));
        behaviour->SetScriptFromClass(ScriptRuntime::ClassOf<T>());
        return InstanceOf<T>(behaviour);
    }
    // A graphic of class T with its canvas renderer on a new object.
    template <class T>
    T* AddGraphic(const char* name, Orrin::GameObject* parent = nullptr)
    {
        Orrin::GameObject* go = MakeObject(name, parent);
        AddComponentToGameObject(go, UI::CanvasRenderer::kClassID);
        return AddScript<T>(go);
    }
    static OrrinEngine::GameObject* ScriptObject(Orrin::GameObject* go)
    {
        return reinterpret_cast<OrrinEngine::GameObject*>(GetOrCreateScriptingWrapper(go));
    }
    static Orrin::GameObject* NativeObject(OrrinEngine::GameObject* go)
    {
        return ScriptingObjectToNative<Orrin::GameObject>(reinterpret_cast<ScriptingObjectPtr>(go));
    }
    // An event system on an object of its own, made current, after a few frames warm the clocks up.
    OrrinEngine::EventSystems::EventSystem* AddEventSystem();
    // Left-button pointer data at the screen point, for calling handlers directly.
    OrrinEngine::EventSystems::PointerEventData* LeftPointer(float x = 0, float y = 0);
    // The rect transform of the object, as scripts see it.
    static OrrinEngine::RectTransform* ScriptRect(Orrin::GameObject* go);

    // DejaVu Sans as a dynamic font (16 px, as texts in tests use it), made on first use and destroyed with the
    // fixture; the font tracker and the text geometry cache start empty.
    ::Font* TestFont();
    OrrinEngine::Font* ScriptTestFont();

    // The vertices the graphic fills now, without the canvas renderer.
    static std::vector<OrrinEngine::UIVertex> Fill(OrrinEngine::UI::Graphic* graphic);

    // Input script lines ("0.1 touch down 0 50 60"), times counted from the next Step.
    void Play(const std::string& script);
    // One frame `seconds` long.
    void Step(double seconds = 1.0 / 60.0);
    void StepFor(double seconds, double frame = 1.0 / 60.0);
    double Now() const { return m_Clock; }

    TextureTestDevice device;
    Orrin::GameObject* m_Canvas = nullptr;
    InputManager* m_Input = nullptr;
    TimeManager* m_Time = nullptr;
    double m_Clock = 10.0;
    double m_ScriptStart = 10.0;
    std::vector<HostInputEvent> m_Events;
    HostInputFeed m_Host;
    size_t m_NextEvent = 0;
    std::vector<int> m_Objects;
    OrrinEngine::EventSystems::EventSystem* m_EventSystem = nullptr;
    ::Font* m_TestFont = nullptr;
    ::Texture2D* m_TestFontTexture = nullptr;
    // Points of the screen the input script speaks in: 400 x 300 pixels at scale 1.
    static constexpr int kScreenWidth = 400;
    static constexpr int kScreenHeight = 300;
};
