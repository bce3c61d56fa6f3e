/*
 * Stores collision planes in a hash table under a 64-bit key made from a voxel cell and one of six
 * travel directions. Insert and Find build the key in the same way, so they meet only when given
 * the same voxel size. Keys alone are compared, not the cells behind them, and a later plane for a
 * key replaces the earlier one.
 */
#include "Runtime/Particles/CollisionPlaneCache.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <sparsehash/dense_hash_map>

#include "Runtime/Core/LoadedObjectMap.h"
#include "Runtime/Utilities/MurmurHash.h"

namespace
{
constexpr uint64_t kSeed = (uint64_t(0xDEADBEEFu) << 32) | 0x186726FEu;

// Converting a float outside the int32 range is undefined, so the ends are clamped. NaN fails the
// first comparison and becomes cell 0.
int32_t SaturatedCell(float value)
{
    const float cell = std::floor(value);
    if (!(cell > -2147483648.0f))
        return cell != cell ? 0 : INT32_MIN;
    if (cell >= 2147483647.0f)
        return INT32_MAX;
    return int32_t(cell);
}

uint64_t HashCell(int32_t x, int32_t y, int32_t z)
{
    uint8_t bytes[12];
    const int32_t cell[3] = {x, y, z};
    // Writes the bytes lowest first by shifting, so the hashed input does not depend on the
    // machine's byte order.
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 4; ++b)
            bytes[4 * k + b] = uint8_t(uint32_t(cell[k]) >> (8 * b));
    return MurmurHash64A(bytes, sizeof bytes, kSeed);
}
} // namespace

struct CollisionPlaneCache::Table
{
    // Nested, not in the unnamed namespace: the table has external linkage, which a field of a file-local type
    // would take from it (the compiler says so once the file is batched into another unit).
    struct KeyHash
    {
        // The travel direction changes only the low bits of the key, so the six faces of a cell
        // share this hash and are told apart by key equality.
        size_t operator()(uint64_t key) const { return size_t(key >> 32); }
    };
    google::dense_hash_map<uint64_t, Entry, KeyHash, std::equal_to<uint64_t>,
                           LabeledHashAllocator<std::pair<const uint64_t, Entry>, kMemSTL>>
        map;
    uint64_t emptyKey = 0;
};

CollisionPlaneCache::CollisionPlaneCache() : m_Table(std::make_unique<Table>())
{
    m_Table->emptyKey = HashCell(INT32_MAX, INT32_MAX, INT32_MAX);
    // A dense_hash_map needs its empty key before the first insert, and that key can never be
    // stored.
    m_Table->map.set_empty_key(m_Table->emptyKey);
    // Nothing is erased, so no deleted key is set (it would collide with the key of cell (0, 0, 0)).
}

CollisionPlaneCache::~CollisionPlaneCache() = default;

int CollisionPlaneCache::DirectionFace(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    // Ties go to x, then to y, and a zero vector gives 1.
    if (ax >= ay && ax >= az)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t CollisionPlaneCache::ComputeKey(const Vector3f& p, const Vector3f& d, float s)
{
    // With s 0.5, the point (1.2, 3, -0.3) falls in cell (2, 1, -1), as y is divided by 2.
    const uint64_t hash =
        HashCell(SaturatedCell(p.x / s), SaturatedCell(p.y / (4.0f * s)), SaturatedCell(p.z / s));
    return hash ^ uint64_t(uint32_t(DirectionFace(d)));
}

bool CollisionPlaneCache::Insert(const Vector3f& position, const Vector3f& direction, const float plane[4],
                                 int32_t a, int32_t b, float voxelSize)
{
    const uint64_t key = ComputeKey(position, direction, voxelSize);
    if (key == m_Table->emptyKey)
        return false;
    auto& map = m_Table->map;
    // A full table is emptied only for a new key; replacing a known one needs no room.
    if (map.size() >= kMaxEntries && map.find(key) == map.end())
        Clear();
    Entry& entry = map[key];
    std::memcpy(entry.plane, plane, sizeof entry.plane);
    entry.a = a;
    entry.b = b;
    return true;
}

bool CollisionPlaneCache::Find(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& a,
                               int32_t& b, float voxelSize) const
{
    const uint64_t key = ComputeKey(position, direction, voxelSize);
    if (key == m_Table->emptyKey)
        return false;
    const auto found = m_Table->map.find(key);
    if (found == m_Table->map.end())
        return false;
    std::memcpy(plane, found->second.plane, sizeof found->second.plane);
    a = found->second.a;
    b = found->second.b;
    return true;
}

void CollisionPlaneCache::Clear()
{
    m_Table->map.clear();
}

size_t CollisionPlaneCache::GetSize() const
{
    return m_Table->map.size();
}
