/*
 * Supports crowd movement on the horizontal x/z plane with three independent helpers. The grid
 * hashes rectangles into cells so that nearby ids can be found without scanning them all; it is
 * filled after Clear and then queried. The wall set gathers nearby impassable polygon edges from
 * the navigation mesh, nearest first. The sampler is loaded with circles and segments after Reset,
 * then SampleVelocity precomputes per-obstacle terms and scores candidate velocities with Penalty,
 * shrinking the search around the best one at each pass. The containers have fixed capacity and
 * silently drop what does not fit.
 */
#include "Runtime/Navigation/Core/CrowdSteering.h"

#include <cmath>
#include <cstring>

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMath.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

namespace
{
// Ends a bucket's chain. Pool indices must stay below this value, which is why Init caps the pool
// at 65535 entries, making 65534 the highest index.
constexpr uint16_t kGridEmpty = 0xffff;

// The mask replaces a modulo, so buckets must be a power of two. Negative cells wrap predictably
// through the unsigned casts. Different cells can land in one bucket, so readers must still
// compare the stored x and z.
uint32_t GridHash(int x, int z, int buckets)
{
    return (uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u) & uint32_t(buckets - 1);
}

float SteeringLength2D(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}
} // namespace

dtAgentGrid::~dtAgentGrid()
{
    dtFree(m_Pool);
    dtFree(m_Buckets);
}

// Can be called again, since the old arrays are released first. maxItems counts cell entries
// rather than ids: a rectangle touching 2 by 2 cells uses four. If one allocation fails, the other
// stays owned and is freed by the destructor or the next Init.
bool dtAgentGrid::Init(int maxItems)
{
    dtFree(m_Pool);
    dtFree(m_Buckets);
    m_Pool = nullptr;
    m_Buckets = nullptr;
    m_PoolSize = maxItems < 65535 ? (maxItems > 0 ? maxItems : 1) : 65535;
    m_BucketCount = int(dtNextPow2(unsigned(m_PoolSize)));
    m_Pool = static_cast<Item*>(dtAlloc(sizeof(Item) * size_t(m_PoolSize)));
    m_Buckets = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(m_BucketCount)));
    if (m_Pool == nullptr || m_Buckets == nullptr)
        return false;
    Clear(1.0f, 1.0f);
    return true;
}

// Empties the grid without freeing memory. Cell sizes must be non-zero because their reciprocals
// are stored, and they must not change between adding and querying, so they are set only here.
void dtAgentGrid::Clear(float cellSizeX, float cellSizeZ)
{
    // Filling bytes with 0xff turns each 16-bit bucket into 0xffff, which is kGridEmpty.
    if (m_Buckets != nullptr)
        std::memset(m_Buckets, 0xff, sizeof(uint16_t) * size_t(m_BucketCount));
    m_PoolHead = 0;
    // The bounds start inverted, minimum above maximum, so the first AddItem replaces all four.
    m_Bounds[0] = m_Bounds[1] = 65535;
    m_Bounds[2] = m_Bounds[3] = -65535;
    m_InvCellX = 1.0f / cellSizeX;
    m_InvCellZ = 1.0f / cellSizeZ;
}

// Stores one entry per overlapped cell, pushed at the head of its bucket chain. With cell size 2,
// an x range of 3 to 5 covers cells 1 and 2.
void dtAgentGrid::AddItem(uint16_t id, float minx, float minz, float maxx, float maxz)
{
    // Floor is needed for negative coordinates: -0.5 belongs to cell -1, while a plain cast would
    // put it in cell 0.
    const int x0 = int(std::floor(minx * m_InvCellX));
    const int z0 = int(std::floor(minz * m_InvCellZ));
    const int x1 = int(std::floor(maxx * m_InvCellX));
    const int z1 = int(std::floor(maxz * m_InvCellZ));
    m_Bounds[0] = x0 < m_Bounds[0] ? x0 : m_Bounds[0];
    m_Bounds[1] = z0 < m_Bounds[1] ? z0 : m_Bounds[1];
    m_Bounds[2] = x1 > m_Bounds[2] ? x1 : m_Bounds[2];
    m_Bounds[3] = z1 > m_Bounds[3] ? z1 : m_Bounds[3];
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            // When the pool runs out, the id stays registered only in the cells handled so far.
            if (m_PoolHead >= m_PoolSize)
                return;
            const int index = m_PoolHead++;
            Item& item = m_Pool[index];
            item.id = id;
            item.x = int16_t(x);
            item.z = int16_t(z);
            const uint32_t bucket = GridHash(x, z, m_BucketCount);
            item.next = m_Buckets[bucket];
            m_Buckets[bucket] = uint16_t(index);
        }
}

