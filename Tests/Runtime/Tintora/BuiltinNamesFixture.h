#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Tintora/FastPropertyName.h"

// A few of the graphics device's built-in parameter names, at their device numbers, with one alias per
// kind; installed on a fresh name table for each test. The names installed before (the device's, in a program
// whose other tests draw) come back on a fresh table afterwards.
namespace BuiltinNamesFixtureData
{
struct Entry
{
    const char* name;
    int index;
};
inline const Entry kVectors[] = {{"orrin_LightColor0", 0}, {"orrin_LightColor5", 5}, {"glstate_light0_diffuse", 0},
                                 {"orrin_FogStart", 73},   {"orrin_FogEnd", 74},     {"orrin_FogDensity", 75},
                                 {"orrin_FogColor", 76}};
inline const Entry kMatrices[] = {{"_World2Shadow", 5}, {"orrin_World2Shadow", 5}};
inline const Entry kTextures[] = {{"white", 0}, {"black", 1}};
inline int gBuilds = 0;
inline int gDestroys = 0;

template <size_t N>
bool Find(const Entry (&table)[N], const char* name, int* index)
{
    for (const Entry& e : table)
        if (std::strcmp(e.name, name) == 0)
        {
            *index = e.index;
            return true;
        }
    return false;
}

// The first entry of a number is its main name.
template <size_t N>
const char* Name(const Entry (&table)[N], int index)
{
    for (const Entry& e : table)
        if (e.index == index)
            return e.name;
    return nullptr;
}

inline const BuiltinShaderParamNames kNames = {
    [] { ++gBuilds; },
    [] { ++gDestroys; },
    [](const char* n, int* i) { return Find(kVectors, n, i); },
    [](const char* n, int* i) { return Find(kMatrices, n, i); },
    [](const char* n, int* i) { return Find(kTextures, n, i); },
    [](int i) { return Name(kVectors, i); },
    [](int i) { return Name(kMatrices, i); },
    [](int i) { return Name(kTextures, i); },
};
} // namespace BuiltinNamesFixtureData

class BuiltinNamesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Previous = GetBuiltinShaderParamNames();
        CleanupFastPropertyNames();
        SetBuiltinShaderParamNames(&BuiltinNamesFixtureData::kNames);
    }
    void TearDown() override
    {
        CleanupFastPropertyNames();
        SetBuiltinShaderParamNames(m_Previous);
    }

private:
    const BuiltinShaderParamNames* m_Previous = nullptr;
};
