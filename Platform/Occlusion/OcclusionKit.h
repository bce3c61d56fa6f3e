#pragma once

#include <cstddef>
#include <cstdint>

// The occlusion culling kit: loads a scene's baked visibility data (a "tome") and answers visibility queries for
// cameras, boxes, lights and directional shadow casters. This build has no baking tool, so the kit accepts no
// tome and every query reports that it could not run; callers then cull by planes alone.
namespace Occlusion
{
struct Tome;
struct Query;
struct Camera;
struct IndexList;
struct VisibilityBuffer;

// Answer of a camera query that could not run.
constexpr int kQueryFailed = 5;

// Null when the bytes do not form a tome.
Tome* LoadTome(const void* data, size_t size);
// 0 when the tome is usable.
int GetTomeStatus(const Tome* tome);
// 0 for none.
size_t GetTomeSize(const Tome* tome);
// Copies the tome's bytes (GetTomeSize of them).
void CopyTomeBytes(const Tome* tome, void* out);
void FreeTome(Tome* tome);

int GetTomeObjectCount(const Tome* tome);
// The entry of the scene's static renderer list that object i stands for.
int GetTomeObjectUserIndex(const Tome* tome, int object);
int GetTomeGateCount(const Tome* tome);
int GetTomeGateUserIndex(const Tome* tome, int gate);
// Room the query needs for its second index output.
int GetTomeClusterCount(const Tome* tome);

// The scene-wide query object bound to a tome; gate states (one byte per gate, 0 closed) may be bound later.
Query* CreateQuery(const Tome* tome);
void DestroyQuery(Query* query);
void SetGateStates(Query* query, uint8_t* states, int count);

// A kit index list writing into caller storage.
IndexList* CreateIndexList(int32_t* storage, int capacity);
void DestroyIndexList(IndexList* list);
int GetIndexListCount(const IndexList* list);
void SetIndexListCount(IndexList* list, int count);

// Bytes of the per-cull visibility buffer.
constexpr size_t kVisibilityBufferSize = 67584;
VisibilityBuffer* CreateVisibilityBuffer(void* storage, size_t size);
void DestroyVisibilityBuffer(VisibilityBuffer* buffer);
bool IsBoxVisible(const VisibilityBuffer* buffer, const float min[3], const float max[3]);

Camera* CreateCamera();
void DestroyCamera(Camera* camera);
void SetCameraClipPlanes(Camera* camera, const float* planes, int count);
void SetCameraTransform(Camera* camera, const float worldToClip[16], const float position[3]);

// Fills the visible static objects into `objects` and the buffer; answers 0 or kQueryFailed.
int QueryVisibility(Query* query, IndexList* objects, VisibilityBuffer* buffer, const Camera* camera, int flags);
// Keeps of `indices` (count of them) the spheres (xyz, radius; four floats each) that can be seen; the new count.
int QueryLightVisibility(const Query* query, const VisibilityBuffer* buffer, const float* spheres, int32_t* indices,
                         int count);
} // namespace Occlusion
