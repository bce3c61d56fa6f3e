#pragma once

#include <cstdint>

class Matrix4x4f;

// Transforms interleaved vertices by one matrix. Each input vertex starts with its position (3 floats), followed
// by the normal (3 floats) for the kernels with normals; extraStart addresses bytes copied unchanged and
// tangentStart the tangent (4 floats), all with the same stride. Output is packed: position, normal, extra bytes,
// tangent, only the channels of the kernel. The loop runs while the input pointer is below inEnd (an empty range
// touches nothing); no kernel reads or writes outside its ranges.
typedef void (*TransformVerticesKernel)(const void* inStart, const void* inEnd, const void* extraStart,
                                        const Matrix4x4f& matrix, void* out, int stride, const void* tangentStart);

// 18 kernels: position; position and normal; position, normal and tangent; each with 0, 4, 8, 12, 16, 20 extra bytes.
inline constexpr int kTransformVerticesKernelCount = 18;
extern const TransformVerticesKernel kTransformVerticesKernels[kTransformVerticesKernelCount];

// Index into the table; extraBytes must be a multiple of 4 from 0 to 20, tangents need normals.
inline int TransformVerticesKernelIndex(bool normals, bool tangents, int extraBytes)
{
    int group = tangents ? 2 : (normals ? 1 : 0);
    return group * 6 + extraBytes / 4;
}

// The kernel for one layout, to be chosen once for many calls: the table's entry, or the widest form the
// processor and the layout allow (extraOffset: bytes from the position to the extra bytes; stride in bytes).
// The choice follows LimitVertexKernelWidth as it stood when it was made.
TransformVerticesKernel SelectTransformVerticesKernel(int index, int extraOffset, int stride);

// The widest registers the kernels use: chosen once from what the processor offers.
enum VertexKernelWidth
{
    kVertexKernelSse2 = 0,
    kVertexKernelAvx2 = 1,
    kVertexKernelAvx512 = 2,
};
int GetVertexKernelWidth();
// Keeps the kernels at or below a width (never above what the processor offers), so each path can be
// checked against the others on one machine.
void LimitVertexKernelWidth(int width);

// Sprite vertices: input packed position (3 floats) and texture coordinate (2 floats). Output per vertex:
// position, [normal,] colour, texture coordinate[, tangent]. The normal is the negated third column of the matrix
// and the tangent its first column with w = -1, the same for every vertex.
void TransformSpriteVertices(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
void TransformSpriteVerticesNormal(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
void TransformSpriteVerticesNormalTangent(const void* inStart, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
