#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Platform/Occlusion/OcclusionTome.h"

namespace
{
using Occlusion::TomeContents;
using Occlusion::TomeObject;
using Occlusion::TomeOccluder;

struct KitBox
{
    float min[3];
    float max[3];
};

TomeObject KitObject(int user, int layer, const KitBox& box)
{
    TomeObject object;
    object.userIndex = user;
    object.layer = layer;
    std::memcpy(object.min, box.min, sizeof box.min);
    std::memcpy(object.max, box.max, sizeof box.max);
    return object;
}

TomeOccluder KitOccluder(int object, const KitBox& box)
{
    TomeOccluder occluder;
    occluder.object = object;
    std::memcpy(occluder.min, box.min, sizeof box.min);
    std::memcpy(occluder.max, box.max, sizeof box.max);
    return occluder;
}

// A solid object that is its own occluder.
void AddSolid(TomeContents& tome, const KitBox& box, int layer = 0)
{
    tome.objects.push_back(KitObject(int(tome.objects.size()), layer, box));
    tome.occluders.push_back(KitOccluder(int(tome.objects.size()) - 1, box));
}

// Eye at the origin looking down -z: 60 degrees high, 4:3, near 0.5, far 200 (column-major, as the engine's).
std::vector<float> KitLookDownMinusZ()
{
    const float n = 0.5f, f = 200.0f, aspect = 4.0f / 3.0f;
    const float cot = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    std::vector<float> m(16, 0.0f);
    m[0] = cot / aspect;
    m[5] = cot;
    m[10] = (f + n) / (n - f);
    m[11] = -1.0f;
    m[14] = 2.0f * f * n / (n - f);
    return m;
}

// The kit's objects for one tome and one camera, freed at the end.
struct KitScene
{
    explicit KitScene(const TomeContents& contents) : bytes(Occlusion::WriteTomeBytes(contents))
    {
        tome = Occlusion::LoadTome(bytes.data(), bytes.size());
        query = Occlusion::CreateQuery(tome);
        storage.assign(contents.objects.size() + 1, -1);
        objects = Occlusion::CreateIndexList(storage.data(), int(contents.objects.size()));
        bufferStorage = ::operator new(Occlusion::kVisibilityBufferSize);
        buffer = Occlusion::CreateVisibilityBuffer(bufferStorage, Occlusion::kVisibilityBufferSize);
        camera = Occlusion::CreateCamera();
        const std::vector<float> m = KitLookDownMinusZ();
        const float eye[3] = {0, 0, 0};
        Occlusion::SetCameraTransform(camera, m.data(), eye);
    }
    ~KitScene()
    {
        Occlusion::DestroyCamera(camera);
        Occlusion::DestroyVisibilityBuffer(buffer);
        ::operator delete(bufferStorage);
        Occlusion::DestroyIndexList(objects);
        Occlusion::DestroyQuery(query);
        Occlusion::FreeTome(tome);
    }
    std::vector<int32_t> Visible()
    {
        EXPECT_EQ(Occlusion::QueryVisibility(query, objects, buffer, camera, 2), 0);
        return std::vector<int32_t>(storage.begin(), storage.begin() + Occlusion::GetIndexListCount(objects));
    }
    bool BoxVisible(const KitBox& box) const { return Occlusion::IsBoxVisible(buffer, box.min, box.max); }