// Returns ids by shared cell, not by exact overlap, so callers get candidates to test further. The
// range is clamped to the occupied bounds to avoid walking empty cells; a rectangle outside them
// can therefore still report items from an edge cell.
int dtAgentGrid::QueryItems(float minx, float minz, float maxx, float maxz, uint16_t* ids, int capacity,
                            int directions) const
{
    const int x0 = dtClamp(int(std::floor(minx * m_InvCellX)), m_Bounds[0], m_Bounds[2]);
    const int z0 = dtClamp(int(std::floor(minz * m_InvCellZ)), m_Bounds[1], m_Bounds[3]);
    const int x1 = dtClamp(int(std::floor(maxx * m_InvCellX)), m_Bounds[0], m_Bounds[2]);
    const int z1 = dtClamp(int(std::floor(maxz * m_InvCellZ)), m_Bounds[1], m_Bounds[3]);
    int count = 0;
    // With a single cell no duplicate check is needed, as AddItem enters an id once per cell.
    if (x0 == x1 && z0 == z1)
    {
        for (uint16_t i = m_Buckets[GridHash(x0, z0, m_BucketCount)]; i != kGridEmpty && count < capacity;
             i = m_Pool[i].next)
            if (m_Pool[i].x == int16_t(x0) && m_Pool[i].z == int16_t(z0))
                ids[count++] = m_Pool[i].id;
        return count;
    }
    // Bit 1 walks x from high to low and bit 2 does the same for z. The order decides which ids
    // survive when capacity is reached.
    const bool xBack = (directions & 1) != 0;
    const bool zBack = (directions & 2) != 0;
    for (int zi = 0; zi <= z1 - z0; ++zi)
    {
        const int z = zBack ? z1 - zi : z0 + zi;
        for (int xi = 0; xi <= x1 - x0; ++xi)
        {
            const int x = xBack ? x1 - xi : x0 + xi;
            // Only ids from earlier cells can repeat, so the duplicate scan stops at the count
            // held when this cell began.
            const int before = count;
            for (uint16_t i = m_Buckets[GridHash(x, z, m_BucketCount)]; i != kGridEmpty; i = m_Pool[i].next)
            {
                if (m_Pool[i].x != int16_t(x) || m_Pool[i].z != int16_t(z))
                    continue;
                bool seen = false;
                for (int k = 0; k < before && !seen; ++k)
                    seen = ids[k] == m_Pool[i].id;
                if (seen)
                    continue;
                ids[count++] = m_Pool[i].id;
                if (count >= capacity)
                    return count;
            }
        }
    }
    return count;
}

void dtLocalWalls::Reset()
{
    dtVset(m_Centre, DT_FLOAT_MAX, DT_FLOAT_MAX, DT_FLOAT_MAX);
    m_Count = 0;
}

// Keeps segments sorted by ascending distance, stored in element 6 after the two end points. Equal
// distances go after existing ones. When full, a farther segment is rejected and a nearer one
// pushes out the last.
void dtLocalWalls::Insert(const float* segment, float distance)
{
    int at;
    if (m_Count == 0)
        at = 0;
    else if (distance >= m_Segments[m_Count - 1][6])
    {
        if (m_Count >= kMaxSegments)
            return;
        at = m_Count;
    }
    else
    {
        at = 0;
        while (at < m_Count && distance >= m_Segments[at][6])
            ++at;
        // Counts the entries to shift up. When full, the last one is left out so the move stays
        // inside the array; with 3 of more than 3 slots used and at = 1, two entries move.
        const int moved = (m_Count < kMaxSegments ? m_Count : kMaxSegments - 1) - at;
        if (moved > 0)
            std::memmove(m_Segments[at + 1], m_Segments[at], sizeof(m_Segments[0]) * size_t(moved));
    }
    std::memcpy(m_Segments[at], segment, sizeof(float) * 6);
    m_Segments[at][6] = distance;
    if (m_Count < kMaxSegments)
        ++m_Count;
}

