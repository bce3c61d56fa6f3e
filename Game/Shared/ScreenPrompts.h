#pragma once

#include "Game/Shared/FaceSlot.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

namespace System
{
class String;
}

// The screens' prompts as the folders below them raise them: the message popup, and the wait panel with its
// cancel button. The prompts find their panels themselves, with or without a front end in the scene, so the
// screens' source answers the face always (Game/Shared/FaceSlot.h); it is null only in a program without them.

namespace Game
{

// The front end's wait panel was cancelled with its back button.
class WaitBackButtonPressedDelegate : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(WaitBackButtonPressedDelegate)
};

class IScreenPrompts
{
public:
    // With an OK button, which runs onTick (null for nothing).
    virtual void DisplaySimpleMessage(System::String* title, System::String* text, System::Action<>* onTick) = 0;
    virtual void DisplayWaitPanel(bool show) = 0;
    // Nothing without a front end.
    virtual void AddOnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler) = 0;
    virtual void RemoveOnWaitBackButtonPressed(WaitBackButtonPressedDelegate* handler) = 0;

protected:
    ~IScreenPrompts() = default;
};

inline IScreenPrompts* GetScreenPrompts()
{
    return FaceSlot<IScreenPrompts>::Get();
}

}
