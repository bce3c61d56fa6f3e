/*
 * Opens windows from prefabs and keeps them in a list whose end is the top. Opening goes from the
 * type's name to a prefab, to a copy under the root canvas, to a push, and leaves the window a
 * pointer back to its stack. Closing starts at the window, which asks the stack to let it go
 * before it destroys its object and runs its callback. The stack drops entries but destroys no
 * objects itself. Components that need data report an error at Start if none has been set by then.
 */
#include "Game/Sequencer/Kit/WindowStack.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace RevuRizad
{

void Data::DataComponent::Start()
{
    // This only reports: the component stays alive with a null Data. The game object goes along
    // with the message to tell which one it concerns.
    if (!Data)
        OrrinEngine::Debug::LogError(System::String::New("Component has started without being Initialized"),
                                     get_gameObject().Get());
}

namespace UI
{

using ScriptRuntime::Ref;

void IWindow::CloseWindow()
{
    SCRIPT_INTERFACE_CALL(void, "CloseWindow", 0);
}

void Window::CloseWindow()
{
    // The stack comes first because it throws when this window is not on top; in that case the
    // object is not destroyed and OnClose does not run.
    ScriptRuntime::NullCheck(m_WindowStack)->CloseWindow(this);
    OrrinEngine::Object::Destroy(get_gameObject().Get());
    // The window is already off the stack here, so a callback that opens another window has it
    // placed against the one beneath.
    if (m_OnClose)
        m_OnClose->Invoke();
}

void WindowWithDataComponent::Start()
{
    // OpenWindowWithData sets the data right after the window is made, so a null here points to a
    // plain OpenWindow or to null data passed in.
    if (!m_Data)
        OrrinEngine::Debug::LogError(System::String::New("Window has started without being Initialized, you probably "
                                                         "should have called OpenWindowWithData on the windowStack"),
                                     get_gameObject().Get());
}

IWindow* WindowStack::OpenWindow(System::Type* windowTypeToOpen)
{
    // The name comes without its namespace: WindowWithDataComponent loads
    // "UI/Window/WindowWithDataComponent/WindowWithDataComponent". Two types that share a short
    // name would therefore share a prefab, and renaming a type means moving its prefab.
    const std::string name = ScriptRuntime::ToUtf8(ScriptRuntime::NullCheck(windowTypeToOpen)->get_Name());
    Ref<OrrinEngine::GameObject> prefab(
        OrrinEngine::Resources::Load<OrrinEngine::GameObject>(System::String::New("UI/Window/" + name + "/" + name)));
    Ref<OrrinEngine::GameObject> copy(
        reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(prefab.Get())));
    Ref<OrrinEngine::RectTransform> rect(copy->GetComponent<OrrinEngine::RectTransform>());
    // Looked up by the base class, so the component on the prefab, not the requested type, decides
    // which kind of window comes back.
    Ref<Window> window(copy->GetComponent<Window>());
    // Done before the depth is set below, because a local position is measured from the parent.
    copy->get_transform()->SetParent(Ref<OrrinEngine::Canvas>(rootCanvas)->get_transform().Get(), false);
    // Top has to be read before the push, or the new window would be placed against itself. The
    // cast relies on the entry being a Window, which matters to code that calls PushWindow
    // directly.
    if (IWindow* below = Top())
    {
        auto* belowWindow = reinterpret_cast<Window*>(below);
        const float z =
            Ref<OrrinEngine::RectTransform>(belowWindow->get_gameObject()->GetComponent<OrrinEngine::RectTransform>())
                ->get_localPosition()
                .z;
        const OrrinEngine::Vector3 own = rect->get_localPosition();
        // Only the depth depends on the window below; x and y stay as the prefab has them. With a
        // first window at z 0, the second lands at -5 and the third at -10, whatever z their
        // prefabs hold.
        rect->set_localPosition(OrrinEngine::Vector3(own.x, own.y, z - 5.0f));
    }
    PushWindow(window.Get());
    // Window::CloseWindow works through this pointer, so it has to be set before the window can
    // close itself.
    window->m_WindowStack = this;
    // Both the event system and the first selection may be missing; the current selection is then
    // left as it is.
    if (OrrinEngine::Object::op_Implicit(eventSystem))
        if (OrrinEngine::GameObject* first = window->get_FirstSelectedGameObject();
            OrrinEngine::Object::op_Implicit(first))
            eventSystem->SetSelectedGameObject(first);
    return Top();
}

IWindow* WindowStack::OpenWindowWithData(System::Type* windowTypeToOpen, Data::DataBaseEntry* data)
{
    IWindow* window = OpenWindow(windowTypeToOpen);
    // The cast gives null for a window that takes no data, and the null check stops there instead
    // of writing through it.
    auto* withData = ScriptRuntime::As<WindowWithDataComponent>(reinterpret_cast<System::Object*>(window));
    ScriptRuntime::NullCheck(withData)->set_Data(data);
    return window;
}

// Appends and nothing more. Parenting, depth and the window's pointer to its stack are set by
// OpenWindow, so a window pushed directly needs its m_WindowStack set before it can close itself.
void WindowStack::PushWindow(IWindow* window)
{
    windowStack->Add(window);
}

// Takes the entry off the list only: the window's object stays and its OnClose is not called. With
// three entries, the one at index 2 is returned and removed.
IWindow* WindowStack::PopWindow()
{
    if (windowStack->get_Count() == 0)
        ScriptRuntime::RaiseInvalidOperationException("Stack empty.");
    IWindow* top = windowStack->get_Item(windowStack->get_Count() - 1);
    windowStack->RemoveAt(windowStack->get_Count() - 1);
    return top;
}

void WindowStack::CloseWindow(IWindow* window)
{
    // Tested first so that an empty stack raises the same error as PopWindow and not the one about
    // a window that is not on top.
    if (windowStack->get_Count() == 0)
        ScriptRuntime::RaiseInvalidOperationException("Stack empty.");
    // Compares pointers, so another window of the same type does not count as this one.
    if (Top() == window)
    {
        PopWindow();
        return;
    }
    System::Object* self = reinterpret_cast<System::Object*>(window);
    const std::string type = self ? ScriptRuntime::ToUtf8(self->GetType()->get_FullName()) : std::string();
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
        System::String::New("Trying to pop a window " + type + " that is not at the head of the stack")));
}

