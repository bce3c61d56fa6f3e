#include "Platform/Occlusion/OcclusionKit.h"

// No tome is ever accepted, so no query object, camera or buffer carries state: every object is an empty token
// and every query answers that it could not run.
namespace Occlusion
{
struct Query
{
};
struct Camera
{
};
struct IndexList
{
    int32_t* storage;
    int capacity;
    int count;
};
struct VisibilityBuffer
{
};

Tome* LoadTome(const void*, size_t)
{
    return nullptr;
}

int GetTomeStatus(const Tome* tome)
{
    return tome == nullptr ? 1 : 0;
}

size_t GetTomeSize(const Tome*)
{
    return 0;
}

void CopyTomeBytes(const Tome*, void*) {}

void FreeTome(Tome*) {}

int GetTomeObjectCount(const Tome*)
{
    return 0;
}

int GetTomeObjectUserIndex(const Tome*, int)
{
    return -1;
}

int GetTomeGateCount(const Tome*)
{
    return 0;
}

int GetTomeGateUserIndex(const Tome*, int)
{
    return -1;
}

int GetTomeClusterCount(const Tome*)
{
    return 0;
}

Query* CreateQuery(const Tome* tome)
{
    return tome != nullptr ? new Query() : nullptr;
}

void DestroyQuery(Query* query)
{
    delete query;
}

void SetGateStates(Query*, uint8_t*, int) {}

IndexList* CreateIndexList(int32_t* storage, int capacity)
{
    return new IndexList{storage, capacity, 0};
}

void DestroyIndexList(IndexList* list)
{
    delete list;
}

int GetIndexListCount(const IndexList* list)
{
    return list != nullptr ? list->count : 0;
}

void SetIndexListCount(IndexList* list, int count)
{
    if (list != nullptr)
        list->count = count < 0 ? 0 : (count > list->capacity ? list->capacity : count);
}

VisibilityBuffer* CreateVisibilityBuffer(void*, size_t)
{
    return new VisibilityBuffer();
}

void DestroyVisibilityBuffer(VisibilityBuffer* buffer)
{
    delete buffer;
}

// Without data nothing can be proven hidden.
bool IsBoxVisible(const VisibilityBuffer*, const float*, const float*)
{
    return true;
}

Camera* CreateCamera()
{
    return new Camera();
}

void DestroyCamera(Camera* camera)
{
    delete camera;
}

void SetCameraClipPlanes(Camera*, const float*, int) {}

void SetCameraTransform(Camera*, const float*, const float*) {}

int QueryVisibility(Query*, IndexList* objects, VisibilityBuffer*, const Camera*, int)
{
    SetIndexListCount(objects, 0);
    return kQueryFailed;
}

int QueryLightVisibility(const Query*, const VisibilityBuffer*, const float*, int32_t*, int count)
{
    return count;
}
} // namespace Occlusion