void dtLocalWalls::Update(uint32_t ref, const float* position, float range, dtNavMeshQuery* query,
                          const dtQueryFilter* filter)
{
    // A zero ref empties the set and leaves the centre at DT_FLOAT_MAX instead of at position.
    if (ref == 0)
    {
        Reset();
        return;
    }
    dtVcopy(m_Centre, position);
    m_Count = 0;
    dtPolyHandle polys[16];
    int polyCount = 0;
    query->collectNeighbourhood(ref, position, range, filter, polys, nullptr, &polyCount, 16);
    float segments[18 * 6];
    dtPolyHandle refs[18];
    for (int p = 0; p < polyCount; ++p)
    {
        int count = 0;
        query->collectWallSegments(polys[p], filter, segments, refs, &count, 18);
        for (int s = 0; s < count; ++s)
        {
            // An edge is a wall if nothing lies beyond it, or if its neighbour cannot be resolved
            // or shares no walk bit with the filter. The failure test comes first so that
            // neighbour is not read after a failed lookup.
            bool wall = refs[s] == 0;
            if (!wall)
            {
                const dtPolygon* neighbour = nullptr;
                wall = dtFailed(query->mesh()->resolvePolyRef(refs[s], nullptr, &neighbour)) ||
                       (neighbour->walkMask & filter->includeMask) == 0;
            }
            if (!wall)
                continue;
            float t;
            const float distance = dtSegmentDistanceSq2D(position, &segments[s * 6], &segments[s * 6 + 3], t);
            // Both sides are squared: with range 3, a wall 2 away is kept because 4 <= 9. Insert
            // therefore sorts by squared distance.
            if (distance <= range * range)
                Insert(&segments[s * 6], distance);
        }
    }
}

