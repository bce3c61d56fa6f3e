/*
 * Shows and hides a popup through its cached game object, and finds a popup's component by class
 * name among the UI controller's panels. The template's get_Instance calls the lookup only while
 * its slot is empty and stores the result, so a failed lookup is tried again on the next call.
 */
#include "Game/Screens/SingletonUIPanel.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIPanel.h"

#include <string>

namespace Game
{

void SingletonUIPanelBase::Show()
{
    m_GameObject->SetActive(true);
}

void SingletonUIPanelBase::Hide()
{
    m_GameObject->SetActive(false);
}

System::Object* SingletonUIPanelBase::LookUpPopup(ScriptRuntime::Class* klass)
{
    // The panel must carry exactly the script class's name, so renaming either one breaks the
    // lookup.
    System::String* name = System::String::New(klass->name);
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
        System::String::New(std::string("Attempting to get panel of name: ") + klass->name)));
    ScriptRuntime::Ref<UiToolkit::UIPanel> panel = ScriptRuntime::Ref<UI>(UI::get_Instance())->GetPanel(name);
    // A panel that is not found gives null here, before its game object is touched.
    if (!OrrinEngine::Object::op_Implicit(panel.Get()))
        return nullptr;
    return reinterpret_cast<System::Object*>(
        panel->get_gameObject()->GetComponent(System::Type::GetTypeFromClass(klass)));
}

}

SCRIPT_DEFINE_CLASS(Game::SingletonUIPanelBase, OrrinEngine::ScriptBehaviour, "", "SingletonUIPanel",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_GameObject, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Hide);
}
