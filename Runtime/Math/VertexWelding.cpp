/*
 * Drops repeated vertex positions in place with a chained hash table and redirects the indices to
 * the survivors. Buckets and chains hold indices into the compacted front of the vertex array.
 */
#include "Runtime/Math/VertexWelding.h"

#include <cstring>

namespace
{
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

bool WeldVertices(std::vector<Vector3f>& vertices, std::vector<uint16_t>& remap, std::vector<uint16_t>& indices)
{
    const size_t count = vertices.size();
    size_t bucketCount = 1;
    // A power of two lets the hash be reduced with a mask.
    while (bucketCount < count)
        bucketCount <<= 1;
    std::vector<int> buckets(bucketCount, -1);
    std::vector<int> chain(count, -1);
    remap.assign(count, 0);

    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f v = vertices[i];
        uint32_t h = (FloatBits(v.x) + 11u * FloatBits(v.y) - 17u * FloatBits(v.z)) & 0x7fffffffu;
        h = (h ^ (h >> 12) ^ (h >> 22)) & uint32_t(bucketCount - 1);
        int found = -1;
        for (int j = buckets[h]; j != -1; j = chain[size_t(j)])
            if (vertices[size_t(j)].x == v.x && vertices[size_t(j)].y == v.y && vertices[size_t(j)].z == v.z)
            {
                found = j;
                break;
            }
        if (found != -1)
        {
            remap[i] = uint16_t(found);
            continue;
        }
        // kept never exceeds i, so this write cannot overwrite an unread vertex. Positions A, B,
        // A, C give remap 0, 1, 0, 2, with C moving to slot 2. New indices have to fit 16 bits.
        remap[i] = uint16_t(kept);
        vertices[kept] = v;
        chain[kept] = buckets[h];
        buckets[h] = int(kept);
        ++kept;
    }
    if (kept == count)
        return false;
    vertices.resize(kept);
    for (uint16_t& index : indices)
        if (index < count)
            index = remap[index];
    return true;
}