    std::vector<uint8_t> bytes;
    Occlusion::Tome* tome = nullptr;
    Occlusion::Query* query = nullptr;
    std::vector<int32_t> storage;
    Occlusion::IndexList* objects = nullptr;
    void* bufferStorage = nullptr;
    Occlusion::VisibilityBuffer* buffer = nullptr;
    Occlusion::Camera* camera = nullptr;
};

const KitBox kWall = {{-10, -10, -21}, {10, 10, -20}};

// Stored and read back, a tome keeps its objects and occluders, its bytes and its size.
TEST(OcclusionTomeTest, RoundTripsItsContents)
{
    TomeContents contents;
    AddSolid(contents, kWall, 3);
    contents.objects.push_back(KitObject(7, 31, {{1, 2, 3}, {4, 5, 6}}));
    const std::vector<uint8_t> bytes = Occlusion::WriteTomeBytes(contents);
    TomeContents read;
    std::string error;
    ASSERT_TRUE(Occlusion::ReadTomeBytes(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(read.objects.size(), 2u);
    ASSERT_EQ(read.occluders.size(), 1u);
    EXPECT_EQ(read.objects[1].userIndex, 7);
    EXPECT_EQ(read.objects[1].layer, 31);
    EXPECT_EQ(read.objects[1].max[2], 6.0f);
    EXPECT_EQ(read.occluders[0].min[2], -21.0f);

    Occlusion::Tome* tome = Occlusion::LoadTome(bytes.data(), bytes.size());
    EXPECT_EQ(Occlusion::GetTomeStatus(tome), 0);
    EXPECT_STREQ(Occlusion::GetTomeStatusText(tome), "");
    EXPECT_EQ(Occlusion::GetTomeObjectCount(tome), 2);
    EXPECT_EQ(Occlusion::GetTomeObjectUserIndex(tome, 1), 7);
    EXPECT_EQ(Occlusion::GetTomeObjectUserIndex(tome, 2), -1);
    ASSERT_EQ(Occlusion::GetTomeSize(tome), bytes.size());
    std::vector<uint8_t> copied(bytes.size());
    Occlusion::CopyTomeBytes(tome, copied.data());
    EXPECT_EQ(copied, bytes);
    Occlusion::FreeTome(tome);
    EXPECT_EQ(Occlusion::LoadTome(nullptr, 0), nullptr);
}

// Damaged or foreign bytes are refused, each with what is wrong with them, and the refused tome offers nothing.
TEST(OcclusionTomeTest, RefusesDamagedBytesWithTheReason)
{
    TomeContents contents;
    AddSolid(contents, kWall);
    const std::vector<uint8_t> sound = Occlusion::WriteTomeBytes(contents);
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    auto word = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    const std::vector<Case> cases = {
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(10); }, "it is 10 bytes long, shorter than its header"},
        {"foreign", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "it does not begin with the occlusion data's mark"},
        {"newer", [&](std::vector<uint8_t>& b) { word(b, 4, 2); },
         "it was baked in format version 2, and this build reads version 1"},
        {"cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }, "it says it is 84 bytes long but is 83"},
        {"flipped bit", [](std::vector<uint8_t>& b) { b[40] ^= 1; }, "its checksum does not match its bytes"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = sound;
        c.damage(bytes);
        Occlusion::Tome* tome = Occlusion::LoadTome(bytes.data(), bytes.size());
        EXPECT_NE(Occlusion::GetTomeStatus(tome), 0) << c.what;
        EXPECT_STREQ(Occlusion::GetTomeStatusText(tome), c.reason) << c.what;
        EXPECT_EQ(Occlusion::GetTomeSize(tome), 0u) << c.what;
        EXPECT_EQ(Occlusion::GetTomeObjectCount(tome), 0) << c.what;
        EXPECT_EQ(Occlusion::CreateQuery(tome), nullptr) << c.what;
        Occlusion::FreeTome(tome);
    }

    // Sealed with a sound checksum, contents that contradict themselves are refused too.
    struct Contradiction
    {
        const char* what;
        TomeContents contents;
        const char* reason;
    };
    TomeContents outside = contents;
    outside.occluders[0].max[0] = 11;
    TomeContents orphan = contents;
    orphan.occluders[0].object = 1;
    TomeContents inverted = contents;
    inverted.objects[0].min[1] = 20;
    TomeContents badLayer = contents;
    badLayer.objects[0].layer = 32;
    TomeContents notANumber = contents;
    notANumber.objects[0].max[2] = NAN;
    const std::vector<Contradiction> contradictions = {
        {"occluder outside", outside, "occluder 0 names no object or lies outside its object's box"},
        {"orphan occluder", orphan, "occluder 0 names no object or lies outside its object's box"},
        {"inverted box", inverted, "object 0 has a bad index, layer or box"},
        {"layer 32", badLayer, "object 0 has a bad index, layer or box"},
        {"not a number", notANumber, "object 0 has a bad index, layer or box"},
    };
    for (const Contradiction& c : contradictions)
    {
        const std::vector<uint8_t> bytes = Occlusion::WriteTomeBytes(c.contents);
        Occlusion::Tome* tome = Occlusion::LoadTome(bytes.data(), bytes.size());
        EXPECT_STREQ(Occlusion::GetTomeStatusText(tome), c.reason) << c.what;
        Occlusion::FreeTome(tome);
    }
    std::vector<uint8_t> counts = sound;
    word(counts, 16, 1000000);
    TomeContents none;
    std::string error;
    // The checksum covers the counts, so a changed count is caught there first.
    EXPECT_FALSE(Occlusion::ReadTomeBytes(counts.data(), counts.size(), none, error));
    EXPECT_EQ(error, "its checksum does not match its bytes");
}

// A wall hides exactly what lies wholly behind it as seen from the eye: a box peeking past its edge, one before
// it, one reaching through the near plane and the wall itself stay; boxes out of the view are dropped without
// occluders, and an occluder on a layer the camera does not draw hides nothing.
TEST(OcclusionQueryTest, AWallHidesWhatLiesWhollyBehindIt)
{
    TomeContents contents;
    AddSolid(contents, kWall);
    const std::vector<KitBox> boxes = {
        {{-1, -1, -40}, {1, 1, -38}},       // 1: behind the wall's middle
        {{8, -1, -30}, {16, 1, -28}},       // 2: behind, reaching past its right edge
        {{-1, -1, -12}, {1, 1, -10}},       // 3: before it
        {{-1, -1, -1}, {1, 1, 1}},          // 4: around the eye, through the near plane
        {{-1, -1, 5}, {1, 1, 8}},           // 5: behind the eye
        {{-300, -1, -60}, {-290, 1, -58}},  // 6: far to the left of the view
        {{-2, -2, -30}, {2, 2, -25}},       // 7: behind the wall, near it
    };
    for (const KitBox& box : boxes)
        contents.objects.push_back(KitObject(int(contents.objects.size()), 0, box));
    KitScene scene(contents);
    EXPECT_TRUE(scene.BoxVisible(boxes[0])) << "before any query nothing is known";
    EXPECT_EQ(scene.Visible(), (std::vector<int32_t>{0, 2, 3, 4}));
    const std::vector<bool> expected = {false, true, true, true, false, false, false};
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(scene.BoxVisible(boxes[i]), expected[i]) << "box " << i + 1;

    Occlusion::SetCameraLayerMask(scene.camera, ~1u);
    EXPECT_EQ(scene.Visible(), (std::vector<int32_t>{0, 1, 2, 3, 4, 7}));
}

// A light whose sphere lies behind the wall lights nothing the camera sees; one that reaches before it stays.
TEST(OcclusionQueryTest, LightsBehindTheWallAreDropped)
{
    TomeContents contents;
    AddSolid(contents, kWall);
    KitScene scene(contents);
    scene.Visible();
    const std::vector<float> spheres = {0, 0, -40, 3, 0, 0, -24, 5, 300, 0, -40, 3};
    std::vector<int32_t> indices = {0, 1, 2};
    const int kept = Occlusion::QueryLightVisibility(scene.query, scene.buffer, spheres.data(), indices.data(), 3);
    ASSERT_EQ(kept, 1);
    EXPECT_EQ(indices[0], 1);
}

// Without a usable tome, a camera query reports that it could not run, so that culling falls back to the planes.
TEST(OcclusionQueryTest, AQueryWithoutDataFails)
{
    int32_t storage[4];
    Occlusion::IndexList* list = Occlusion::CreateIndexList(storage, 4);
    void* bytes = ::operator new(Occlusion::kVisibilityBufferSize);
    Occlusion::VisibilityBuffer* buffer = Occlusion::CreateVisibilityBuffer(bytes, Occlusion::kVisibilityBufferSize);
    Occlusion::Camera* camera = Occlusion::CreateCamera();
    EXPECT_EQ(Occlusion::QueryVisibility(nullptr, list, buffer, camera, 2), Occlusion::kQueryFailed);
    EXPECT_EQ(Occlusion::CreateVisibilityBuffer(bytes, 100), nullptr);
    Occlusion::DestroyCamera(camera);
    Occlusion::DestroyVisibilityBuffer(buffer);
    ::operator delete(bytes);
    Occlusion::DestroyIndexList(list);
}

bool RayHitsBox(const double from[3], const double to[3], const KitBox& box, double before)
{
    double t0 = 0, t1 = before;
    for (int k = 0; k < 3; ++k)
    {
        const double d = to[k] - from[k];
        if (std::fabs(d) < 1e-12)
        {
            if (from[k] < box.min[k] || from[k] > box.max[k])
                return false;
            continue;
        }
        double a = (box.min[k] - from[k]) / d, b = (box.max[k] - from[k]) / d;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool KitInView(const std::vector<float>& m, const double p[3])
{
    double clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = m[size_t(r)] * p[0] + m[size_t(r + 4)] * p[1] + m[size_t(r + 8)] * p[2] + m[size_t(r + 12)];
    for (int k = 0; k < 3; ++k)
        if (clip[k] < -clip[3] || clip[k] > clip[3])
            return false;
    return clip[3] > 0;
}

// Over random streets of blocks, no point on a box the kit calls hidden can be reached by a ray from the eye
// that no occluder stops (sampled on a grid over each hidden box's faces), and the kit does hide boxes.
TEST(OcclusionQueryTest, NeverHidesAPointThatARayFromTheEyeReaches)
{
    std::mt19937 random(152);
    std::uniform_real_distribution<float> across(-30, 30), along(-120, -5), size(0.5f, 12);
    const std::vector<float> view = KitLookDownMinusZ();
    int hidden = 0;
    for (int street = 0; street < 150; ++street)
    {
        TomeContents contents;
        std::vector<KitBox> occluders;
        for (int i = 0; i < 6; ++i)
        {
            const float x = across(random), y = across(random) * 0.3f, z = along(random);
            const KitBox box = {{x, y, z}, {x + size(random), y + size(random), z + size(random) * 0.3f}};
            AddSolid(contents, box);
            occluders.push_back(box);
        }
        std::vector<KitBox> targets;
        for (int i = 0; i < 40; ++i)
        {
            const float x = across(random), y = across(random) * 0.3f, z = along(random);
            const float s = size(random) * 0.3f;
            targets.push_back({{x, y, z}, {x + s, y + s, z + s}});
        }
        KitScene scene(contents);
        scene.Visible();
        for (const KitBox& target : targets)
        {
            if (scene.BoxVisible(target))
                continue;
            constexpr int kSteps = 8;
            bool anyInView = false;
            for (int face = 0; face < 6; ++face)
                for (int u = 0; u <= kSteps; ++u)
                    for (int v = 0; v <= kSteps; ++v)
                    {
                        const int axis = face / 2, a = (axis + 1) % 3, b = (axis + 2) % 3;
                        double p[3];
                        p[axis] = face % 2 ? target.max[axis] : target.min[axis];
                        p[a] = target.min[a] + (target.max[a] - target.min[a]) * u / kSteps;
                        p[b] = target.min[b] + (target.max[b] - target.min[b]) * v / kSteps;
                        if (!KitInView(view, p))
                            continue;
                        anyInView = true;
                        const double eye[3] = {0, 0, 0};
                        bool stopped = false;
                        for (const KitBox& occluder : occluders)
                            stopped = stopped || RayHitsBox(eye, p, occluder, 1.0 - 1e-9);
                        ASSERT_TRUE(stopped) << "street " << street << ": a hidden box shows at (" << p[0] << ", "
                                             << p[1] << ", " << p[2] << ")";
                    }
            hidden += anyInView ? 1 : 0;
        }
    }
    EXPECT_GT(hidden, 100);
}

// A directional light's caster stays when its shadow, cast along the light, can fall on a receiver the camera
// sees: a static one the camera query kept or a listed box; the others go.
TEST(OcclusionShadowTest, KeepsTheCastersWhoseShadowReachesAReceiver)
{
    TomeContents contents;
    contents.objects.push_back(KitObject(0, 0, {{-10, -1, -30}, {10, 0, -10}}));  // the ground, seen
    contents.objects.push_back(KitObject(1, 0, {{-1, 5, -20}, {1, 7, -18}}));     // above the ground
    contents.objects.push_back(KitObject(2, 0, {{40, 5, -20}, {42, 7, -18}}));    // above nothing
    KitScene scene(contents);
    std::vector<int32_t> seen = {0};
    Occlusion::IndexList* cameraVisible = Occlusion::CreateIndexList(seen.data(), 1);
    Occlusion::SetIndexListCount(cameraVisible, 1);
    // Two dynamic boxes: one over the second receiver box, one far off; the receiver box itself.
    const std::vector<float> boxes = {60, 3, -20, 61, 4, -19, -100, 3, 0, -99, 4, 1, 58, -1, -22, 64, 0, -16};
    const int32_t receivers[] = {2};
    const float towardsLight[3] = {0, 1, 0};
    std::vector<uint8_t> work(Occlusion::kShadowCullerSize + 16);
    void* block = work.data() + (16 - reinterpret_cast<uintptr_t>(work.data()) % 16) % 16;
    Occlusion::ShadowCuller* culler = Occlusion::CreateShadowCuller(
        block, Occlusion::kShadowCullerSize, scene.tome, cameraVisible, towardsLight, boxes.data(), 3, receivers, 1);
    ASSERT_NE(culler, nullptr);
    std::vector<int32_t> statics(3, -1);
    Occlusion::IndexList* staticList = Occlusion::CreateIndexList(statics.data(), 3);
    ASSERT_EQ(Occlusion::QueryStaticCasters(culler, staticList), 2);
    EXPECT_EQ(statics[0], 0);
    EXPECT_EQ(statics[1], 1);
    std::vector<int32_t> dynamics(3, -1);
    ASSERT_EQ(Occlusion::QueryDynamicCasters(culler, dynamics.data(), 3), 2);
    EXPECT_EQ(dynamics[0], 0);
    EXPECT_EQ(dynamics[1], 2);
    Occlusion::DestroyShadowCuller(culler);
    Occlusion::DestroyIndexList(staticList);
    Occlusion::DestroyIndexList(cameraVisible);
}
} // namespace
