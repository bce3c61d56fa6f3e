/*
 * Maps the names of built-in shader parameters to their numbers and back. Going from name to
 * number, a Find function obtains the shared tables through Tables(), which builds them on first
 * use, and then runs a binary search; going back, the Get functions index the unsorted name arrays
 * directly and need no tables. The setters of BuiltinShaderParamIndices use the same lookups to
 * choose the entry to fill. Destroying the tables resets the pointer, so a later lookup builds
 * them again.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Keeps the string and drops the identifier, the reverse of the enumerator macros, so
// kVectorNames[8] is "orrin_LightPosition0", the name of kShaderVecOrrinLightPosition0.
#define ORRIN_BUILTIN_NAME(id, name) name,
const char* const kVectorNames[] = {ORRIN_BUILTIN_SHADER_VECTORS(ORRIN_BUILTIN_NAME)};
const char* const kMatrixNames[] = {ORRIN_BUILTIN_SHADER_MATRICES(ORRIN_BUILTIN_NAME)};
const char* const kTextureNames[] = {ORRIN_BUILTIN_SHADER_TEXTURES(ORRIN_BUILTIN_NAME)};
const char* const kInstanceMatrixNames[] = {ORRIN_BUILTIN_SHADER_INSTANCE_MATRICES(ORRIN_BUILTIN_NAME)};
const char* const kInstanceVectorNames[] = {ORRIN_BUILTIN_SHADER_INSTANCE_VECTORS(ORRIN_BUILTIN_NAME)};
#undef ORRIN_BUILTIN_NAME

// The names are string literals, so an entry holds a bare pointer that it does not own, and
// sorting moves only pointers and numbers.
struct NameAlias
{
    const char* name;
    int index;
};

// Older names of the first four lights and of the shadow matrices.
const NameAlias kVectorAliases[] = {
    {"glstate_light0_diffuse", kShaderVecOrrinLightColor0},
    {"glstate_light1_diffuse", kShaderVecOrrinLightColor1},
    {"glstate_light2_diffuse", kShaderVecOrrinLightColor2},
    {"glstate_light3_diffuse", kShaderVecOrrinLightColor3},
    {"glstate_light0_position", kShaderVecOrrinLightPosition0},
    {"glstate_light1_position", kShaderVecOrrinLightPosition1},
    {"glstate_light2_position", kShaderVecOrrinLightPosition2},
    {"glstate_light3_position", kShaderVecOrrinLightPosition3},
    {"glstate_light0_attenuation", kShaderVecOrrinLightAtten0},
    {"glstate_light1_attenuation", kShaderVecOrrinLightAtten1},
    {"glstate_light2_attenuation", kShaderVecOrrinLightAtten2},
    {"glstate_light3_attenuation", kShaderVecOrrinLightAtten3},
    {"glstate_light0_spotDirection", kShaderVecOrrinSpotDirection0},
    {"glstate_light1_spotDirection", kShaderVecOrrinSpotDirection1},
    {"glstate_light2_spotDirection", kShaderVecOrrinSpotDirection2},
    {"glstate_light3_spotDirection", kShaderVecOrrinSpotDirection3},
};
const NameAlias kMatrixAliases[] = {
    {"orrin_World2Shadow", kShaderMatWorld2Shadow},   {"orrin_World2Shadow0", kShaderMatWorld2Shadow},
    {"orrin_World2Shadow1", kShaderMatWorld2Shadow1}, {"orrin_World2Shadow2", kShaderMatWorld2Shadow2},
    {"orrin_World2Shadow3", kShaderMatWorld2Shadow3},
};

using NameTable = std::vector<NameAlias>;

struct BuiltinShaderParamNameTables
{
    NameTable instanceMatrices;
    NameTable instanceVectors;
    NameTable vectors;
    NameTable matrices;
    NameTable textures;
};

BuiltinShaderParamNameTables* g_Tables = nullptr;

template <size_t N>
void AddNames(NameTable& table, const char* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i)
        table.push_back({names[i], int(i)});
}

// Aliases go into the same table as the main names, so one search covers both, and several entries
// may carry the same index.
template <size_t N>
void AddAliases(NameTable& table, const NameAlias (&aliases)[N])
{
    table.insert(table.end(), aliases, aliases + N);
}

void SortByName(NameTable& table)
{
    // The strcmp order must match the comparison in Find, or the binary search would miss names.
    std::sort(table.begin(), table.end(),
              [](const NameAlias& a, const NameAlias& b) { return std::strcmp(a.name, b.name) < 0; });
}

const BuiltinShaderParamNameTables& Tables()
{
    if (g_Tables == nullptr)
        BuildBuiltinShaderParamTables();
    return *g_Tables;
}

bool Find(const NameTable& table, const char* name, int* index)
{
    if (name == nullptr)
        return false;
    auto it =
        std::lower_bound(table.begin(), table.end(), name,
                         [](const NameAlias& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
    // lower_bound gives the first entry not less than the name, which may be a different name or
    // the end, so equality is tested here.
    if (it == table.end() || std::strcmp(it->name, name) != 0)
        return false;
    if (index != nullptr)
        *index = it->index;
    return true;
}

template <size_t N>
const char* NameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && size_t(index) < N ? names[index] : "";
}
} // namespace

// Writes the members directly, so the change count of a new object is 0. Matrices start as all
// zeros, not as identity.
BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Vector4f& v : m_Vectors)
        v = Vector4f(0, 0, 0, 0);
    for (Matrix4x4f& m : m_Matrices)
        m.SetZero();
    for (Vector4f& v : m_InstanceVectors)
        v = Vector4f(0, 0, 0, 0);
    // Light positions 0 to 7 start as (1, 0, 0, 0), replacing the zeros from the first loop.
    for (int i = 0; i < 8; ++i)
        m_Vectors[kShaderVecOrrinLightPosition0 + i].x = 1.0f;
}

// A name outside the per-draw matrix list, or a null one, returns false and leaves mat as it was.
// A repeated name overwrites its earlier entry.
bool BuiltinShaderParamIndices::SetMatrixParam(const char* name, int gpuIndex, int rows, int cols, int cbID)
{
    int index = -1;
    if (!FindBuiltinInstanceMatrixParam(name, &index))
        return false;
    mat[index] = MatrixParamData{gpuIndex, int16_t(rows), int16_t(cols), cbID};
    return true;
}

// Works as SetMatrixParam does, with orrin_Scale as the one accepted name.
bool BuiltinShaderParamIndices::SetVectorParam(const char* name, int gpuIndex, int dim, int cbID)
{
    int index = -1;
    if (!FindBuiltinInstanceVectorParam(name, &index))
        return false;
    vec[index] = VectorParamData{gpuIndex, int16_t(dim), cbID};
    return true;
}

void BuildBuiltinShaderParamTables()
{
    if (g_Tables != nullptr)
        return;
    auto* tables = new BuiltinShaderParamNameTables;
    AddNames(tables->instanceMatrices, kInstanceMatrixNames);
    AddNames(tables->instanceVectors, kInstanceVectorNames);
    AddNames(tables->vectors, kVectorNames);
    AddAliases(tables->vectors, kVectorAliases);
    AddNames(tables->matrices, kMatrixNames);
    AddAliases(tables->matrices, kMatrixAliases);
    AddNames(tables->textures, kTextureNames);
    for (NameTable* table :
         {&tables->instanceMatrices, &tables->instanceVectors, &tables->vectors, &tables->matrices, &tables->textures})
        SortByName(*table);
    // Set only after all five tables are sorted, since Tables() tests this pointer alone to decide
    // whether they are ready.
    g_Tables = tables;
}

void DestroyBuiltinShaderParamTables()
{
    // Deleting a null pointer does nothing, so this may be called before a build or twice in a
    // row.
    delete g_Tables;
    g_Tables = nullptr;
}

bool FindBuiltinVectorParam(const char* name, int* index)
{
    return Find(Tables().vectors, name, index);
}

bool FindBuiltinMatrixParam(const char* name, int* index)
{
    return Find(Tables().matrices, name, index);
}

bool FindBuiltinTextureParam(const char* name, int* index)
{
    return Find(Tables().textures, name, index);
}

bool FindBuiltinInstanceMatrixParam(const char* name, int* index)
{
    return Find(Tables().instanceMatrices, name, index);
}

bool FindBuiltinInstanceVectorParam(const char* name, int* index)
{
    return Find(Tables().instanceVectors, name, index);
}

const char* GetShaderBuiltinName(int vectorIndex)
{
    return NameAt(kVectorNames, vectorIndex);
}

const char* GetBuiltinMatrixName(int matrixIndex)
{
    return NameAt(kMatrixNames, matrixIndex);
}

const char* GetBuiltinTextureName(int textureIndex)
{
    return NameAt(kTextureNames, textureIndex);
}

const char* GetBuiltinInstanceMatrixName(int instanceMatrixIndex)
{
    return NameAt(kInstanceMatrixNames, instanceMatrixIndex);
}