// Gives null for an empty stack, where PopWindow raises, so OpenWindow can handle the first window
// without a separate check.
IWindow* WindowStack::Top()
{
    const int32_t count = windowStack->get_Count();
    return count > 0 ? windowStack->get_Item(count - 1) : nullptr;
}

} // namespace UI
} // namespace RevuRizad

SCRIPT_DEFINE_CLASS(RevuRizad::Data::DataBaseEntry, System::Object, "RevuRizad.Data", "DataBaseEntry",
                    Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS(RevuRizad::Data::HUDData, RevuRizad::Data::DataBaseEntry, "RevuRizad.Data", "HUDData",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(HealthRatio, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(LeftWeaponCooldownRatio, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(RightWeaponCooldownRatio, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_HealthRatio);
    SCRIPT_METHOD(set_HealthRatio);
    SCRIPT_METHOD(get_LeftWeaponCooldownRatio);
    SCRIPT_METHOD(set_LeftWeaponCooldownRatio);
    SCRIPT_METHOD(get_RightWeaponCooldownRatio);
    SCRIPT_METHOD(set_RightWeaponCooldownRatio);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Data::DataComponent, OrrinEngine::ScriptBehaviour, "RevuRizad.Data", "DataComponent",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::Data::DataComponent;
    SCRIPT_FIELD(Data, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Data);
    SCRIPT_METHOD(set_Data);
    SCRIPT_METHOD(InitFromData);
    builder.Virtual<&Self::Start>("Start", kMethodFamily);
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::UI::IWindow, "RevuRizad.UI", "IWindow", Game::GetScriptImage)
{
    builder.AbstractMethod<void()>("CloseWindow");
}

SCRIPT_DEFINE_CLASS(RevuRizad::UI::Window, OrrinEngine::ScriptBehaviour, "RevuRizad.UI", "Window", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::UI::Window;
    builder.Implements<RevuRizad::UI::IWindow>();
    // Registered by an explicit name because the script field has no m_ prefix; a C++ member
    // called WindowStack would clash with the class name.
    builder.Field<&Self::m_WindowStack>("WindowStack", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Self::m_FirstSelectedGameObject>("FirstSelectedGameObject", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Self::m_OnClose>("OnClose", kFieldPrivate | kFieldNotSerialized);
    builder.Virtual<&Self::CloseWindow>("CloseWindow");
    builder.Virtual<&Self::get_FirstSelectedGameObject>("get_FirstSelectedGameObject");
    builder.Virtual<&Self::set_FirstSelectedGameObject>("set_FirstSelectedGameObject");
    builder.Virtual<&Self::Ready>("Ready", kMethodFamily);
}

SCRIPT_DEFINE_CLASS(RevuRizad::UI::WindowWithDataComponent, RevuRizad::UI::Window, "RevuRizad.UI",
                    "WindowWithDataComponent", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::UI::WindowWithDataComponent;
    // Not serialized, so a fresh copy of the prefab has no data until it is set from code; Start
    // checks for that.
    builder.Field<&Self::m_Data>("Data", kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Data);
    SCRIPT_METHOD(set_Data);
    SCRIPT_METHOD(InitFromData);
    // The C++ function has its own name but is registered as the override of Ready, so script
    // calls to Ready on this class arrive there.
    builder.Override<&Self::ReadyOverride>("Ready", kMethodFamily);
    builder.Virtual<&Self::Start>("Start", kMethodFamily);
}

SCRIPT_DEFINE_CLASS(RevuRizad::UI::WindowStack, System::Object, "RevuRizad.UI", "WindowStack", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(windowStack, kFieldPrivate);
    SCRIPT_FIELD(rootCanvas, kFieldPrivate);
    SCRIPT_FIELD(eventSystem, kFieldPrivate);
    builder.Constructor<OrrinEngine::Canvas*, OrrinEngine::EventSystems::EventSystem*>();
    SCRIPT_METHOD(OpenWindow);
    SCRIPT_METHOD(OpenWindowWithData);
    SCRIPT_METHOD(PushWindow);
    SCRIPT_METHOD(PopWindow);
    SCRIPT_METHOD(CloseWindow);
    SCRIPT_METHOD(get_Count);
}
