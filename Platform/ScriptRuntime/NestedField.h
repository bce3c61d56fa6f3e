#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

// The fields of a plain struct a class holds by value (a collaborator that keeps one concern of its state), each
// registered with the class under its own name at the struct's offset plus its offset in the struct: what reads
// the class by its fields (the serializer, reflection, the liveness scans) sees them as the class's own. Apart from
// ClassBuilder.h, which every registration includes.

namespace ScriptRuntime
{

template <auto Holder, auto Member, class T>
MemberBuilder NestedField(ClassBuilder<T>& builder, const char* name, uint16_t flags = kFieldPublic)
{
    static_assert(std::is_base_of_v<typename Detail::MemberPointerClass<decltype(Holder)>::Type, T>,
                  "the holder is not a member of this class or of one of its bases");
    using H = std::remove_cvref_t<decltype(std::declval<T&>().*Holder)>;
    static_assert(std::is_class_v<H> && !ScriptReferenceType<H>, "the holder is a plain struct held by value");
    static_assert(std::is_base_of_v<typename Detail::MemberPointerClass<decltype(Member)>::Type, H>,
                  "the field is not a member of the holder");
    using M = std::remove_cvref_t<decltype(std::declval<H&>().*Member)>;
    FieldInfo* field = NewFieldRecord(builder.GetClass(), name, uint16_t(flags & ~kFieldStatic));
    field->offset = Detail::MemberOffsetIn<T>(Holder) + Detail::MemberOffsetIn<H>(Member) +
                    (ScriptReferenceType<T> ? 0 : kObjectHeaderSize);
    field->typeGetter = &Detail::TypeGetter<M>;
    return MemberBuilder(&field->attributes);
}

}

// Inside a definition body: the field Member of the struct member Holder, under the field's own C++ name. Further
// arguments are the flags.
#define SCRIPT_NESTED_FIELD(Holder, Member, ...)                                                                       \
    ::ScriptRuntime::NestedField<                                                                                      \
        &std::remove_reference_t<decltype(builder)>::Self::Holder,                                                     \
        &std::remove_cvref_t<decltype(std::remove_reference_t<decltype(builder)>::Self::Holder)>::Member>(             \
        builder, #Member __VA_OPT__(, ) __VA_ARGS__)
