#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

class Mesh;

// A mesh's geometry in the lossy packed form, at compression level 1, 2 or 3.
class CompressedMesh
{
public:
    PackedBitVector m_Vertices;
    PackedBitVector m_UV;
    PackedBitVector m_BindPoses;
    PackedBitVector m_Normals;
    PackedBitVector m_Tangents;
    PackedBitVector m_Weights;
    PackedBitVector m_NormalSigns;
    PackedBitVector m_TangentSigns;
    PackedBitVector m_BoneIndices;
    PackedBitVector m_Triangles;
    PackedBitVector m_Colors;

    void Compress(Mesh& mesh, int level);
    // Rebuilds the mesh's vertex data, index buffer and skin; false (with an error, the mesh left empty of
    // geometry) when the packed vectors contradict each other.
    bool Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
