/*
 * Builds the name tables through which screens reach their panels and controls, and shows or hides
 * panels by name. Init fills the tables from everything under the parent of this object, so it has
 * to run before GetPanel or DisplayPanel can find a panel. DisplayPanel switches a panel and then
 * tells the listeners of the matching event. DisablePanelCallback instead starts from the widget
 * whose callback is running and uses neither the tables nor the events.
 */
#include "Game/Screens/UIBase.h"

#include "Game/GameImage.h"
#include "Game/Shared/Generic.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIEventTrigger.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"
#include "UiToolkit/UITweener.h"

#include <string>

namespace Game
{

namespace
{
using System::String;
using UiToolkit::UIPanel;

constexpr char kIgnorePanelTag[] = "IgnorePanel";
constexpr char kManagedPrefix[] = "Managed";

// The void pointer accepts anything and the cast checks nothing, so pass only pointers to script
// objects.
System::Object* AsUiObject(void* object)
{
    return reinterpret_cast<System::Object*>(object);
}

// Every component of the class on the object and its descendants, inactive ones included, in hierarchy order.
template <class C>
ScriptRuntime::ArrayOf<C*>* CollectUnder(OrrinEngine::Transform* root)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<C*>*>(
        ScriptRuntime::Ref<OrrinEngine::Transform>(root)->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<C>(),
                                                                                  true));
}

String* PathOf(OrrinEngine::Component* component)
{
    return Generic::GameObjectPath(component->get_gameObject().Get());
}

// A panel without a tag counts as not ignored.
bool IsUiPanelIgnored(UIPanel* panel)
{
    String* tag = panel->get_gameObject()->get_tag();
    return tag && tag->ToUtf8() == kIgnorePanelTag;
}

// The match is case-sensitive and at the start only: "ManagedCoins" passes, while "managedCoins",
// "CoinsManaged" and a null name do not.
bool HasManagedPrefix(String* name)
{
    return name && name->ToUtf8().starts_with(kManagedPrefix);
}

// Compares the owning objects, not the components, so two components of one class on the same
// object are not reported as duplicates.
template <class C>
bool SameUiObject(C* a, C* b)
{
    return OrrinEngine::Object::op_Equality(a->get_gameObject().Get(), b->get_gameObject().Get());
}
}

void UIBaseCore::Init()
{
    m_PanelList = ScriptRuntime::New<Table<UIPanel>>();
    // Searching from the parent takes in this object's siblings and their descendants, not just
    // its own children.
    ScriptRuntime::Ref<OrrinEngine::Transform> parent = get_transform()->get_parent();
    for (UIPanel* panel : *CollectUnder<UIPanel>(parent.Get()))
    {
        // An ignored panel is neither listed nor hidden: it keeps its active state, and GetPanel
        // cannot find it.
        if (IsUiPanelIgnored(panel))
            continue;
        String* name = panel->get_name();
        UIPanel* listed = nullptr;
        if (!m_PanelList->TryGetValue(name, listed))
        {
            // The first panel of a name in hierarchy order is listed and hidden. With two objects
            // named "Pause", the second is only logged: it stays as active as it was, and
            // DisplayPanel never reaches it.
            m_PanelList->Add(name, panel);
            panel->get_gameObject()->SetActive(false);
        }
        else if (!SameUiObject(listed, panel))
        {
            String* text = String::Format(String::New("Duplicate panel:{0}\nOriginal - {1}\nDuplicate - {2}"),
                                          AsUiObject(name), AsUiObject(PathOf(listed)), AsUiObject(PathOf(panel)));
            OrrinEngine::Debug::LogError(AsUiObject(text), AsUiObject(panel));
        }
    }
    // The listed panels are inactive by now, so these searches depend on CollectUnder including
    // inactive objects; otherwise the controls inside those panels would be missing from the
    // tables.
    m_SpriteList = CollectManagedUI<UiToolkit::UISprite>();
    m_TextureList = CollectManagedUI<UiToolkit::UITexture>();
    m_LabelList = CollectManagedUI<UiToolkit::UILabel>();
    m_ButtonList = CollectManagedUI<UiToolkit::UIButton>();
}

