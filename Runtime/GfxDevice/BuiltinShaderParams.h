#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

// The device's values of the built-in shader parameters, in the order of the name lists.
class BuiltinShaderParamValues
{
public:
    // The values as 16-byte slots: the vectors, the matrices (four slots each), the instance vectors.
    static constexpr size_t kValueSlots = size_t(kShaderVecCount) + 4 * size_t(kShaderMatCount) +
                                          size_t(kShaderInstanceVecCount);

    BuiltinShaderParamValues();

    const Vector4f& GetVectorParam(BuiltinShaderVectorParam param) const { return m_Vectors[param]; }
    Vector4f& GetWritableVectorParam(BuiltinShaderVectorParam param)
    {
        ++m_ChangeCount;
        return m_Vectors[param];
    }
    void SetVectorParam(BuiltinShaderVectorParam param, const Vector4f& value)
    {
        ++m_ChangeCount;
        m_Vectors[param] = value;
    }
    const Matrix4x4f& GetMatrixParam(BuiltinShaderMatrixParam param) const { return m_Matrices[param]; }
    Matrix4x4f& GetWritableMatrixParam(BuiltinShaderMatrixParam param)
    {
        ++m_ChangeCount;
        return m_Matrices[param];
    }
    void SetMatrixParam(BuiltinShaderMatrixParam param, const Matrix4x4f& value)
    {
        ++m_ChangeCount;
        m_Matrices[param] = value;
    }
    const Vector4f& GetInstanceVectorParam(BuiltinShaderInstanceVectorParam param) const
    {
        return m_InstanceVectors[param];
    }
    void SetInstanceVectorParam(BuiltinShaderInstanceVectorParam param, const Vector4f& value)
    {
        ++m_ChangeCount;
        m_InstanceVectors[param] = value;
    }
    // Counts the changes made through the setters and the writable references (a reference counts when it is
    // taken, before the write through it): the same count as at an earlier look means nothing was changed since.
    uint32_t GetChangeCount() const { return m_ChangeCount; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    Vector4f m_InstanceVectors[kShaderInstanceVecCount];
    uint32_t m_ChangeCount = 0;
};

// Where one program takes its per-draw built-ins: a GPU location (-1 unbound), the value's shape and its
// constant buffer (-1 none).
class BuiltinShaderParamIndices
{
public:
    struct MatrixParamData
    {
        int32_t gpuIndex = -1;
        int16_t rows = 0;
        int16_t cols = 0;
        int32_t cbID = -1;
    };
    struct VectorParamData
    {
        int32_t gpuIndex = -1;
        int16_t dim = 0;
        int32_t cbID = -1;
    };

    MatrixParamData mat[kShaderInstanceMatCount];
    VectorParamData vec[kShaderInstanceVecCount];

    // True (and the entry stored) when the name is a per-draw built-in of that kind.
    bool SetMatrixParam(const char* name, int gpuIndex, int rows, int cols, int cbID);
    bool SetVectorParam(const char* name, int gpuIndex, int dim, int cbID);
};

// The sorted name tables; built once at start-up, and on first use by the lookups.
void BuildBuiltinShaderParamTables();
void DestroyBuiltinShaderParamTables();

// Exact, case-sensitive lookups (aliases included); *index (when given) receives the parameter's number.
bool FindBuiltinVectorParam(const char* name, int* index);
bool FindBuiltinMatrixParam(const char* name, int* index);
bool FindBuiltinTextureParam(const char* name, int* index);
bool FindBuiltinInstanceMatrixParam(const char* name, int* index);
bool FindBuiltinInstanceVectorParam(const char* name, int* index);

// The main name of a parameter number (never an alias); "" for a number outside the table.
const char* GetShaderBuiltinName(int vectorIndex);
const char* GetBuiltinMatrixName(int matrixIndex);
const char* GetBuiltinTextureName(int textureIndex);
const char* GetBuiltinInstanceMatrixName(int instanceMatrixIndex);
