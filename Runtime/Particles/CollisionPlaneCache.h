#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/Math/Vector3.h"

// Planes a world collision query returned, by voxel cell (four times taller in y) and the dominant axis and sign
// of the direction of travel, so that later particles there spare a raycast. One per collision module, used
// from one thread at a time. It holds at most kMaxEntries planes and starts empty again when full, so a long run
// over new ground cannot grow it without end.
class CollisionPlaneCache
{
public:
    static constexpr size_t kMaxEntries = 16384;

    struct Entry
    {
        float plane[4];
        int32_t a;
        int32_t b;
    };

    CollisionPlaneCache();
    ~CollisionPlaneCache();
    CollisionPlaneCache(const CollisionPlaneCache&) = delete;
    CollisionPlaneCache& operator=(const CollisionPlaneCache&) = delete;

    // False only for the one key the table reserves as empty.
    bool Insert(const Vector3f& position, const Vector3f& direction, const float plane[4], int32_t a, int32_t b,
                float voxelSize);
    // Leaves the outputs untouched when nothing is stored under the key.
    bool Find(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& a, int32_t& b,
              float voxelSize) const;
    void Clear();
    size_t GetSize() const;

    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float voxelSize);
    static int DirectionFace(const Vector3f& direction);

private:
    struct Table;
    std::unique_ptr<Table> m_Table;
};
