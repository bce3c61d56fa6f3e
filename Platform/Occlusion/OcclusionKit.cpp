/*
 * Culls boxes on the CPU. QueryVisibility copies the camera into a visibility buffer, draws the
 * tome's occluder boxes into its small depth grid and lists the object boxes not hidden behind
 * them; box and light tests then reuse that drawn buffer. The shadow culler works apart from the
 * grid: it sweeps boxes along the light and keeps those that can reach a receiver. Rounding and
 * doubtful cases lean towards "visible", since a wrongly hidden box would leave a hole in the
 * picture. Queries and cullers only point at their tome, so it must outlive them.
 */
#include "Platform/Occlusion/OcclusionKit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionTome.h"

namespace Occlusion
{
constexpr int kBufferSize = 128;
// Room for the six view planes and four more from the camera.
constexpr int kMaxPlanes = 10;
constexpr int kMaxExtraPlanes = kMaxPlanes - 6;
// Closer to the eye than this (in clip w) nothing is projected; such boxes count as seen.
constexpr double kMinClipW = 1e-6;
// Depth by which a box must lie behind the drawn occluders to count as hidden.
constexpr float kDepthMargin = 1e-6f;
// Pixel corners this close to an occluder's edge do not count as inside it.
constexpr double kEdgeMargin = 1e-4;

// A point p is on the kept side when n·p + d >= 0.
struct Plane4
{
    double n[3];
    double d;
};

// The first six planes come from the matrix; the camera's extra planes follow from index 6, and
// planeCount covers both.
struct ViewSetup
{
    double worldToClip[16];
    Plane4 planes[kMaxPlanes];
    int planeCount;
};

namespace
{
// Column-major, as the engine's matrices are.
void Project(const double m[16], const double p[3], double out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[r + 4] * p[1] + m[r + 8] * p[2] + m[r + 12];
}

// A point is in view when -w <= x <= w, and likewise for y and z. Each half is a plane: the
// matrix's fourth row plus or minus the row of that axis, so w + x >= 0 gives the first.
void ExtractPlanes(const double m[16], Plane4 planes[6])
{
    auto row = [m](int r, double out[4]) {
        for (int c = 0; c < 4; ++c)
            out[c] = m[r + 4 * c];
    };
    double r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);
    const double signs[6][2] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {2, 1}, {2, -1}};
    const double* rows[3] = {r0, r1, r2};
    for (int i = 0; i < 6; ++i)
    {
        const double* r = rows[int(signs[i][0])];
        const double s = signs[i][1];
        double v[4];
        for (int c = 0; c < 4; ++c)
            v[c] = r3[c] + s * r[c];
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A row sum without a direction becomes an all-zero plane, whose distance is 0 for every
        // box, so it rejects nothing.
        const double scale = length > 0 ? 1.0 / length : 0.0;
        planes[i] = Plane4{{v[0] * scale, v[1] * scale, v[2] * scale}, v[3] * scale};
    }
}

// False when the box lies wholly behind one of the planes.
bool BoxInPlanes(const Plane4* planes, int count, const float min[3], const float max[3])
{
    for (int i = 0; i < count; ++i)
    {
        const Plane4& p = planes[i];
        double far = p.d;
        // Takes the corner farthest along the normal; if even that one is behind, the whole box
        // is. With n = (1, 0, 0), d = -2 and a box from x = 0 to 1, far is -1 and the box is out.
        for (int k = 0; k < 3; ++k)
            far += p.n[k] * (p.n[k] >= 0 ? double(max[k]) : double(min[k]));
        if (far < 0)
            return false;
    }
    return true;
}

void BoxCorner(const float min[3], const float max[3], int corner, double out[3])
{
    // Each bit of the corner number picks max over min on one axis: corner 5 (binary 101) is max
    // x, min y, max z.
    for (int k = 0; k < 3; ++k)
        out[k] = (corner >> k) & 1 ? double(max[k]) : double(min[k]);
}

struct ScreenPoint
{
    double x, y, z;
};

// A clip-space point on the 128 x 128 grid with its depth; false when it is not in front of the near plane.
bool ToScreen(const double clip[4], ScreenPoint& out)
{
    if (clip[3] <= kMinClipW || clip[2] < -clip[3])
        return false;
    // Maps -1..1 to 0..128: x / w = 0.5 lands on 96. Points outside the view are not clamped, so a
    // face partly off the grid keeps its true shape.
    out.x = (clip[0] / clip[3] * 0.5 + 0.5) * kBufferSize;
    out.y = (clip[1] / clip[3] * 0.5 + 0.5) * kBufferSize;
    out.z = clip[2] / clip[3];
    return true;
}
} // namespace

