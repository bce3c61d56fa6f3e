#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

// The lines every event class's definition repeats: its authoring attributes and its overrides.

#define CS_EVENT(FriendlyName, EventPath)                                                     \
    builder.Attribute<RevuRizad::ROderavoriFriendlyNameAttribute>(FriendlyName);             \
    builder.Attribute<RevuRizad::ROderavoriEventAttribute>(EventPath)
#define CS_EVENT_HIDE_DURATION() builder.Attribute<RevuRizad::ROderavoriEventHideDurationAttribute>()
#define CS_OVERRIDE(Name) builder.Override<&std::remove_reference_t<decltype(builder)>::Self::Name>(#Name)
