#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace System
{
class String;
}
namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class EventDelegate;
}

// A developer tool for trying graphics savings on a device: the overlay's "Optimisation" entry pauses the game
// and opens a panel with one button per toggle; each press flips the toggle's bit and runs its effect. Nothing is
// saved and nothing else reads the bits.

namespace Game
{

class IOptimisationSwitches;

// One button of the panel, in display order.
class OptimisationControl : public System::Object
{
    SCRIPT_CLASS(OptimisationControl)
public:
    OptimisationControl() {}

    System::String* m_ButtonName = nullptr;
    int32_t m_Bit = 0;
    // Names one of the manager's callbacks.
    UiToolkit::EventDelegate* m_EventDelegate = nullptr;
};

class OptimisationManager : public SingletonScriptBehaviour<OptimisationManager>
{
    SCRIPT_CLASS(OptimisationManager)
public:
    using ControlList = System::Collections::Generic::List<OptimisationControl*>;

    OptimisationManager();

    void Start();
    // Freezes time and fills the panel with the buttons.
    void DisplayUI();
    void DisplayUIExit();

    OptimisationControl* FindMe(int32_t bit);
    OptimisationControl* FindMe(System::String* methodName);
    // Flips the control's bit and shows the pressed button's tick when the bit is clear; true when it is clear.
    bool Toggle(OptimisationControl* control);
    // Runs the delegates of the controls owning the set bits, lowest first.
    void Init(int32_t bits);

    void CallbackGrumShadow();
    void CallbackWorldShadow();
    void CallbackCameraParticles();
    void CallbackBloom();
    void CallbackDecorations();
    void CallbackGlobalParticles();

    int32_t m_CurrentBits = 0;
    ControlList* m_ControlList = nullptr;
    OrrinEngine::GameObject* m_ButtonPrefab = nullptr;
    bool m_GlobalParticleToggle = false;

private:
    // The control named after the running callback, toggled; a missing control is the scene's error.
    bool ToggleOwn(const char* callbackName);
};

// The manager's particle switch for the track while it holds its slot, else null (Game/Developer/GameFaces.cpp).
IOptimisationSwitches* OptimisationSwitchesSource();

}