// Status 0 means the contents were read; on 1 the text holds the reader's message and bytes stays
// empty.
struct Tome
{
    int status = 0;
    std::string statusText;
    std::vector<uint8_t> bytes;
    TomeContents contents;
};

// Owns neither pointer: DestroyQuery frees only the query, and an output list must stay alive
// while it is set here.
struct Query
{
    const Tome* tome = nullptr;
    IndexList* occluderOutput = nullptr;
};

struct Camera
{
    double worldToClip[16] = {};
    double position[3] = {};
    Plane4 extraPlanes[kMaxExtraPlanes] = {};
    int extraPlaneCount = 0;
    uint32_t layerMask = ~0u;
};

// The storage belongs to the caller. CreateIndexList and SetIndexListCount keep 0 <= count <=
// capacity, and code that appends has to check the capacity itself.
struct IndexList
{
    int32_t* storage;
    int capacity;
    int count;
};

// Lives in storage the caller provides. Until drawn is set, view and depth describe no camera, and
// the public tests then report everything as visible. Depth is stored row by row, smaller being
// nearer.
struct VisibilityBuffer
{
    bool drawn = false;
    ViewSetup view = {};
    float depth[kBufferSize * kBufferSize];

    // Only pixels an occluder covers whole take its depth, the farthest it has there: the buffer never claims
    // more than the occluder hides.
    void DrawFace(const ScreenPoint q[4])
    {
        // The shoelace sum gives twice the signed area: the square (0,0), (1,0), (1,1), (0,1)
        // yields 2, and the reverse order yields -2. A face seen edge-on has almost none and
        // covers no pixel.
        double area = 0;
        for (int i = 0; i < 4; ++i)
        {
            const ScreenPoint& a = q[i];
            const ScreenPoint& b = q[(i + 1) % 4];
            area += a.x * b.y - b.x * a.y;
        }
        if (std::fabs(area) < 1e-9)
            return;
        // Faces of either winding are drawn; the sign only turns the edge lines so that their
        // positive side is the inside.
        const double orientation = area > 0 ? 1.0 : -1.0;
        // The depth over the face is planar on the screen; two of its triangles give the plane, and the larger
        // of their two answers covers the rounding between them.
        double planes[2][3];
        for (int t = 0; t < 2; ++t)
        {
            const ScreenPoint& p0 = q[0];
            const ScreenPoint& p1 = q[1 + t];
            const ScreenPoint& p2 = q[2 + t];
            const double ux = p1.x - p0.x, uy = p1.y - p0.y, uz = p1.z - p0.z;
            const double vx = p2.x - p0.x, vy = p2.y - p0.y, vz = p2.z - p0.z;
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            // The triangle is degenerate on screen and dividing by nz would blow up. Skipping the
            // face is harmless to correctness, as it only hides less.
            if (std::fabs(nz) < 1e-12)
                return;
            // Rewrites the plane as z = A * x + B * y + C, so a depth can be read at any pixel
            // corner.
            planes[t][0] = -nx / nz;
            planes[t][1] = -ny / nz;
            planes[t][2] = p0.z - planes[t][0] * p0.x - planes[t][1] * p0.y;
        }
        double minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
        for (int i = 1; i < 4; ++i)
        {
            minX = std::min(minX, q[i].x);
            maxX = std::max(maxX, q[i].x);
            minY = std::min(minY, q[i].y);
            maxY = std::max(maxY, q[i].y);
        }
        // Clamping to the grid leaves an empty range for a face wholly off one side: the start
        // then exceeds the end and the loops do not run.
        const int x0 = std::max(0, int(std::floor(minX)));
        const int x1 = std::min(kBufferSize - 1, int(std::ceil(maxX)));
        const int y0 = std::max(0, int(std::floor(minY)));
        const int y1 = std::min(kBufferSize - 1, int(std::ceil(maxY)));
        // Each edge as a line whose value is the distance inside it.
        double edges[4][3];
        for (int i = 0; i < 4; ++i)
        {
            const ScreenPoint& a = q[i];
            const ScreenPoint& b = q[(i + 1) % 4];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (length < 1e-12)
                return;
            // Dividing by the length makes the values distances in pixels, which is what
            // kEdgeMargin is measured in.
            const double scale = orientation / length;
            edges[i][0] = -(b.y - a.y) * scale;
            edges[i][1] = (b.x - a.x) * scale;
            edges[i][2] = -(edges[i][0] * a.x + edges[i][1] * a.y);
        }
        auto inside = [&edges](double x, double y) {
            for (const double* e : edges)
                if (e[0] * x + e[1] * y + e[2] < kEdgeMargin)
                    return false;
            return true;
        };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                double deepest = -DBL_MAX;
                bool covered = true;
                // Visits the pixel's corners; c = 3 is (x + 1, y + 1). The face is convex, so
                // holding all four corners means holding the whole pixel, and a planar depth is
                // greatest at one of them.
                for (int c = 0; c < 4 && covered; ++c)
                {
                    const double cx = x + (c & 1), cy = y + (c >> 1);
                    covered = inside(cx, cy);
                    for (const double* p : planes)
                        deepest = std::max(deepest, p[0] * cx + p[1] * cy + p[2]);
                }
                if (!covered)
                    continue;
                float& stored = depth[size_t(y) * kBufferSize + size_t(x)];
                // Among overlapping faces the nearest wins. The step up with nextafter makes up
                // for the narrowing to float, which could otherwise store a depth nearer than the
                // computed one.
                stored = std::min(stored, std::nextafter(float(deepest), FLT_MAX));
            }
    }

    // All six faces are drawn without sorting out the ones turned away; those lie deeper, and the
    // minimum kept in DrawFace lets the nearer face stand.
    void DrawBox(const float min[3], const float max[3])
    {
        // Corner bits: x = 1, y = 2, z = 4; each face in order around it.
        static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        ScreenPoint corners[8];
        bool projected[8];
        for (int c = 0; c < 8; ++c)
        {
            double world[3], clip[4];
            BoxCorner(min, max, c, world);
            Project(view.worldToClip, world, clip);
            projected[c] = ToScreen(clip, corners[c]);
        }
        for (const auto& face : kFaces)
        {
            // A face that reaches before the near plane is not drawn whole by the camera; it is left out.
            if (!projected[face[0]] || !projected[face[1]] || !projected[face[2]] || !projected[face[3]])
                continue;
            const ScreenPoint quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
            DrawFace(quad);
        }
    }

    // Reduces the box to its screen rectangle and its nearest depth. It is hidden only if every
    // pixel of that rectangle holds an occluder nearer than this, so a single open pixel makes it
    // seen.
    bool BoxHidden(const float min[3], const float max[3]) const
    {
        double minX = DBL_MAX, maxX = -DBL_MAX, minY = DBL_MAX, maxY = -DBL_MAX, nearest = DBL_MAX;
        for (int c = 0; c < 8; ++c)
        {
            double world[3], clip[4];
            BoxCorner(min, max, c, world);
            Project(view.worldToClip, world, clip);
            ScreenPoint p;
            // With a corner before the near plane the rectangle would be wrong, so the box counts
            // as seen.
            if (!ToScreen(clip, p))
                return false;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            nearest = std::min(nearest, p.z);
        }
        // One pixel more on each side covers the rounding of the corners' positions.
        const int x0 = std::max(0, int(std::floor(minX)) - 1);
        const int x1 = std::min(kBufferSize - 1, int(std::floor(maxX)) + 1);
        const int y0 = std::max(0, int(std::floor(minY)) - 1);
        const int y1 = std::min(kBufferSize - 1, int(std::floor(maxY)) + 1);
        // The rectangle misses the grid: with minX = 130, x0 is 129 while x1 stops at 127.
        if (x0 > x1 || y0 > y1)
            return true;
        // Rounds the depth towards the eye and adds the margin, so a box that coincides with an
        // occluder is not hidden by that occluder. Pixels still at the FLT_MAX clear value can
        // never pass the test below.
        const float limit = std::nextafter(float(nearest), -FLT_MAX) - kDepthMargin;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!(depth[size_t(y) * kBufferSize + size_t(x)] < limit))
                    return false;
        return true;
    }

    bool BoxVisible(const float min[3], const float max[3]) const
    {
        // The cheap plane test runs first, and it is also the only place where the camera's extra
        // planes cut off objects.
        return BoxInPlanes(view.planes, view.planeCount, min, max) && !BoxHidden(min, max);
    }
};
static_assert(sizeof(VisibilityBuffer) <= kVisibilityBufferSize, "the visibility buffer outgrew its storage");

