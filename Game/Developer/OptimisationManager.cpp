/*
 * Lets a developer switch rendering features from a panel that stops game time while it is open.
 * Each control ties a button to a bit of m_CurrentBits and to a callback; a clear bit means
 * ticked. A press runs the control's delegate, whose callback goes through ToggleOwn to flip the
 * bit and update the tick, then applies the state that comes back. Init takes the same path
 * without a panel, and the track's objects read the particle switch through
 * OptimisationSwitchesSource.
 */
#include "Game/Developer/OptimisationManager.h"

#include "Game/CameraEffects/FastBloom.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/UI.h"
#include "Game/Track/Objects/OptimisationSwitches.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

namespace Game
{

using OrrinEngine::GameObject;
using OrrinEngine::Transform;
using ScriptRuntime::Ref;
using System::String;

namespace
{
// The tool's switches for the track's objects, while there is a live tool.
class SwitchesFace final : public IOptimisationSwitches
{
public:
    // Reads the manager without a test, so this may be called only while
    // OptimisationSwitchesSource hands the object out.
    bool GlobalParticles() override { return OptimisationManager::get_Instance()->m_GlobalParticleToggle; }
};

SwitchesFace s_SwitchesFace;
}

// Ask again at each use instead of keeping the pointer: the switches object is static and outlives
// the manager, but its answers need a live one. The caller does not own it.
IOptimisationSwitches* OptimisationSwitchesSource()
{
    return OptimisationManager::get_Instance() ? &s_SwitchesFace : nullptr;
}

namespace
{
// The bit number is taken modulo 32, which keeps the shift in range. With bits at 5, bits 0 and 2
// are set and bit 1 is clear, so the result is false, true, false for 0, 1 and 2.
bool OptimisationBitClear(int32_t bits, int32_t bit)
{
    return (bits & (int32_t(1) << (bit & 31))) == 0;
}

void ShowOptimisationTick(Transform* button, bool show)
{
    // A button without its tick is a fault of the scene's prefab.
    Ref<Transform> tick = button->Find(String::New("Sprite Tick"));
    tick->get_gameObject()->SetActive(show);
}
}

OptimisationManager::OptimisationManager() : m_ControlList(ScriptRuntime::New<ControlList>())
{
}

void OptimisationManager::Start()
{
    // The method is looked up by name, so DisplayUI has to stay registered below under that name.
    auto* callback = reinterpret_cast<CustomFunctionCallback*>(System::Delegate::CreateDelegate(
        ScriptRuntime::TypeObjectOf<CustomFunctionCallback>(), reinterpret_cast<System::Object*>(this),
        String::New("DisplayUI")));
    Vorrel::AddFunction(0, String::New("Optimisation"), callback);
}

void OptimisationManager::DisplayUI()
{
    OrrinEngine::Time::set_timeScale(0);
    Ref<UiToolkit::UIPanel> panel = Ref<UI>(UI::get_Instance())->DisplayPanel(String::New("OptimisationUI"), true);
    Ref<Transform> gridTransform = panel->get_transform()->Find(String::New("Grid"));
    Ref<UiToolkit::UIGrid> grid = gridTransform->GetComponent<UiToolkit::UIGrid>();
    // The old buttons go first, or each opening would add another set.
    Generic::DestroyChildren(gridTransform.Get());

    Ref<ControlList> controls = m_ControlList;
    for (int32_t i = 0; i < controls->get_Count(); ++i)
    {
        Ref<OptimisationControl> control = controls->get_Item(i);
        Ref<GameObject> clone = reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(m_ButtonPrefab));
        // Two digits keep the names in list order when sorted as text: Button02 comes before
        // Button10, which Button2 would not.
        clone->set_name(String::Format(String::New("Button{0:d2}"), ScriptRuntime::Box<int32_t>(i)));
        Ref<UiToolkit::UIButton> button = clone->GetComponent<UiToolkit::UIButton>();
        // A new list replaces whatever clicks the prefab carries, so a press runs this control's
        // delegate alone.
        Ref<UiToolkit::EventDelegate::List> clicks = ScriptRuntime::New<UiToolkit::EventDelegate::List>();
        clicks->Add(control->m_EventDelegate);
        button->onClick = clicks.Get();
        Ref<Transform> cloneTransform = clone->get_transform();
        Ref<Transform> label = cloneTransform->Find(String::New("Label"));
        label->GetComponent<UiToolkit::UILabel>()->set_text(control->m_ButtonName);
        ShowOptimisationTick(cloneTransform.Get(), OptimisationBitClear(m_CurrentBits, control->m_Bit));
        Generic::ObjectAttach(cloneTransform.Get(), gridTransform.Get());
    }
    // The grid can lay out only buttons that are already attached, so this comes after the loop.
    grid->Reposition();
}

void OptimisationManager::DisplayUIExit()
{
    Ref<UI>(UI::get_Instance())->DisplayPanel(String::New("OptimisationUI"), false);
    // Time runs at 1 again, whatever the scale was before DisplayUI.
    OrrinEngine::Time::set_timeScale(1);
}

// The first match wins, so a bit should belong to one control. Null tells Init that a bit has no
// control.
OptimisationControl* OptimisationManager::FindMe(int32_t bit)
{
    Ref<ControlList> controls = m_ControlList;
    for (int32_t i = 0; i < controls->get_Count(); ++i)
        if (Ref<OptimisationControl>(controls->get_Item(i))->m_Bit == bit)
            return controls->get_Item(i);
    return nullptr;
}

