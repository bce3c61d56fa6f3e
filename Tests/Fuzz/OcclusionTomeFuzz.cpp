// libFuzzer target for the occlusion kit's reader: the input is a scene's baked occlusion data, loaded as the
// scene settings load it; a usable tome is then queried the ways culling queries it (a camera looking into its
// objects' boxes, boxes, lights and a directional light's casters), and it must hand its own bytes back.
#include <cstring>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Eye at the origin looking down -z, 60 degrees high, square, near 0.3, far 500.
const float kWorldToClip[16] = {1.732f, 0, 0, 0, 0, 1.732f, 0, 0, 0, 0, -1.0012f, -1, 0, 0, -0.6004f, 0};
} // namespace

// A refused tome is only checked and freed. An accepted one goes through the calls in dependency
// order: the visibility query fills the list and buffer that the box, light and caster queries
// then take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Occlusion::Tome* tome = Occlusion::LoadTome(data, size);
    if (Occlusion::GetTomeStatus(tome) != 0)
    {
        // Refusal has to be consistent: no size, no query. The refused tome is still an object to
        // free.
        FuzzSupport::Check(Occlusion::GetTomeSize(tome) == 0 && Occlusion::CreateQuery(tome) == nullptr);
        Occlusion::FreeTome(tome);
        return 0;
    }
    // Checked before the copy because `copy` has room for exactly `size` bytes.
    FuzzSupport::Check(Occlusion::GetTomeSize(tome) == size);
    std::vector<uint8_t> copy(size);
    Occlusion::CopyTomeBytes(tome, copy.data());
    FuzzSupport::Check(std::memcmp(copy.data(), data, size) == 0);

    const int objects = Occlusion::GetTomeObjectCount(tome);
    // The spare element keeps data() non-null for a tome with no objects; the list is still told
    // the true capacity, so it must not use the spare.
    std::vector<int32_t> visible(size_t(objects) + 1);
    std::vector<int32_t> drawn(size_t(Occlusion::GetTomeClusterCount(tome)) + 1);
    Occlusion::Query* query = Occlusion::CreateQuery(tome);
    Occlusion::IndexList* list = Occlusion::CreateIndexList(visible.data(), objects);
    Occlusion::IndexList* occluders = Occlusion::CreateIndexList(drawn.data(), Occlusion::GetTomeClusterCount(tome));
    Occlusion::SetQueryOccluderOutput(query, occluders);
    std::vector<uint8_t> bufferBytes(Occlusion::kVisibilityBufferSize + 16);
    Occlusion::VisibilityBuffer* buffer =
        Occlusion::CreateVisibilityBuffer(bufferBytes.data(), Occlusion::kVisibilityBufferSize);
    Occlusion::Camera* camera = Occlusion::CreateCamera();
    const float eye[3] = {0, 0, 0};
    Occlusion::SetCameraTransform(camera, kWorldToClip, eye);
    // The plane evaluates to 100 - z, so it is positive all along the view, for example 200 at z =
    // -100.
    const float extra[4] = {0, 0, -1, 100};
    Occlusion::SetCameraClipPlanes(camera, extra, 1);
    FuzzSupport::Check(Occlusion::QueryVisibility(query, list, buffer, camera, 2) == 0);
    const int count = Occlusion::GetIndexListCount(list);
    FuzzSupport::Check(count >= 0 && count <= objects);
    for (int i = 0; i < count; ++i)
        FuzzSupport::Check(visible[size_t(i)] >= 0 && visible[size_t(i)] < objects);

    // Two boxes of six floats, minimum corner then maximum: a 2-unit cube 18 to 20 ahead, and a
    // 100-wide one from 1 to 400 ahead. Either visibility answer is acceptable, so the results are
    // dropped.
    const float boxes[12] = {-1, -1, -20, 1, 1, -18, -50, -50, -400, 50, 50, -1};
    Occlusion::IsBoxVisible(buffer, boxes, boxes + 3);
    Occlusion::IsBoxVisible(buffer, boxes + 6, boxes + 9);
    const float spheres[8] = {0, 0, -30, 2, 5, 5, -200, 50};
    int32_t lights[2] = {0, 1};
    FuzzSupport::Check(Occlusion::QueryLightVisibility(query, buffer, spheres, lights, 2) <= 2);

    std::vector<uint8_t> work(Occlusion::kShadowCullerSize + 16);
    // Rounds up to a 16-byte boundary: an address with remainder 9 moves by 7, and the outer % 16
    // turns 16 into 0 for one already aligned. At most 15 of the 16 extra bytes are used, so the
    // full culler size still fits.
    void* block = work.data() + (16 - reinterpret_cast<uintptr_t>(work.data()) % 16) % 16;
    const float towardsLight[3] = {0.3f, 0.9f, 0.1f};
    const int32_t receivers[1] = {1};
    // Takes the list filled by QueryVisibility, so it must come after that call, and reuses the
    // two boxes from above.
    Occlusion::ShadowCuller* culler = Occlusion::CreateShadowCuller(
        block, Occlusion::kShadowCullerSize, tome, list, towardsLight, boxes, 2, receivers, 1);
    std::vector<int32_t> casters(size_t(objects) + 1);
    Occlusion::IndexList* staticCasters = Occlusion::CreateIndexList(casters.data(), objects);
    FuzzSupport::Check(Occlusion::QueryStaticCasters(culler, staticCasters) <= objects);
    int32_t dynamicCasters[2];
    FuzzSupport::Check(Occlusion::QueryDynamicCasters(culler, dynamicCasters, 2) <= 2);
    Occlusion::DestroyShadowCuller(culler);
    Occlusion::DestroyIndexList(staticCasters);

    Occlusion::DestroyCamera(camera);
    Occlusion::DestroyVisibilityBuffer(buffer);
    Occlusion::DestroyIndexList(occluders);
    Occlusion::DestroyIndexList(list);
    Occlusion::DestroyQuery(query);
    // Freed last, after the culler and the query that were created from it.
    Occlusion::FreeTome(tome);
    return 0;
}
