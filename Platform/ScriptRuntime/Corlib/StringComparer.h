#pragma once

#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

// System.StringComparer: the comparers of strings by each StringComparison, for sorting and for dictionary and
// set keys (new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase)). Null sorts first and hashes to 0.

namespace System
{

class StringComparer : public Object,
                       public Collections::IComparer,
                       public Collections::Generic::IComparer<String*>,
                       public Collections::Generic::IEqualityComparer<String*>
{
    SCRIPT_CLASS(StringComparer)
public:
    explicit StringComparer(StringComparison comparison) : m_Comparison(comparison) {}

    static StringComparer* get_Ordinal();
    static StringComparer* get_OrdinalIgnoreCase();
    static StringComparer* get_InvariantCulture();
    static StringComparer* get_InvariantCultureIgnoreCase();
    static StringComparer* get_CurrentCulture() { return get_InvariantCulture(); }
    static StringComparer* get_CurrentCultureIgnoreCase() { return get_InvariantCultureIgnoreCase(); }

    int32_t Compare(String* x, String* y);
    int32_t CompareObjects(Object* x, Object* y);
    bool Equals(String* x, String* y);
    int32_t GetHashCode(String* value);
    using Object::Equals;
    using Object::GetHashCode;

private:
    StringComparison m_Comparison;
};

}