// Receivers are pairs of pointers to a box's min and max, into the tome's objects or the caller's
// boxes. Both must stay alive and unmoved while the culler is used.
struct ShadowCuller
{
    const Tome* tome;
    double direction[3];
    std::vector<std::pair<const float*, const float*>> receivers;
    const float* boxes;
    int boxCount;

    // Whether the box, moved any distance along the light's rays, meets a receiver.
    bool ShadowReachesReceiver(const float* min, const float* max) const
    {
        constexpr double kSlack = 1e-3;
        for (const auto& [rmin, rmax] : receivers)
        {
            // For each axis, finds the travel distances t at which the moved box overlaps the
            // receiver, and intersects them. A box at height 5..6 over a receiver at 0..1 with
            // direction -1 gives t from 3.999 to 6.001. Starting at 0 leaves out receivers on the
            // light's side of the box.
            double from = 0, to = DBL_MAX;
            for (int k = 0; k < 3 && from <= to; ++k)
            {
                const double low = double(rmin[k]) - kSlack - double(max[k]);
                const double high = double(rmax[k]) + kSlack - double(min[k]);
                const double d = direction[k];
                if (std::fabs(d) < 1e-12)
                {
                    // Without movement on this axis the boxes overlap at every t or at none. In
                    // the second case from goes beyond any finite end set by another axis, which
                    // rejects the receiver.
                    if (low > 0 || high < 0)
                        from = DBL_MAX;
                    continue;
                }
                const double a = low / d, b = high / d;
                // A negative direction swaps the order of a and b, hence the min and max.
                from = std::max(from, std::min(a, b));
                to = std::min(to, std::max(a, b));
            }
            if (from <= to)
                return true;
        }
        return false;
    }
};
static_assert(sizeof(ShadowCuller) <= kShadowCullerSize, "the shadow culler outgrew its work block");

