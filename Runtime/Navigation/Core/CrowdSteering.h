#pragma once

#include <cstdint>

// The crowd's local machinery: a proximity grid of boxes in the x–z plane, each member's nearby walls, and the
// sampling avoidance that picks a velocity clear of neighbours and walls.

class dtNavMeshQuery;
struct dtQueryFilter;

class dtAgentGrid
{
public:
    dtAgentGrid() = default;
    ~dtAgentGrid();
    dtAgentGrid(const dtAgentGrid&) = delete;
    dtAgentGrid& operator=(const dtAgentGrid&) = delete;

    bool Init(int maxItems);
    void Clear(float cellSizeX, float cellSizeZ);
    void AddItem(uint16_t id, float minx, float minz, float maxx, float maxz);
    // Direction flags: bit 0 walks x from max to min, bit 1 z likewise.
    int QueryItems(float minx, float minz, float maxx, float maxz, uint16_t* ids, int capacity,
                   int directions) const;
    int GetPoolSize() const { return m_PoolSize; }

private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t z;
    };
    float m_InvCellX = 1.0f;
    float m_InvCellZ = 1.0f;
    Item* m_Pool = nullptr;
    int m_PoolHead = 0;
    int m_PoolSize = 0;
    uint16_t* m_Buckets = nullptr;
    int m_BucketCount = 0;
    int m_Bounds[4] = {65535, 65535, -65535, -65535};
};

class dtLocalWalls
{
public:
    static constexpr int kMaxSegments = 8;

    void Reset();
    void Update(uint32_t ref, const float* position, float range, dtNavMeshQuery* query, const dtQueryFilter* filter);
    const float* GetCentre() const { return m_Centre; }
    int GetSegmentCount() const { return m_Count; }
    // Start (3), end (3), squared x–z distance to the centre.
    const float* GetSegment(int index) const { return m_Segments[index]; }

private:
    void Insert(const float* segment, float distance);

    float m_Centre[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float m_Segments[kMaxSegments][7] = {};
    int m_Count = 0;
};

struct dtAvoidanceConfig
{
    float velocityBias;
    float desiredVelocityWeight;
    float currentVelocityWeight;
    float sideWeight;
    float timeOfImpactWeight;
    float horizon;
    uint8_t divisions;
    uint8_t rings;
    uint8_t depth;
};

// The defaults of configuration `index` (0..4).
dtAvoidanceConfig dtDefaultAvoidanceConfig(int index);

// Cache-line aligned: each crowd job writes its own sampler, and neighbours in an array must not share a line.
class alignas(64) dtAvoidanceSampler
{
public:
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void Reset();
    void AddCircle(const float* position, float radius, const float* velocity, const float* desiredVelocity,
                   float weight);
    void AddSegment(const float* start, const float* end);
    int SampleVelocity(const float* position, float radius, float vmax, const float* velocity,
                       const float* desiredVelocity, float* newVelocity, const dtAvoidanceConfig& config);

private:
    struct Circle
    {
        float position[3];
        float velocity[3];
        float desiredVelocity[3];
        float radius;
        float weight;
        float dp[3];
        float np[3];
        // Fixed for one sampling: the velocity the candidate is taken relative to, the offset to the circle
        // and the quadratic's constant term.
        float base[3];
        float offset[3];
        float offsetTerm;
    };
    struct Segment
    {
        float start[3];
        float end[3];
        bool touching;
        float edge[3];      // end − start
        float fromStart[3]; // the sampled position − start
    };
    float Penalty(const float* candidate, const float* velocity, const float* desiredVelocity) const;

    dtAvoidanceConfig m_Config{};
    float m_InvHorizon = 0.0f;
    float m_InvVmax = 0.0f;
    Circle m_Circles[kMaxCircles] = {};
    int m_CircleCount = 0;
    Segment m_Segments[kMaxSegments] = {};
    int m_SegmentCount = 0;
};