dtAvoidanceConfig dtDefaultAvoidanceConfig(int index)
{
    static const uint8_t kShapes[5][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Out-of-range indices use the nearest row, so -1 gives row 0 and 9 gives row 4. Only the
    // shape values vary between rows.
    const int i = dtClamp(index, 0, 4);
    return dtAvoidanceConfig{0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 2.0f, kShapes[i][0], kShapes[i][1], kShapes[i][2]};
}

void dtAvoidanceSampler::Reset()
{
    m_CircleCount = 0;
    m_SegmentCount = 0;
}

// Stores only the raw inputs. The derived fields that Penalty reads are filled later by
// SampleVelocity, because they depend on the moving agent.
void dtAvoidanceSampler::AddCircle(const float* position, float radius, const float* velocity,
                                   const float* desiredVelocity, float weight)
{
    if (m_CircleCount >= kMaxCircles)
        return;
    Circle& circle = m_Circles[m_CircleCount++];
    dtVcopy(circle.position, position);
    dtVcopy(circle.velocity, velocity);
    dtVcopy(circle.desiredVelocity, desiredVelocity);
    circle.radius = radius;
    circle.weight = weight;
}

void dtAvoidanceSampler::AddSegment(const float* start, const float* end)
{
    if (m_SegmentCount >= kMaxSegments)
        return;
    Segment& segment = m_Segments[m_SegmentCount++];
    dtVcopy(segment.start, start);
    dtVcopy(segment.end, end);
}

// Returns a cost, lower being better, built from deviation from the desired and current
// velocities, passing side and earliest impact time. It relies on the terms SampleVelocity has
// just prepared.
float dtAvoidanceSampler::Penalty(const float* v, const float* velocity, const float* desiredVelocity) const
{
    float side = 0.0f;
    float tmin = m_Config.horizon;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        const Circle& circle = m_Circles[i];
        float vab[3];
        for (int k = 0; k < 3; k += 2)
            vab[k] = v[k] - circle.base[k];
        vab[1] = 0.0f;
        // Takes the smaller of the two measures, so a candidate pays for side only when it both
        // heads for the circle and leans towards np.
        const float toward = 0.5f + 0.5f * dtVdot2D(circle.dp, vab);
        const float across = 2.0f * dtVdot2D(circle.np, vab);
        side += dtClamp(toward < across ? toward : across, 0.0f, 1.0f);
        // Solves for when the relative motion brings the centres within the summed radii. For an
        // offset of 3, summed radii of 1 and relative speed 1 straight at it: a = 1, b = 3, c = 8,
        // disc = 1, so contact runs from t0 = 2 to t1 = 4.
        const float a = dtVdot2D(vab, vab);
        if (a < 1e-4f)
            continue;
        const float b = dtVdot2D(vab, circle.offset);
        const float c = circle.offsetTerm;
        const float disc = b * b - a * c;
        if (disc < 0.0f)
            continue;
        const float root = std::sqrt(disc);
        float t0 = (b - root) / a;
        const float t1 = (b + root) / a;
        // A negative entry with a positive exit means the circles already overlap. Half the time
        // since entry is used as impact time, so -1 becomes 0.5 and directions that leave sooner
        // cost less.
        if (t0 < 0.0f && t1 > 0.0f)
            t0 = -0.5f * t0;
        if (t0 >= 0.0f && t0 < tmin)
            tmin = t0;
    }
    if (m_CircleCount > 0)
        side /= float(m_CircleCount);
    float tseg = m_Config.horizon;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& segment = m_Segments[i];
        const float* e = segment.edge;
        if (segment.touching)
        {
            // For a touched wall only the direction counts. Edge (1, 0, 0) gives normal (0, 0, 1),
            // so a velocity with z >= 0 means immediate impact, including standing still. Swapping
            // start and end flips the blocked side.
            const float normal[3] = {-e[2], 0.0f, e[0]};
            if (dtVdot2D(normal, v) >= 0.0f)
            {
                tseg = 0.0f;
                break;
            }
            continue;
        }
        const float den = e[0] * v[2] - e[2] * v[0];
        if (std::fabs(den) < 1e-6f)
            continue;
        const float* w = segment.fromStart;
        const float t = (e[2] * w[0] - e[0] * w[2]) / den;
        const float u = (w[2] * v[0] - w[0] * v[2]) / den;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f && t < tseg)
            tseg = t;
    }
    // Wall times are doubled before competing with circle times, so walls weigh less: 0.4 counts
    // as 0.8. Zero stays zero.
    if (2.0f * tseg < tmin)
        tmin = 2.0f * tseg;
    const float dv[3] = {v[0] - desiredVelocity[0], 0.0f, v[2] - desiredVelocity[2]};
    const float cv[3] = {v[0] - velocity[0], 0.0f, v[2] - velocity[2]};
    // Speeds are scaled by vmax and time by the horizon to make the weights comparable. The 0.1
    // bounds the last term: impact at once costs 10 times its weight, and none within the horizon
    // about 0.91 times.
    return m_Config.desiredVelocityWeight * SteeringLength2D(dv) * m_InvVmax +
           m_Config.currentVelocityWeight * SteeringLength2D(cv) * m_InvVmax + m_Config.sideWeight * side +
           m_Config.timeOfImpactWeight / (0.1f + tmin * m_InvHorizon);
}

