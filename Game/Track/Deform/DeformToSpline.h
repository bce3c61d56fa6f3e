#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

// Bends authored geometry along a spline. So far only the array selection that sub-mesh extraction uses; the
// deformation itself and the component's settings come with the spline toolkit it bends along.

namespace Game
{

class DeformToSpline : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(DeformToSpline)
public:
    DeformToSpline() {}

    // Element i is source[selection[i]]; null for a null source, empty for an empty one. An index outside the
    // source raises System.IndexOutOfRangeException.
    template <class T>
    static ScriptRuntime::ArrayOf<T>* CopyArraySelection(ScriptRuntime::ArrayOf<T>* source,
                                                         ScriptRuntime::ArrayOf<int32_t>* selection)
    {
        if (!source)
            return nullptr;
        if (source->get_Length() == 0)
            return ScriptRuntime::ArrayOf<T>::New(0);
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<int32_t>> indices(selection);
        auto* result = ScriptRuntime::ArrayOf<T>::New(indices->get_Length());
        for (int32_t i = 0; i < indices->get_Length(); ++i)
            result->Data()[i] = (*source)[(*indices)[i]];
        return result;
    }
};

}
