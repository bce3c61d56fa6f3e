#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
struct VertexChannelMap;

// One queued draw: the renderer's subset with its transform.
struct BatchInstance
{
    Matrix4x4f xform;
    BaseRenderer* renderer;
    int subsetIndex;
    int xformType;
};

// Renderer kinds that take part in batching.
enum BatchRendererType
{
    kBatchMeshRenderer = 1,
    kBatchSpriteRenderer = 4,
    kBatchParticleRenderer = 8,
};

// What the batcher needs of the renderers, which live above the device; the renderer modules install it. A
// particle renderer in render mode 4 is never batched.
struct DrawBatcherRenderers
{
    int (*getRendererType)(const BaseRenderer& renderer);
    int (*getParticleRenderMode)(const BaseRenderer& renderer);
    void (*render)(BaseRenderer& renderer, int subsetIndex, const VertexChannelMap& channels);
    using BatchRoutine = void (*)(BatchInstance* instances, size_t count, const VertexChannelMap& channels);
    BatchRoutine renderMeshBatch;
    BatchRoutine renderSpriteBatch;
    BatchRoutine renderParticleBatch;
};
void SetDrawBatcherRenderers(const DrawBatcherRenderers* renderers);
// The particle module's render-mode query and batch routine, which the renderers' table cannot name; without
// them particle renderers are drawn one by one.
void SetDrawBatcherParticleRoutines(int (*renderMode)(const BaseRenderer& renderer),
                                    DrawBatcherRenderers::BatchRoutine batch);

// Collects consecutive draws of one pass and renderer kind and hands each run to that kind's batch routine.
// One per render-loop pass, on the caller's stack.
class DrawBatcher
{
public:
    DrawBatcher();
    ~DrawBatcher();
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // Queues the draw, or draws it at once when it cannot be batched (the queue stays). Another pass or kind
    // flushes the queue first.
    void Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelMap* channels, const Matrix4x4f& xform,
             int xformType);
    void Flush();

    size_t GetQueuedCount() const { return m_Instances.size(); }

private:
    std::vector<BatchInstance> m_Instances;
    const VertexChannelMap* m_ActiveChannels = nullptr;
    int m_ActiveType = 0;
};