// Writes the chosen velocity and returns how many candidates were scored. Without obstacles it
// copies the desired velocity unchanged and returns 0; with obstacles and almost no vmax it yields
// zero velocity.
int dtAvoidanceSampler::SampleVelocity(const float* position, float radius, float vmax, const float* velocity,
                                       const float* desiredVelocity, float* newVelocity,
                                       const dtAvoidanceConfig& config)
{
    if (m_CircleCount == 0 && m_SegmentCount == 0)
    {
        dtVcopy(newVelocity, desiredVelocity);
        return 0;
    }
    dtVset(newVelocity, 0.0f, 0.0f, 0.0f);
    if (vmax < 1e-5f)
        return 0;
    m_Config = config;
    m_InvHorizon = 1.0f / config.horizon;
    m_InvVmax = 1.0f / vmax;
    for (int i = 0; i < m_CircleCount; ++i)
    {
        Circle& circle = m_Circles[i];
        dtVsub(circle.dp, circle.position, position);
        // Coincident centres have no direction, so x is set to 1 to give the normalisation a
        // usable length.
        if (dtVlenSqr(circle.dp) < 1e-5f)
            circle.dp[0] = 1.0f;
        dtVnormalize(circle.dp);
        const float dv[3] = {circle.desiredVelocity[0] - desiredVelocity[0], 0.0f,
                             circle.desiredVelocity[2] - desiredVelocity[2]};
        // Picks which perpendicular of dp becomes np from the sign of the cross product of the
        // desired velocity difference and dp. The small threshold sends near-parallel cases to the
        // first branch.
        if (dv[0] * circle.dp[2] - dv[2] * circle.dp[0] < 0.01f)
            dtVset(circle.np, -circle.dp[2], 0.0f, circle.dp[0]);
        else
            dtVset(circle.np, circle.dp[2], 0.0f, -circle.dp[0]);
        // Stepping by 2 visits x and z only. Weight 0 gives the agent's own velocity and 1 the
        // circle's; with 2 and 0 at weight 0.5 the base is 1.
        for (int k = 0; k < 3; k += 2)
            circle.base[k] = velocity[k] + (circle.velocity[k] - velocity[k]) * circle.weight;
        circle.base[1] = 0.0f;
        dtVset(circle.offset, circle.position[0] - position[0], 0.0f, circle.position[2] - position[2]);
        const float R = radius + circle.radius;
        circle.offsetTerm = dtVdot2D(circle.offset, circle.offset) - R * R;
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        Segment& segment = m_Segments[i];
        float t;
        segment.touching = dtSegmentDistanceSq2D(position, segment.start, segment.end, t) < 1e-4f;
        dtVset(segment.edge, segment.end[0] - segment.start[0], 0.0f, segment.end[2] - segment.start[2]);
        dtVset(segment.fromStart, position[0] - segment.start[0], 0.0f, position[2] - segment.start[2]);
    }
    // These limits match the pattern array: 32 directions on 4 rings plus the centre point.
    const int divisions = dtClamp(int(config.divisions), 1, 32);
    const int rings = dtClamp(int(config.rings), 1, 4);
    float pattern[(32 * 4 + 1) * 2];
    int patternCount = 0;
    pattern[patternCount * 2 + 0] = 0.0f;
    pattern[patternCount * 2 + 1] = 0.0f;
    ++patternCount;
    const float step = 2.0f * 3.14159265358979323846f / float(divisions);
    const float heading = std::atan2(desiredVelocity[2], desiredVelocity[0]);
    for (int k = 0; k < rings; ++k)
    {
        const float ringRadius = float(rings - k) / float(rings);
        // Odd rings are turned by half a step so their points fall between those of the
        // neighbouring rings. Seven divisions on three rings give 22 points at radii 1, 2/3 and
        // 1/3.
        const float offset = 0.5f * float(k % 2) * step;
        for (int i = 0; i < divisions; ++i)
        {
            const float angle = heading + offset + float(i) * step;
            pattern[patternCount * 2 + 0] = std::cos(angle) * ringRadius;
            pattern[patternCount * 2 + 1] = std::sin(angle) * ringRadius;
            ++patternCount;
        }
    }
    // The bias sets how far the search starts towards the desired velocity, and the rest of vmax
    // becomes its radius. Bias 0.4 with vmax 5 gives a radius of 3, then 1.5, then 0.75.
    float centre[3] = {config.velocityBias * desiredVelocity[0], 0.0f, config.velocityBias * desiredVelocity[2]};
    float spread = (1.0f - config.velocityBias) * vmax;
    // The small margin keeps full-speed candidates from being rejected through rounding.
    const float limitSq = (vmax + 0.001f) * (vmax + 0.001f);
    int evaluated = 0;
    for (int d = 0; d < config.depth; ++d)
    {
        // Falls back to the current centre if the speed limit rejects all candidates in this pass.
        float best[3] = {centre[0], 0.0f, centre[2]};
        float bestPenalty = DT_FLOAT_MAX;
        bool found = false;
        for (int p = 0; p < patternCount; ++p)
        {
            const float candidate[3] = {centre[0] + pattern[p * 2 + 0] * spread, 0.0f,
                                        centre[2] + pattern[p * 2 + 1] * spread};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limitSq)
                continue;
            const float penalty = Penalty(candidate, velocity, desiredVelocity);
            ++evaluated;
            // Strict comparison keeps the earlier candidate on a tie, which favours the centre
            // point since it is first in the pattern.
            if (!found || penalty < bestPenalty)
            {
                found = true;
                bestPenalty = penalty;
                dtVcopy(best, candidate);
            }
        }
        dtVcopy(centre, best);
        spread *= 0.5f;
    }
    dtVset(newVelocity, centre[0], 0.0f, centre[2]);
    return evaluated;
}