// Null means there was no data at all. Data that cannot be read still yields a tome, with status 1
// and a text, and that one needs FreeTome too.
Tome* LoadTome(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    Tome* tome = new Tome();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (!ReadTomeBytes(bytes, size, tome->contents, tome->statusText))
    {
        tome->status = 1;
        return tome;
    }
    tome->bytes.assign(bytes, bytes + size);
    return tome;
}

int GetTomeStatus(const Tome* tome)
{
    return tome == nullptr ? 1 : tome->status;
}

const char* GetTomeStatusText(const Tome* tome)
{
    return tome != nullptr ? tome->statusText.c_str() : "";
}

size_t GetTomeSize(const Tome* tome)
{
    return tome != nullptr && tome->status == 0 ? tome->bytes.size() : 0;
}

// The output needs room for GetTomeSize bytes; for a null or failed tome that is 0 and nothing is
// written.
void CopyTomeBytes(const Tome* tome, void* out)
{
    if (GetTomeSize(tome) != 0)
        std::copy(tome->bytes.begin(), tome->bytes.end(), static_cast<uint8_t*>(out));
}

void FreeTome(Tome* tome)
{
    delete tome;
}

int GetTomeObjectCount(const Tome* tome)
{
    return tome != nullptr && tome->status == 0 ? int(tome->contents.objects.size()) : 0;
}

int GetTomeObjectUserIndex(const Tome* tome, int object)
{
    // The count is 0 for a null or failed tome, so this range check also guards the access below.
    if (object < 0 || object >= GetTomeObjectCount(tome))
        return -1;
    return tome->contents.objects[size_t(object)].userIndex;
}

int GetTomeGateCount(const Tome*)
{
    return 0;
}

int GetTomeGateUserIndex(const Tome*, int)
{
    return -1;
}

int GetTomeClusterCount(const Tome* tome)
{
    return tome != nullptr && tome->status == 0 ? int(tome->contents.occluders.size()) : 0;
}

Query* CreateQuery(const Tome* tome)
{
    if (GetTomeStatus(tome) != 0)
        return nullptr;
    Query* query = new Query();
    query->tome = tome;
    return query;
}

void DestroyQuery(Query* query)
{
    delete query;
}

void SetGateStates(Query*, uint8_t*, int) {}

void SetQueryOccluderOutput(Query* query, IndexList* occluders)
{
    if (query != nullptr)
        query->occluderOutput = occluders;
}

IndexList* CreateIndexList(int32_t* storage, int capacity)
{
    // Null storage gets capacity 0, so code that respects the capacity never writes through it.
    return new IndexList{storage, storage != nullptr ? std::max(capacity, 0) : 0, 0};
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
        list->count = std::clamp(count, 0, list->capacity);
}

