/*
 * Moves mesh and sprite vertices through a matrix into a destination buffer. TransformVertices
 * looks at which attributes are present and how they are laid out, then either hands the whole run
 * to one kernel or falls back to TransformVerticesGeneric, which copies attribute by attribute. A
 * null data pointer means that the attribute is absent. TransformSpriteVertices makes a similar
 * kernel choice from two flags.
 */
#include <cmath>
#include <cstring>
#include <utility>

#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/VertexTransformKernels.h"

namespace
{
// The index is widened to size_t before the multiplication, so a large vertex number times the
// stride does not wrap at 32 bits.
const uint8_t* At(const StridedSource& source, uint32_t vertex)
{
    return static_cast<const uint8_t*>(source.data) + size_t(vertex) * source.stride;
}

// Writes each vertex tightly packed in the order position, normal, colour, uv0, uv1, tangent. An
// absent attribute leaves no gap: position, colour and uv0 alone give 12 + 4 + 8 = 24 bytes per
// vertex.
void TransformVerticesGeneric(const StridedSource& position, const StridedSource& normal, const StridedSource& color,
                              const StridedSource& uv0, const StridedSource& uv1, const StridedSource& tangent,
                              uint8_t* out, const Matrix4x4f& matrix, uint32_t count)
{
    // Normals of a uniformly scaled matrix keep their length.
    Matrix4x4f normalMatrix = matrix;
    // The length of the x axis stands for the scale of all three axes. With a scale of 2, the
    // upper 3x3 part is halved and the normals come out unscaled.
    const float scale = Magnitude(matrix.GetAxisX());
    // A matrix collapsed to almost nothing is left undivided, which avoids a division by zero.
    if (scale > 1e-6f)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                normalMatrix.Get(row, column) /= scale;
    for (uint32_t v = 0; v < count; ++v)
    {
        Vector3f p;
        // Copying through memcpy lets the source have any stride and alignment.
        std::memcpy(&p, At(position, v), sizeof(p));
        p = matrix.MultiplyPoint3(p);
        std::memcpy(out, &p, 12);
        out += 12;
        if (normal.data != nullptr)
        {
            Vector3f n;
            std::memcpy(&n, At(normal, v), sizeof(n));
            n = normalMatrix.MultiplyVector3(n);
            std::memcpy(out, &n, 12);
            out += 12;
        }
        for (const auto& [source, bytes] : {std::pair{&color, 4}, std::pair{&uv0, 8}, std::pair{&uv1, 8}})
            if (source->data != nullptr)
            {
                std::memcpy(out, At(*source, v), size_t(bytes));
                out += bytes;
            }
        if (tangent.data != nullptr)
        {
            float t[4];
            std::memcpy(t, At(tangent, v), sizeof(t));
            // Only x, y and z turn with the matrix; the fourth component is copied through
            // unchanged below.
            const Vector3f xyz = normalMatrix.MultiplyVector3(Vector3f(t[0], t[1], t[2]));
            std::memcpy(out, &xyz, 12);
            std::memcpy(out + 12, &t[3], 4);
            out += 16;
        }
    }
}
} // namespace

void TransformVertices(const StridedSource& position, const StridedSource& normal, const StridedSource& color,
                       const StridedSource& uv0, const StridedSource& uv1, const StridedSource& tangent,
                       void* destination, const Matrix4x4f& matrix, uint32_t count, bool multiStream)
{
    if (position.data == nullptr)
        return;
    const bool hasNormal = normal.data != nullptr;
    const bool hasTangent = tangent.data != nullptr;
    // Colour with uv1 adds up to 12 extra bytes, the same as colour with uv0, so the kernel index
    // could not tell the two apart.
    const bool colorAndUV1Only = color.data != nullptr && uv1.data != nullptr && uv0.data == nullptr;
    if (multiStream || (hasTangent && !hasNormal) || colorAndUV1Only)
    {
        TransformVerticesGeneric(position, normal, color, uv0, uv1, tangent, static_cast<uint8_t*>(destination), matrix,
                                 count);
        return;
    }
    // The extra bytes (colour and texture coordinates) lie back to back in the one stream.
    const void* extra = color.data != nullptr ? color.data : (uv0.data != nullptr ? uv0.data : uv1.data);
    const int extraBytes = (color.data != nullptr ? 4 : 0) + (uv0.data != nullptr ? 8 : 0) + (uv1.data != nullptr ? 8 : 0);
    const TransformVerticesKernel kernel =
        kTransformVerticesKernels[TransformVerticesKernelIndex(hasNormal, hasTangent, extraBytes)];
    const uint8_t* begin = static_cast<const uint8_t*>(position.data);
    // The normal's pointer is not passed on: the kernel learns only through its index that there
    // is one.
    kernel(begin, begin + size_t(count) * position.stride, extra, matrix, destination, int(position.stride),
           tangent.data);
}

// The source length is in bytes, not vertices. A tangent is used only together with a normal;
// asked for alone, it selects the plain kernel.
void TransformSpriteVertices(void* destination, const Matrix4x4f& matrix, uint32_t sourceBytes, const void* source,
                             uint32_t color, bool withNormal, bool withTangent)
{
    const void* end = static_cast<const uint8_t*>(source) + sourceBytes;
    if (withNormal && withTangent)
        TransformSpriteVerticesNormalTangent(source, end, matrix, destination, color);
    else if (withNormal)
        TransformSpriteVerticesNormal(source, end, matrix, destination, color);
    else
        TransformSpriteVertices(source, end, matrix, destination, color);
}
