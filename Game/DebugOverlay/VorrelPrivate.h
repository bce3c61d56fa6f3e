#pragma once

#include "Game/DebugOverlay/Vorrel.h"
#include "ScriptApi/GUI/GUI.h"

// The overlay's window functions and per-frame steps bound to the overlay, for its own files.

namespace Game
{

template <auto Fn>
OrrinEngine::WindowFunction* Vorrel::Page()
{
    return OrrinEngine::WindowFunction::FromMember<Fn, OrrinEngine::WindowFunction>(
        reinterpret_cast<System::Object*>(this));
}

template <auto Fn>
CustomFunctionCallback* Vorrel::Action()
{
    return CustomFunctionCallback::FromMember<Fn, CustomFunctionCallback>(reinterpret_cast<System::Object*>(this));
}

template <auto Fn>
UpdateScreen* Vorrel::Step()
{
    return UpdateScreen::FromMember<Fn, UpdateScreen>(reinterpret_cast<System::Object*>(this));
}

}
