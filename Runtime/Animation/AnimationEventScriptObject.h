#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct AnimationEvent;

// The script OrrinEngine.AnimationEvent keeps the native record in m_Ptr and whether it owns it in m_OwnsData.
// Private to the animation module.

// The script class; null before the engine assembly is loaded.
ScriptingClassPtr AnimationEventScriptClass();
// A script object over the record that does not own it, made without its constructor.
ScriptingObjectPtr NewBorrowedAnimationEventObject(AnimationEvent* event);
// After the call the borrowed record is out of the object's reach: its accessors then raise.
void DetachAnimationEventObject(ScriptingObjectPtr object);
// The record the script object holds, or null.
AnimationEvent*& AnimationEventSlot(ScriptingObjectPtr object);