// Constructs the buffer inside the caller's block, which must be suitably aligned.
// DestroyVisibilityBuffer ends the object but does not release the block.
VisibilityBuffer* CreateVisibilityBuffer(void* storage, size_t size)
{
    if (storage == nullptr || size < sizeof(VisibilityBuffer))
        return nullptr;
    return new (storage) VisibilityBuffer();
}

void DestroyVisibilityBuffer(VisibilityBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->~VisibilityBuffer();
}

bool IsBoxVisible(const VisibilityBuffer* buffer, const float min[3], const float max[3])
{
    // Without a drawn buffer there is nothing to cull by, so the answer is visible.
    return buffer == nullptr || !buffer->drawn || buffer->BoxVisible(min, max);
}

Camera* CreateCamera()
{
    return new Camera();
}

void DestroyCamera(Camera* camera)
{
    delete camera;
}

// Takes four floats a plane: the normal, then the distance, with the kept side positive. Planes
// past the fourth are ignored, which only culls less; null removes the earlier ones.
void SetCameraClipPlanes(Camera* camera, const float* planes, int count)
{
    if (camera == nullptr)
        return;
    camera->extraPlaneCount = planes != nullptr ? std::clamp(count, 0, kMaxExtraPlanes) : 0;
    for (int i = 0; i < camera->extraPlaneCount; ++i)
        camera->extraPlanes[i] = Plane4{{planes[4 * i], planes[4 * i + 1], planes[4 * i + 2]}, planes[4 * i + 3]};
}

void SetCameraTransform(Camera* camera, const float worldToClip[16], const float position[3])
{
    if (camera == nullptr)
        return;
    for (int i = 0; i < 16; ++i)
        camera->worldToClip[i] = worldToClip[i];
    for (int k = 0; k < 3; ++k)
        camera->position[k] = position[k];
}

// The mask chooses which occluders are drawn. QueryVisibility does not filter the listed objects
// by layer.
void SetCameraLayerMask(Camera* camera, uint32_t mask)
{
    if (camera != nullptr)
        camera->layerMask = mask;
}

int QueryVisibility(Query* query, IndexList* objects, VisibilityBuffer* buffer, const Camera* camera, int)
{
    // Emptied before the checks, so a failed query leaves no stale indices in the list.
    SetIndexListCount(objects, 0);
    if (query == nullptr || GetTomeStatus(query->tome) != 0 || objects == nullptr || buffer == nullptr ||
        camera == nullptr)
        return kQueryFailed;
    // A non-finite value would spoil the comparisons further on. The check comes before any write
    // to the buffer, which thus keeps its previous view on failure.
    for (double v : camera->worldToClip)
        if (!std::isfinite(v))
            return kQueryFailed;

    ViewSetup& view = buffer->view;
    std::copy(std::begin(camera->worldToClip), std::end(camera->worldToClip), view.worldToClip);
    ExtractPlanes(view.worldToClip, view.planes);
    std::copy(camera->extraPlanes, camera->extraPlanes + camera->extraPlaneCount, view.planes + 6);
    view.planeCount = 6 + camera->extraPlaneCount;
    // FLT_MAX stands for "no occluder here", and drawing only ever lowers it.
    std::fill(std::begin(buffer->depth), std::end(buffer->depth), FLT_MAX);

    const TomeContents& tome = query->tome->contents;
    IndexList* drawn = query->occluderOutput;
    SetIndexListCount(drawn, 0);
    for (size_t i = 0; i < tome.occluders.size(); ++i)
    {
        const TomeOccluder& occluder = tome.occluders[i];
        const int layer = tome.objects[size_t(occluder.object)].layer;
        // Bit n of the mask stands for layer n. An occluder outside the planes is skipped before
        // the costlier drawing.
        if ((camera->layerMask & (1u << layer)) == 0 ||
            !BoxInPlanes(view.planes, view.planeCount, occluder.min, occluder.max))
            continue;
        buffer->DrawBox(occluder.min, occluder.max);
        // A full list only stops the reporting; the occluder has been drawn already.
        if (drawn != nullptr && drawn->count < drawn->capacity)
            drawn->storage[drawn->count++] = int32_t(i);
    }
    // Set once all occluders are in, because the object tests below and later box and light
    // queries read the finished depths.
    buffer->drawn = true;

    // A list has room for the objects it stands for, so an object past its room has no node to name.
    const size_t listed = std::min(tome.objects.size(), size_t(objects->capacity));
    for (size_t i = 0; i < listed; ++i)
        if (buffer->BoxVisible(tome.objects[i].min, tome.objects[i].max))
            objects->storage[objects->count++] = int32_t(i);
    return 0;
}

