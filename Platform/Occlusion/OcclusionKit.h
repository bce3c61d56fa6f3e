#pragma once

#include <cstddef>
#include <cstdint>

// The occlusion culling kit: loads a scene's baked visibility data (a "tome", OcclusionTome.h) and answers
// visibility queries for cameras, boxes, lights and directional shadow casters.
//
// A tome lists the scene's static objects (their boxes and layers) and occluders: boxes that lie wholly inside
// the solid of an opaque static object. A camera query draws the occluders the camera sees into a small depth
// buffer, counting a pixel only where an occluder covers all of it and at the occluder's farthest depth there,
// then keeps every box that is in the view and not wholly behind that depth. So a query may keep what is hidden,
// never hide what is visible, as long as the static objects stay where and as they were baked.
namespace Occlusion
{
struct Tome;
struct Query;
struct Camera;
struct IndexList;
struct VisibilityBuffer;
struct ShadowCuller;

// Answer of a camera query that could not run.
constexpr int kQueryFailed = 5;

// A tome, or null for no bytes; a tome whose status is not 0 holds no data, only the reason.
Tome* LoadTome(const void* data, size_t size);
// 0 when the tome is usable.
int GetTomeStatus(const Tome* tome);
// Why the tome is not usable ("" for a usable one or none).
const char* GetTomeStatusText(const Tome* tome);
// 0 for none or an unusable tome.
size_t GetTomeSize(const Tome* tome);
// Copies the tome's bytes (GetTomeSize of them).
void CopyTomeBytes(const Tome* tome, void* out);
void FreeTome(Tome* tome);

int GetTomeObjectCount(const Tome* tome);
// The entry of the scene's static renderer list that object i stands for.
int GetTomeObjectUserIndex(const Tome* tome, int object);
// Portals are not baked (the engine has no portal component), so a tome has no gates.
int GetTomeGateCount(const Tome* tome);
int GetTomeGateUserIndex(const Tome* tome, int gate);
// Room the query needs for its second index output: one entry per occluder, those it drew.
int GetTomeClusterCount(const Tome* tome);

// The scene-wide query object bound to a tome; gate states (one byte per gate, 0 closed) may be bound later.
Query* CreateQuery(const Tome* tome);
void DestroyQuery(Query* query);
void SetGateStates(Query* query, uint8_t* states, int count);
// Where the next queries write the occluders they drew (may be null).
void SetQueryOccluderOutput(Query* query, IndexList* occluders);

// A kit index list writing into caller storage.
IndexList* CreateIndexList(int32_t* storage, int capacity);
void DestroyIndexList(IndexList* list);
int GetIndexListCount(const IndexList* list);
void SetIndexListCount(IndexList* list, int count);

// Bytes of the per-cull visibility buffer: a 128 x 128 depth buffer and the camera it was drawn for.
constexpr size_t kVisibilityBufferSize = 67584;
VisibilityBuffer* CreateVisibilityBuffer(void* storage, size_t size);
void DestroyVisibilityBuffer(VisibilityBuffer* buffer);
// Whether the box (world minimum and maximum) may be seen by the buffer's camera; true before any query.
bool IsBoxVisible(const VisibilityBuffer* buffer, const float min[3], const float max[3]);

Camera* CreateCamera();
void DestroyCamera(Camera* camera);
// Further planes (normal xyz, distance; a point is inside where dot(normal, point) + distance >= 0).
void SetCameraClipPlanes(Camera* camera, const float* planes, int count);
// The column-major world-to-clip matrix and the world position of the eye.
void SetCameraTransform(Camera* camera, const float worldToClip[16], const float position[3]);
// The layers the camera draws: occluders on other layers hide nothing from it (all layers by default).
void SetCameraLayerMask(Camera* camera, uint32_t mask);

// Fills the visible static objects into `objects` and draws the buffer; answers 0 or kQueryFailed.
int QueryVisibility(Query* query, IndexList* objects, VisibilityBuffer* buffer, const Camera* camera, int flags);
// Keeps of `indices` (count of them) the spheres (xyz, radius; four floats each) that can be seen; the new count.
int QueryLightVisibility(const Query* query, const VisibilityBuffer* buffer, const float* spheres, int32_t* indices,
                         int count);

// Bytes a shadow culler needs of the work block given to it (16-byte aligned).
constexpr size_t kShadowCullerSize = 40960;
// A culler of a directional light's casters: a caster stays when the light's rays through it reach a receiver,
// the static objects the camera query kept (`cameraVisible`) or the boxes (min xyz, max xyz; six floats each)
// numbered in `receivers`. Null when the block is too small or the tome unusable.
ShadowCuller* CreateShadowCuller(void* storage, size_t size, const Tome* tome, const IndexList* cameraVisible,
                                 const float towardsLight[3], const float* boxes, int boxCount,
                                 const int32_t* receivers, int receiverCount);
// The static casters (object indices) into `out`; their count.
int QueryStaticCasters(ShadowCuller* culler, IndexList* out);
// The casters among the boxes (their numbers) into `out`, at most `capacity`; their count.
int QueryDynamicCasters(ShadowCuller* culler, int32_t* out, int capacity);
void DestroyShadowCuller(ShadowCuller* culler);
} // namespace Occlusion