// Lists the controls of one class whose names carry the managed prefix, without changing their
// active state. The first of a name wins here too, but each class has its own table, so a sprite
// and a label may share a name.
template <class C>
UIBaseCore::Table<C>* UIBaseCore::CollectManagedUI()
{
    ScriptRuntime::Ref<Table<C>> table = ScriptRuntime::New<Table<C>>();
    ScriptRuntime::Ref<OrrinEngine::Transform> parent = get_transform()->get_parent();
    for (C* control : *CollectUnder<C>(parent.Get()))
    {
        String* name = control->get_name();
        if (!HasManagedPrefix(name))
            continue;
        C* listed = nullptr;
        if (!table->TryGetValue(name, listed))
            table->Add(name, control);
        else if (!SameUiObject(listed, control))
        {
            String* type = String::New(std::string(ScriptRuntime::ClassOf<C>()->name) + "[]");
            String* text = String::Format(String::New("({0})Duplicate Name = {1}\nOriginal = {2}"), AsUiObject(type),
                                          AsUiObject(PathOf(control)), AsUiObject(PathOf(listed)));
            OrrinEngine::Debug::LogError(AsUiObject(text));
        }
    }
    return table.Get();
}

void UIBaseCore::SwitchImmediateGUIOff()
{
    OrrinEngine::GUI::set_enabled(false);
}

UIPanel* UIBaseCore::GetPanel(String* lName)
{
    return Lookup(m_PanelList, lName);
}

// Returns null, raising no event, when no usable panel has the name. Otherwise the event follows
// even if the panel was already in the requested state: showing "Pause" twice invokes
// OnPanelEnabled twice.
UIPanel* UIBaseCore::DisplayPanel(String* lName, bool lShow)
{
    ScriptRuntime::Ref<UIPanel> panel = GetPanel(lName);
    if (!OrrinEngine::Object::op_Implicit(panel.Get()))
        return nullptr;
    Vorrel::Log(String::Format(String::New("[UI]DisplayPanel {0} = {1}"), AsUiObject(lName),
                              AsUiObject(String::New(lShow ? "True" : "False"))));
    // Switched before the event, so listeners find the panel already in its new state.
    panel->get_gameObject()->SetActive(lShow);
    if (lShow)
        OnPanelEnabled.Invoke(panel.Get());
    else
        OnPanelDisabled.Invoke(panel.Get());
    return panel.Get();
}

void UIBaseCore::DisablePanelCallback()
{
    // One callback serves tweens, buttons and event triggers: whichever of them is current leads
    // to the panel to hide, and the unset ones are skipped.
    OrrinEngine::Component* running[] = {UiToolkit::UITweener::current, UiToolkit::UIButton::current,
                                         UiToolkit::UIEventTrigger::current};
    for (OrrinEngine::Component* component : running)
    {
        if (!OrrinEngine::Object::op_Implicit(component))
            continue;
        // A component outside every panel raises NullReferenceException.
        ScriptRuntime::Ref<UIPanel> panel = UIPanel::Find(component->get_transform().Get());
        // Hides the object directly, so OnPanelDisabled is not raised; a listener that must know
        // of the closing needs DisplayPanel instead.
        panel->get_gameObject()->SetActive(false);
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::UIBaseCore::PanelChanged, System::MulticastDelegate, "", "PanelChanged",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void(UiToolkit::UIPanel*)>::DefineInvoke<Game::UIBaseCore::PanelChanged>(builder.GetClass());
}

// The runtime knows this class as "UIBase", not by its C++ name, so a lookup by name has to use
// that.
SCRIPT_DEFINE_ABSTRACT_CLASS(Game::UIBaseCore, Game::SingletonBehaviourBase, "", "UIBase", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::UIBaseCore;
    // The tables are not serialized: they hold nothing until Init has built them from the scene.
    SCRIPT_FIELD(m_PanelList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SpriteList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_TextureList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LabelList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ButtonList, kFieldPrivate | kFieldNotSerialized);
    builder.EventField<&Self::OnPanelEnabled>("OnPanelEnabled");
    builder.EventField<&Self::OnPanelDisabled>("OnPanelDisabled");
    SCRIPT_METHOD(add_OnPanelEnabled);
    SCRIPT_METHOD(remove_OnPanelEnabled);
    SCRIPT_METHOD(add_OnPanelDisabled);
    SCRIPT_METHOD(remove_OnPanelDisabled);
    SCRIPT_METHOD(Init, kMethodPrivate);
    SCRIPT_METHOD(GetPanel);
    SCRIPT_METHOD(DisplayPanel);
    // The four control getters are registered as virtual, unlike GetPanel.
    builder.Virtual<&Self::GetSprite>("GetSprite");
    builder.Virtual<&Self::GetTexture>("GetTexture");
    builder.Virtual<&Self::GetLabel>("GetLabel");
    builder.Virtual<&Self::GetButton>("GetButton");
    SCRIPT_METHOD(DisablePanelCallback);
}
