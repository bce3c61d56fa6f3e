#pragma once

#include <cmath>
#include <type_traits>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Color.h"

// OrrinEngine.UI.SetPropertyUtility: the change test behind every UI property setter. Each stores the new value
// and answers true only when it differs from the stored one, so an unchanged assignment dirties nothing.

namespace OrrinEngine
{
class Object;
}

namespace OrrinEngine::UI
{
class SetPropertyUtility : public System::Object
{
    SCRIPT_CLASS(SetPropertyUtility)
public:
    // Exact comparison of all four channels.
    static bool SetColor(Color& currentValue, Color newValue)
    {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    // Value equality: floats as the runtime's Equals (NaN equals NaN), structures through their own Equals.
    template <class T>
    static bool SetStruct(T& currentValue, T newValue)
    {
        if (ValueEquals(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    // Two nulls are equal; otherwise the stored object's own Equals (two delegates of one method are equal).
    template <class T>
    static bool SetClass(T*& currentValue, T* newValue)
    {
        if (!currentValue && !newValue)
            return false;
        if (currentValue && (currentValue == newValue || reinterpret_cast<System::Object*>(currentValue)->Equals(
                                                             reinterpret_cast<System::Object*>(newValue))))
            return false;
        currentValue = newValue;
        return true;
    }

    template <class T>
    static bool ValueEquals(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else if constexpr (std::is_same_v<T, Color>)
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        else if constexpr (requires { a.Equals(b); })
            return a.Equals(b);
        else
            return a == b;
    }
};
} // namespace OrrinEngine::UI
