/*
 * Compares, equates and hashes strings under one StringComparison fixed when the comparer is made.
 * The static getters hand out shared instances from a small table filled on first use, while
 * comparison and equality are passed on to String with the stored mode. Hashing has to agree with
 * equality, so the modes that ignore case hash upper-cased characters. The class block at the end
 * exposes all this to scripts, including the comparer interfaces that sorting and keyed
 * collections use.
 */
#include "Platform/ScriptRuntime/Corlib/StringComparer.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Image.h"

using namespace ScriptRuntime;

namespace System
{

namespace
{
// Indexed by the numeric value of StringComparison, so those values must stay within 0 to 5.
StringComparer* s_Comparers[6] = {};

StringComparer* Shared(StringComparison comparison)
{
    // The slot is a reference into the table, so the assignment below stores the new comparer for
    // later calls to find.
    StringComparer*& slot = s_Comparers[int32_t(comparison)];
    if (!slot)
        slot = ScriptRuntime::New<StringComparer>(comparison);
    return slot;
}

bool ComparerIgnoresCase(StringComparison comparison)
{
    return comparison == StringComparison::OrdinalIgnoreCase ||
           comparison == StringComparison::InvariantCultureIgnoreCase ||
           comparison == StringComparison::CurrentCultureIgnoreCase;
}
}

StringComparer* StringComparer::get_Ordinal()
{
    return Shared(StringComparison::Ordinal);
}

StringComparer* StringComparer::get_OrdinalIgnoreCase()
{
    return Shared(StringComparison::OrdinalIgnoreCase);
}

StringComparer* StringComparer::get_InvariantCulture()
{
    return Shared(StringComparison::InvariantCulture);
}

StringComparer* StringComparer::get_InvariantCultureIgnoreCase()
{
    return Shared(StringComparison::InvariantCultureIgnoreCase);
}

int32_t StringComparer::Compare(String* x, String* y)
{
    return String::Compare(x, y, m_Comparison);
}

int32_t StringComparer::CompareObjects(Object* x, Object* y)
{
    String* a = ScriptRuntime::As<String>(x);
    String* b = ScriptRuntime::As<String>(y);
    // A non-null argument whose cast gave null is not a string, so the pair goes to the general
    // object comparison. Null arguments pass through and are ordered by Compare.
    if ((x && !a) || (y && !b))
        return ScriptRuntime::CompareObjects(x, y);
    return Compare(a, b);
}

bool StringComparer::Equals(String* x, String* y)
{
    return String::Equals(x, y, m_Comparison);
}

int32_t StringComparer::GetHashCode(String* value)
{
    if (!value)
        return 0;
    if (!ComparerIgnoresCase(m_Comparison))
        return value->StringGetHashCode();
    // FNV-1a over whole UTF-16 units, each upper-cased first, so "Key" and "kEY" give the same
    // hash and land in the same bucket. Unsigned arithmetic is needed because the product is meant
    // to wrap.
    uint32_t hash = 2166136261u;
    for (char16_t c : value->View())
        hash = (hash ^ ToUpperInvariant(c)) * 16777619u;
    return int32_t(hash);
}

}

SCRIPT_DEFINE_CLASS(System::StringComparer, System::Object, "System", "StringComparer", ScriptRuntime::GetCorlibImage)
{
    using System::String;
    using System::StringComparer;
    builder.Implements<System::Collections::IComparer>();
    builder.Implements<System::Collections::Generic::IComparer<String*>>();
    builder.Implements<System::Collections::Generic::IEqualityComparer<String*>>();
    builder.Method<&StringComparer::get_Ordinal>("get_Ordinal");
    builder.Method<&StringComparer::get_OrdinalIgnoreCase>("get_OrdinalIgnoreCase");
    builder.Method<&StringComparer::get_InvariantCulture>("get_InvariantCulture");
    builder.Method<&StringComparer::get_InvariantCultureIgnoreCase>("get_InvariantCultureIgnoreCase");
    builder.Method<&StringComparer::get_CurrentCulture>("get_CurrentCulture");
    builder.Method<&StringComparer::get_CurrentCultureIgnoreCase>("get_CurrentCultureIgnoreCase");
    builder.Method<&StringComparer::Compare>("Compare");
    // Bound under its full interface name and as private, so it does not stand beside the typed
    // Compare as a public method.
    builder.Method<&StringComparer::CompareObjects>("System.Collections.IComparer.Compare", kMethodPrivate);
    // The casts pick the string overloads; the header also brings in Object's Equals and
    // GetHashCode, which makes the bare names ambiguous.
    builder.Method<static_cast<bool (StringComparer::*)(String*, String*)>(&StringComparer::Equals)>("Equals");
    builder.Method<static_cast<int32_t (StringComparer::*)(String*)>(&StringComparer::GetHashCode)>("GetHashCode");
}
