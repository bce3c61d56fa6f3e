/*
 * Joins consecutive draws that share a channel map and renderer kind into runs, so that a batch
 * routine can take a run in one call. Add puts a draw through MayBatch: a batchable one joins the
 * queue, another goes to its renderer at once through RenderOne. A change of channel map or kind
 * calls Flush, and so must the caller after its last Add, since the destructor draws nothing. The
 * renderers' table and the particle routines are process-wide pointers, installed beforehand.
 */
#include "Runtime/GfxDevice/DrawBatcher.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

namespace
{
const DrawBatcherRenderers* g_Renderers = nullptr;
int (*g_ParticleRenderMode)(const BaseRenderer&) = nullptr;
DrawBatcherRenderers::BatchRoutine g_ParticleBatch = nullptr;

constexpr int kParticleModeNeverBatched = 4;

bool MayBatch(const BaseRenderer& renderer, int type, const VertexChannelMap& channels)
{
    if (!channels.ReadsPositions())
        return false;
    GfxDevice& device = GetGfxDevice();
    // Texture coordinates generated from position or normal keep a draw out of the queue, so it is
    // drawn alone under its own world matrix.
    if (device.AnyTexCoordFromPosition() || device.AnyTexCoordFromNormal())
        return false;
    if (type == kBatchMeshRenderer || type == kBatchSpriteRenderer)
        return true;
    if (type != kBatchParticleRenderer)
        return false;
    // SetDrawBatcherParticleRoutines keeps a batch routine only together with a mode query, so the
    // query needs no null check here.
    if (g_ParticleBatch != nullptr)
        return g_ParticleRenderMode(renderer) != kParticleModeNeverBatched;
    return g_Renderers->renderParticleBatch != nullptr &&
           g_Renderers->getParticleRenderMode(renderer) != kParticleModeNeverBatched;
}

void RenderOne(BaseRenderer& renderer, int subsetIndex, const VertexChannelMap& channels, const Matrix4x4f& xform,
               int xformType)
{
    GetGfxDevice().SetWorldMatrixAndType(xform, xformType);
    g_Renderers->render(renderer, subsetIndex, channels);
}
} // namespace

void SetDrawBatcherRenderers(const DrawBatcherRenderers* renderers)
{
    g_Renderers = renderers;
}

void SetDrawBatcherParticleRoutines(int (*renderMode)(const BaseRenderer& renderer),
                                    DrawBatcherRenderers::BatchRoutine batch)
{
    g_ParticleRenderMode = renderMode;
    g_ParticleBatch = renderMode != nullptr ? batch : nullptr;
}

DrawBatcher::DrawBatcher()
{
    m_Instances.reserve(128);
}

DrawBatcher::~DrawBatcher() = default;

void DrawBatcher::Add(BaseRenderer* renderer, int subsetIndex, const VertexChannelMap* channels,
                      const Matrix4x4f& xform, int xformType)
{
    if (renderer == nullptr || channels == nullptr || g_Renderers == nullptr)
        return;
    const int type = g_Renderers->getRendererType(*renderer);
    // Flush leaves a null channel map behind, so the first Add after it comes here too and merely
    // flushes an empty queue.
    if (channels != m_ActiveChannels || type != m_ActiveType)
        Flush();
    m_ActiveChannels = channels;
    m_ActiveType = type;
    if (MayBatch(*renderer, type, *channels))
        m_Instances.push_back(BatchInstance{xform, renderer, subsetIndex, xformType});
    else
        RenderOne(*renderer, subsetIndex, *channels, xform, xformType);
}

void DrawBatcher::Flush()
{
    if (!m_Instances.empty() && g_Renderers != nullptr)
    {
        // A run of one takes the plain render path, which sets the world matrix; a batch routine
        // gets the transforms inside the instances instead.
        if (m_Instances.size() == 1)
        {
            const BatchInstance& one = m_Instances[0];
            RenderOne(*one.renderer, one.subsetIndex, *m_ActiveChannels, one.xform, one.xformType);
        }
        else
        {
            DrawBatcherRenderers::BatchRoutine routine = nullptr;
            switch (m_ActiveType)
            {
            case kBatchParticleRenderer:
                routine = g_ParticleBatch != nullptr ? g_ParticleBatch : g_Renderers->renderParticleBatch;
                break;
            case kBatchSpriteRenderer:
                routine = g_Renderers->renderSpriteBatch;
                break;
            case kBatchMeshRenderer:
                routine = g_Renderers->renderMeshBatch;
                break;
            default:
                break;
            }
            if (routine != nullptr)
                routine(m_Instances.data(), m_Instances.size(), *m_ActiveChannels);
        }
    }
    m_Instances.clear();
    m_ActiveChannels = nullptr;
    m_ActiveType = 0;
}
