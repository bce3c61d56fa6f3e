#pragma once

#include <cstring>
#include <map>
#include <set>
#include <utility>

// The registry of serialized fields whose names changed: (class name, current field name) -> former
// names. Names are the callers' static strings and are not copied. Binary readers match fields by position;
// the text reader looks a missing field up here under its record's type.
struct FieldNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
struct FieldNameKeyLess
{
    bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
    {
        const int byClass = std::strcmp(a.first, b.first);
        return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
    }
};
using FieldNameConversionTable =
    std::map<std::pair<const char*, const char*>, std::set<const char*, FieldNameLess>, FieldNameKeyLess>;

void RegisterFieldNameConversion(const char* className, const char* formerName, const char* currentName);
// Null before the first registration.
const FieldNameConversionTable* GetFieldNameConversionTable();
void InitializeFieldNameConversionTable();
void CleanupFieldNameConversionTable();
