#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"

namespace System
{
class String;
}
namespace UiToolkit
{
class UIButton;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
}

// The base of the game's UI controller. On waking it lists every toolkit panel under its parent object by object
// name and hides them, and lists the controls whose object names begin with "Managed"; the game then shows and
// hides panels and reaches controls by name. Names that are not listed give null.
//
//   class UI : public Game::UIBase<UI> { SCRIPT_CLASS(UI) };
//   SCRIPT_DEFINE_CLASS(Game::UI, Game::UIBaseCore, "", "UI", Game::GetScriptImage) { SCRIPT_SINGLETON_MEMBERS(); }
//
// The script class "UIBase" is UIBaseCore; the singleton slot and Awake belong to each T (see
// SingletonScriptBehaviour.h).

namespace Game
{

class UIBaseCore : public SingletonBehaviourBase
{
    SCRIPT_CLASS(UIBaseCore)
public:
    class PanelChanged : public ScriptRuntime::DelegateOf<void(UiToolkit::UIPanel*)>
    {
        SCRIPT_CLASS(PanelChanged)
    };
    template <class C>
    using Table = System::Collections::Generic::Dictionary<System::String*, C*>;

    UIBaseCore() {}

    UiToolkit::UIPanel* GetPanel(System::String* lName);
    // Shows or hides the listed panel and tells the subscribers, even when it was in that state already.
    UiToolkit::UIPanel* DisplayPanel(System::String* lName, bool lShow);
    // Virtual.
    UiToolkit::UISprite* GetSprite(System::String* lName) { return Lookup(m_SpriteList, lName); }
    UiToolkit::UITexture* GetTexture(System::String* lName) { return Lookup(m_TextureList, lName); }
    UiToolkit::UILabel* GetLabel(System::String* lName) { return Lookup(m_LabelList, lName); }
    UiToolkit::UIButton* GetButton(System::String* lName) { return Lookup(m_ButtonList, lName); }
    // For event delegates of the scene: hides the panel holding the tween, button or trigger whose event runs.
    void DisablePanelCallback();

    void add_OnPanelEnabled(PanelChanged* value) { OnPanelEnabled.add(value); }
    void remove_OnPanelEnabled(PanelChanged* value) { OnPanelEnabled.remove(value); }
    void add_OnPanelDisabled(PanelChanged* value) { OnPanelDisabled.add(value); }
    void remove_OnPanelDisabled(PanelChanged* value) { OnPanelDisabled.remove(value); }

    Table<UiToolkit::UIPanel>* m_PanelList = nullptr;
    Table<UiToolkit::UISprite>* m_SpriteList = nullptr;
    Table<UiToolkit::UITexture>* m_TextureList = nullptr;
    Table<UiToolkit::UILabel>* m_LabelList = nullptr;
    Table<UiToolkit::UIButton>* m_ButtonList = nullptr;
    ScriptRuntime::Event<PanelChanged> OnPanelEnabled;
    ScriptRuntime::Event<PanelChanged> OnPanelDisabled;

protected:
    // Fills the tables from the parent of the controller's transform; the controller without a parent raises
    // NullReferenceException and leaves the tables empty.
    void Init();
    // The toolkit draws the whole interface; the engine's immediate-mode GUI stays off.
    static void SwitchImmediateGUIOff();

private:
    template <class C>
    static C* Lookup(Table<C>* table, System::String* lName)
    {
        C* found = nullptr;
        ScriptRuntime::Ref<Table<C>>(table)->TryGetValue(lName, found);
        return found;
    }
    template <class C>
    Table<C>* CollectManagedUI();
};

template <class T>
class UIBase : public SingletonScriptBehaviour<T, UIBaseCore>
{
public:
    void Awake()
    {
        SingletonScriptBehaviour<T, UIBaseCore>::Awake();
        this->Init();
        this->SwitchImmediateGUIOff();
    }
};

}
