#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// A trick the hero's data lists: a sequence of swipe actions with its points and difficulty. Nothing reads it
// during a run; it is kept so the hero's data loads whole.

namespace Game
{

class TrickDetails : public System::Object
{
    SCRIPT_CLASS(TrickDetails)
public:
    TrickDetails() {}

    ScriptRuntime::ArrayOf<int32_t>* m_Directions = nullptr;
    int32_t m_Points = 0;
    int32_t m_Difficulty = 0;
};

}