// Compares with the method the control's delegate calls, which lets a callback find its own
// control without knowing its bit. Null when no delegate names the method.
OptimisationControl* OptimisationManager::FindMe(String* methodName)
{
    Ref<ControlList> controls = m_ControlList;
    for (int32_t i = 0; i < controls->get_Count(); ++i)
    {
        Ref<OptimisationControl> control = controls->get_Item(i);
        if (String::op_Equality(Ref<UiToolkit::EventDelegate>(control->m_EventDelegate)->get_methodName(), methodName))
            return control.Get();
    }
    return nullptr;
}

bool OptimisationManager::Toggle(OptimisationControl* control)
{
    Ref<OptimisationControl> checkedControl = control;
    // XOR flips the one bit: for bit 3, 0 becomes 8 and the result is false; the next press turns
    // 8 back into 0 and gives true.
    m_CurrentBits ^= int32_t(1) << (checkedControl->m_Bit & 31);
    const bool clear = OptimisationBitClear(m_CurrentBits, checkedControl->m_Bit);
    // Outside a press (Init) there is no button to tick; the panel shows the bits when it next opens.
    if (UiToolkit::UIButton* pressed = UiToolkit::UIButton::current)
        ShowOptimisationTick(pressed->get_transform().Get(), clear);
    return clear;
}

// The argument names the controls to flip, not the state to reach: from 0, Init(5) runs the
// controls of bits 0 and 2 and ends at 5, but a second Init(5) flips them back. Bits without a
// control are passed over.
void OptimisationManager::Init(int32_t bits)
{
    for (int32_t i = 0; i < 32; ++i)
    {
        if (OptimisationBitClear(bits, i))
            continue;
        if (OptimisationControl* control = FindMe(i))
            Ref<UiToolkit::EventDelegate>(control->m_EventDelegate)->Execute();
    }
}

// The name must match the method named in the control's delegate. Without such a control FindMe
// gives null, and Toggle reads the control's bit at once.
bool OptimisationManager::ToggleOwn(const char* callbackName)
{
    return Toggle(FindMe(String::New(callbackName)));
}

void OptimisationManager::CallbackGrumShadow()
{
    // The bit flips before the hero is looked for, so the choice is recorded even with no live
    // hero.
    const bool on = ToggleOwn("CallbackGrumShadow");
    if (GrumHero* hero = GrumHero::Live())
        hero->GrumShadow(on);
}

void OptimisationManager::CallbackWorldShadow()
{
    OrrinEngine::QualitySettings::SetQualityLevel(ToggleOwn("CallbackWorldShadow") ? 1 : 2, true);
}

void OptimisationManager::CallbackCameraParticles()
{
    ToggleOwn("CallbackCameraParticles");
}

void OptimisationManager::CallbackBloom()
{
    // Camera and bloom are checked before ToggleOwn: with either missing, bit and tick stay as
    // they are instead of showing a change that was not applied.
    Ref<OrrinEngine::Camera> camera = OrrinEngine::Camera::get_main();
    if (!OrrinEngine::Object::op_Implicit(camera.Get()))
        return;
    Ref<FastBloom> bloom = camera->GetComponent<FastBloom>();
    if (!OrrinEngine::Object::op_Implicit(bloom.Get()))
        return;
    bloom->set_enabled(!ToggleOwn("CallbackBloom"));
}

void OptimisationManager::CallbackDecorations()
{
    const bool fantastic = ToggleOwn("CallbackDecorations");
    // A level without the run flow (a lab) has no decorations to set, as it may have no hero to shade.
    if (GameController* game = GameController::get_Instance())
        game->decorationLevel = fantastic ? DecorationLevel::Fantastic : DecorationLevel::Fastest;
}

void OptimisationManager::CallbackGlobalParticles()
{
    // Kept in a field because the track's objects read it through SwitchesFace when they need it,
    // instead of being told of the change.
    m_GlobalParticleToggle = ToggleOwn("CallbackGlobalParticles");
}

}

// Serializable, so that controls can be saved as part of m_ControlList.
SCRIPT_DEFINE_CLASS_FLAGS(Game::OptimisationControl, System::Object, "", "OptimisationControl", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_ButtonName);
    SCRIPT_FIELD(m_Bit);
    SCRIPT_FIELD(m_EventDelegate);
}

SCRIPT_DEFINE_CLASS(Game::OptimisationManager, Game::SingletonBehaviourBase, "", "OptimisationManager",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using namespace ScriptRuntime;
    using Self = Game::OptimisationManager;
    SCRIPT_SINGLETON_MEMBERS();
    // Not saved, so a loaded scene does not bring back the bits of an earlier session.
    SCRIPT_FIELD(m_CurrentBits, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ControlList);
    SCRIPT_FIELD(m_ButtonPrefab);
    SCRIPT_FIELD(m_GlobalParticleToggle, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(DisplayUI);
    SCRIPT_METHOD(DisplayUIExit);
    // Each cast picks out one overload, since the bare name FindMe would be ambiguous.
    builder.Method<static_cast<Game::OptimisationControl* (Self::*)(int32_t)>(&Self::FindMe)>("FindMe");
    builder.Method<static_cast<Game::OptimisationControl* (Self::*)(System::String*)>(&Self::FindMe)>("FindMe");
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(Init);
    // Control delegates refer to the callbacks by method name, so the names registered here must
    // match the strings given to ToggleOwn.
    SCRIPT_METHOD(CallbackGrumShadow);
    SCRIPT_METHOD(CallbackWorldShadow);
    SCRIPT_METHOD(CallbackCameraParticles);
    SCRIPT_METHOD(CallbackBloom);
    SCRIPT_METHOD(CallbackDecorations);
    SCRIPT_METHOD(CallbackGlobalParticles);
}