// Sphere i belongs to position i of indices, not to the value stored there. Survivors are packed
// to the front in order: {7, 8, 9} with the second hidden returns 2 and starts with 7, 9.
int QueryLightVisibility(const Query*, const VisibilityBuffer* buffer, const float* spheres, int32_t* indices,
                         int count)
{
    // When culling is impossible all lights are kept and indices stays as it was.
    if (buffer == nullptr || !buffer->drawn || spheres == nullptr || indices == nullptr)
        return std::max(count, 0);
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const float* sphere = spheres + 4 * size_t(i);
        const float r = std::fabs(sphere[3]);
        const float min[3] = {sphere[0] - r, sphere[1] - r, sphere[2] - r};
        const float max[3] = {sphere[0] + r, sphere[1] + r, sphere[2] + r};
        // Packing in place works because kept never passes i, so no unread index is overwritten.
        if (buffer->BoxVisible(min, max))
            indices[kept++] = indices[i];
    }
    return kept;
}

ShadowCuller* CreateShadowCuller(void* storage, size_t size, const Tome* tome, const IndexList* cameraVisible,
                                 const float towardsLight[3], const float* boxes, int boxCount,
                                 const int32_t* receivers, int receiverCount)
{
    if (storage == nullptr || size < sizeof(ShadowCuller) || GetTomeStatus(tome) != 0 || towardsLight == nullptr)
        return nullptr;
    ShadowCuller* culler = new (storage) ShadowCuller();
    culler->tome = tome;
    // Shadows travel away from the light, so the vector towards it is negated.
    for (int k = 0; k < 3; ++k)
        culler->direction[k] = -double(towardsLight[k]);
    culler->boxes = boxes;
    // Null boxes give a count of 0, which makes the range check on receivers below fail before
    // boxes is used.
    culler->boxCount = boxes != nullptr ? std::max(boxCount, 0) : 0;
    const std::vector<TomeObject>& objects = tome->contents.objects;
    if (cameraVisible != nullptr)
        for (int i = 0; i < cameraVisible->count; ++i)
        {
            const int32_t object = cameraVisible->storage[i];
            if (object >= 0 && size_t(object) < objects.size())
                culler->receivers.emplace_back(objects[size_t(object)].min, objects[size_t(object)].max);
        }
    for (int i = 0; receivers != nullptr && i < receiverCount; ++i)
        if (receivers[i] >= 0 && receivers[i] < culler->boxCount)
        {
            // A box is six floats, min then max: index 2 starts at float 12 and its max at 15.
            const float* box = boxes + 6 * size_t(receivers[i]);
            culler->receivers.emplace_back(box, box + 3);
        }
    return culler;
}

// Lists tome objects whose shadow may fall on a receiver. A visible object is a receiver itself
// and overlaps its own box at distance 0, so it is listed too.
int QueryStaticCasters(ShadowCuller* culler, IndexList* out)
{
    SetIndexListCount(out, 0);
    if (culler == nullptr || out == nullptr)
        return 0;
    const std::vector<TomeObject>& objects = culler->tome->contents.objects;
    const size_t listed = std::min(objects.size(), size_t(out->capacity));
    for (size_t i = 0; i < listed; ++i)
        if (culler->ShadowReachesReceiver(objects[i].min, objects[i].max))
            out->storage[out->count++] = int32_t(i);
    return out->count;
}

// The results are indices into the boxes given to CreateShadowCuller, in ascending order, and the
// search stops when the output is full.
int QueryDynamicCasters(ShadowCuller* culler, int32_t* out, int capacity)
{
    if (culler == nullptr || out == nullptr)
        return 0;
    int count = 0;
    for (int i = 0; i < culler->boxCount && count < capacity; ++i)
    {
        const float* box = culler->boxes + 6 * size_t(i);
        if (culler->ShadowReachesReceiver(box, box + 3))
            out[count++] = i;
    }
    return count;
}

void DestroyShadowCuller(ShadowCuller* culler)
{
    // Running the destructor frees the receiver vector's heap memory; the block itself stays with
    // the caller.
    if (culler != nullptr)
        culler->~ShadowCuller();
}
} // namespace Occlusion
