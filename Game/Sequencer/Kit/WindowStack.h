#pragma once

#include "Game/Sequencer/Kit/DataComponents.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"

namespace OrrinEngine
{
class Canvas;
class GameObject;
} // namespace OrrinEngine
namespace OrrinEngine::EventSystems
{
class EventSystem;
} // namespace OrrinEngine::EventSystems
namespace System
{
class Type;
}

// Windows of a canvas interface opened by their type from the resources, each in front of the one below, and
// closed from the top of their stack only.

namespace RevuRizad::UI
{

class WindowStack;

struct IWindow
{
    SCRIPT_INTERFACE(IWindow)
    void CloseWindow();
};

class Window : public OrrinEngine::ScriptBehaviour, public IWindow
{
    SCRIPT_CLASS(Window)
public:
    Window() {}
    // Leaves the stack (it must be on top), goes, then calls OnClose.
    void CloseWindow();
    OrrinEngine::GameObject* get_FirstSelectedGameObject() { return m_FirstSelectedGameObject; }
    void set_FirstSelectedGameObject(OrrinEngine::GameObject* value) { m_FirstSelectedGameObject = value; }
    void Ready() {}

    WindowStack* m_WindowStack = nullptr;
    OrrinEngine::GameObject* m_FirstSelectedGameObject = nullptr;
    System::Action<>* m_OnClose = nullptr;
};

class WindowWithDataComponent : public Window
{
    SCRIPT_CLASS(WindowWithDataComponent)
public:
    WindowWithDataComponent() {}
    Data::DataBaseEntry* get_Data() { return m_Data; }
    void set_Data(Data::DataBaseEntry* value) { m_Data = value; }
    void InitFromData(Data::DataBaseEntry* data) { m_Data = data; }
    void ReadyOverride() {}
    // Says so when the window was opened without its data.
    void Start();

    Data::DataBaseEntry* m_Data = nullptr;
};

class WindowStack : public System::Object
{
    SCRIPT_CLASS(WindowStack)
public:
    // The event system takes each opened window's first selection; it may be none.
    WindowStack(OrrinEngine::Canvas* canvas, OrrinEngine::EventSystems::EventSystem* eventSystem)
        : rootCanvas(canvas), eventSystem(eventSystem)
    {
    }

    // Loads "UI/Window/{Name}/{Name}" for the type's name, puts a copy under the canvas 5 units in front of the
    // window below and pushes it.
    IWindow* OpenWindow(System::Type* windowTypeToOpen);
    // The data is in place before the window starts; the window must take data.
    IWindow* OpenWindowWithData(System::Type* windowTypeToOpen, Data::DataBaseEntry* data);
    void PushWindow(IWindow* window);
    IWindow* PopWindow();
    // Only the top window may close.
    void CloseWindow(IWindow* window);
    int32_t get_Count() { return windowStack->get_Count(); }

    // Last in, first out: the top is the last entry.
    System::Collections::Generic::List<IWindow*>* windowStack =
        ScriptRuntime::New<System::Collections::Generic::List<IWindow*>>();
    OrrinEngine::Canvas* rootCanvas = nullptr;
    OrrinEngine::EventSystems::EventSystem* eventSystem = nullptr;

private:
    IWindow* Top();
};

} // namespace RevuRizad::UI
