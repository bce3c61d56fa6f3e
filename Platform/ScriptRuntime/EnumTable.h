#pragma once

// A script-visible enum is written once as a table, ENTRY(Name, Value) per value, from which both the C++ enum
// (SCRIPT_ENUM_VALUE) and its script class's constants (SCRIPT_DEFINE_ENUM_TABLE) are made, so the two cannot
// drift apart.
#define SCRIPT_ENUM_VALUE(Name, Value) Name = Value,
#define SCRIPT_ENUM_CONSTANT(Name, Value) builder.Constant(#Name, ScriptEnumType::Name);

// Needs ClassBuilder.h. Defines the script class of CppNamespace::Type with every value of the table.
#define SCRIPT_DEFINE_ENUM_TABLE(CppNamespace, Type, Namespace, Name, ImageAccessor, Table) \
    SCRIPT_DEFINE_ENUM(CppNamespace, Type, Namespace, Name, ImageAccessor)                \
    {                                                                                      \
        using ScriptEnumType = CppNamespace::Type;                                         \
        Table(SCRIPT_ENUM_CONSTANT)                                                        \
    }
