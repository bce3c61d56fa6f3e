/*
 * Keeps the particles of a system as parallel arrays, where index i means the same particle in
 * each one. The position array's size is the particle count, and the two flags and the accumulator
 * number decide which optional arrays take part. Resizing, record exchange, copying and swapping
 * all consult them, so the stored arrays keep one length. Optional attributes are switched on
 * before data is copied into them or external memory is laid out. A new attribute has to be added
 * to each of these operations, and to the external block's size and layout.
 */
#include "Runtime/Particles/ParticleBuffer.h"

#include <utility>

namespace
{
template <class T>
void SwapElements(ParticleArray<T>& array, uint32_t i, uint32_t j)
{
    std::swap(array[i], array[j]);
}

// The target must already hold at + n elements, and the two ranges must not overlap because of
// memcpy. The test for 0 keeps the null pointers of empty arrays away from memcpy.
template <class T>
void CopyArrayRange(ParticleArray<T>& to, const ParticleArray<T>& from, uint32_t at, uint32_t n)
{
    if (n > 0)
        std::memcpy(static_cast<void*>(to.data() + at), from.data(), size_t(n) * sizeof(T));
}

// The cursor is passed by reference and moves past the block taken: 10 vectors advance it by 120
// bytes.
template <class T>
T* TakeBlock(uint8_t*& cursor, uint32_t n)
{
    T* block = reinterpret_cast<T*>(cursor);
    cursor += size_t(n) * sizeof(T);
    return block;
}
} // namespace

// The arrays differ in element type, so f has to be generic, as the lambdas of Resize and Reserve
// are. An array left out here would keep its old length while the count changes.
template <class F>
void ParticleBuffer::ForEachStoredArray(F f)
{
    f(position);
    f(velocity);
    f(animatedVelocity);
    if (m_UsesAxisOfRotation)
        f(axisOfRotation);
    f(rotation);
    if (m_UsesRotationalSpeed)
        f(rotationalSpeed);
    f(size);
    f(color);
    f(randomSeed);
    f(lifetime);
    f(startLifetime);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        f(emitAccumulator[a]);
}

void ParticleBuffer::Resize(uint32_t n)
{
    ForEachStoredArray([n](auto& values) { values.resize_uninitialized(n); });
}

// Arrays pointing at external memory move into blocks of their own here, even if their capacity
// already suffices.
void ParticleBuffer::Reserve(uint32_t n)
{
    ForEachStoredArray([n](auto& values) { values.reserve(n); });
}

void ParticleBuffer::SetUsesAxisOfRotation()
{
    m_UsesAxisOfRotation = true;
    // resize_initialized fills only from the old count onwards, so without the clear, elements
    // already present would keep their values. Calling this again therefore resets every axis.
    axisOfRotation.clear();
    axisOfRotation.resize_initialized(GetCount(), Vector3f::yAxis);
}

void ParticleBuffer::SetUsesRotationalSpeed()
{
    m_UsesRotationalSpeed = true;
    rotationalSpeed.clear();
    rotationalSpeed.resize_initialized(GetCount(), 0.0f);
}

void ParticleBuffer::SetNumEmitAccumulators(int n)
{
    // Keeps the number within the fixed emitAccumulator array: -1 becomes 0 and 5 becomes 2.
    n = n < 0 ? 0 : (n > kMaxEmitAccumulators ? kMaxEmitAccumulators : n);
    for (int a = m_NumEmitAccumulators; a < n; ++a)
    {
        // Storage left from an earlier, higher number may have a stale length and stale values, as
        // Resize skips it while unused. Going from 1 to 2 refills only accumulator 1; accumulator
        // 0 keeps its values.
        emitAccumulator[a].clear();
        emitAccumulator[a].resize_initialized(GetCount(), 0.0f);
    }
    m_NumEmitAccumulators = n;
}

void ParticleBuffer::AddParticle(const ScriptParticle& record)
{
    const uint32_t i = GetCount();
    // Scripts emit one particle a call: growing by doubling keeps a burst of n from copying every array n times.
    if (i + 1 > position.capacity() || !position.owns_memory())
        Reserve(i < 4 ? 8 : i * 2);
    // The slot must exist before CopyRecord writes to it by index. At 8 particles with room for 8,
    // the step above reserves 16 and this sets the count to 9. An optional array with less room
    // than position still grows here, to the exact count.
    Resize(i + 1);
    CopyRecord(i, record);
    // Has to follow CopyRecord, which has just written the record's own animated velocity and
    // accumulators.
    animatedVelocity[i] = Vector3f::zero;
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        emitAccumulator[a][i] = 0.0f;
}

// Does not resize: the buffer must already hold n particles, and those from n onwards stay
// unchanged.
void ParticleBuffer::CopyFromScript(const ScriptParticle* records, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        CopyRecord(i, records[i]);
}

void ParticleBuffer::CopyRecord(uint32_t i, const ScriptParticle& r)
{
    position[i] = r.position;
    velocity[i] = r.velocity;
    animatedVelocity[i] = r.animatedVelocity;
    if (m_UsesAxisOfRotation)
        axisOfRotation[i] = r.axisOfRotation;
    rotation[i] = r.rotation;
    if (m_UsesRotationalSpeed)
        rotationalSpeed[i] = r.angularVelocity;
    size[i] = r.size;
    color[i] = r.color;
    randomSeed[i] = r.randomSeed;
    lifetime[i] = r.lifetime;
    startLifetime[i] = r.startLifetime;
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        emitAccumulator[a][i] = r.emitAccumulator[a];
}

// Fields without a stored array are left untouched in the record: the axis, the angular velocity
// and the accumulators from m_NumEmitAccumulators up. The caller has to initialise them if it
// reads them afterwards. n must not exceed the particle count.
void ParticleBuffer::CopyToScript(ScriptParticle* records, uint32_t n) const
{
    for (uint32_t i = 0; i < n; ++i)
    {
        ScriptParticle& r = records[i];
        r.position = position[i];
        r.velocity = velocity[i];
        r.animatedVelocity = animatedVelocity[i];
        if (m_UsesAxisOfRotation)
            r.axisOfRotation = axisOfRotation[i];
        r.rotation = rotation[i];
        if (m_UsesRotationalSpeed)
            r.angularVelocity = rotationalSpeed[i];
        r.size = size[i];
        r.color = color[i];
        r.randomSeed = randomSeed[i];
        r.lifetime = lifetime[i];
        r.startLifetime = startLifetime[i];
        for (int a = 0; a < m_NumEmitAccumulators; ++a)
            r.emitAccumulator[a] = emitAccumulator[a][i];
    }
}

// Overwrites i and leaves j and the particle count as they are, so dropping a particle still takes
// a Resize by the caller.
void ParticleBuffer::CopyParticle(uint32_t i, uint32_t j)
{
    position[i] = position[j];
    velocity[i] = velocity[j];
    animatedVelocity[i] = animatedVelocity[j];
    if (m_UsesAxisOfRotation)
        axisOfRotation[i] = axisOfRotation[j];
    rotation[i] = rotation[j];
    if (m_UsesRotationalSpeed)
        rotationalSpeed[i] = rotationalSpeed[j];
    size[i] = size[j];
    color[i] = color[j];
    randomSeed[i] = randomSeed[j];
    lifetime[i] = lifetime[j];
    startLifetime[i] = startLifetime[j];
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        emitAccumulator[a][i] = emitAccumulator[a][j];
}

// Collision events need no update when particles trade places, because they hold no particle
// index.
void ParticleBuffer::Swap(uint32_t i, uint32_t j)
{
    SwapElements(position, i, j);
    SwapElements(velocity, i, j);
    SwapElements(animatedVelocity, i, j);
    if (m_UsesAxisOfRotation)
        SwapElements(axisOfRotation, i, j);
    SwapElements(rotation, i, j);
    if (m_UsesRotationalSpeed)
        SwapElements(rotationalSpeed, i, j);
    SwapElements(size, i, j);
    SwapElements(color, i, j);
    SwapElements(randomSeed, i, j);
    SwapElements(lifetime, i, j);
    SwapElements(startLifetime, i, j);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        SwapElements(emitAccumulator[a], i, j);
}

// The count of this buffer must be at least at + n beforehand, and source must be another buffer.
// Collision events are not copied.
void ParticleBuffer::CopyRange(const ParticleBuffer& source, uint32_t at, bool copyAxis, bool copyAccumulators)
{
    const uint32_t n = source.GetCount();
    CopyArrayRange(position, source.position, at, n);
    CopyArrayRange(velocity, source.velocity, at, n);
    CopyArrayRange(animatedVelocity, source.animatedVelocity, at, n);
    CopyArrayRange(rotation, source.rotation, at, n);
    // Rotational speed has no copy switch: it is taken whenever both buffers store it. The zeros
    // otherwise matter because Resize leaves new slots uninitialised.
    if (m_UsesRotationalSpeed)
    {
        if (source.m_UsesRotationalSpeed)
            CopyArrayRange(rotationalSpeed, source.rotationalSpeed, at, n);
        else
            for (uint32_t i = 0; i < n; ++i)
                rotationalSpeed[at + i] = 0.0f;
    }
    CopyArrayRange(size, source.size, at, n);
    CopyArrayRange(color, source.color, at, n);
    CopyArrayRange(randomSeed, source.randomSeed, at, n);
    CopyArrayRange(lifetime, source.lifetime, at, n);
    CopyArrayRange(startLifetime, source.startLifetime, at, n);
    // What the source does not store starts as a fresh particle's would, so the arrays stay in step.
    if (m_UsesAxisOfRotation)
    {
        if (copyAxis && source.m_UsesAxisOfRotation)
            CopyArrayRange(axisOfRotation, source.axisOfRotation, at, n);
        else
            for (uint32_t i = 0; i < n; ++i)
                axisOfRotation[at + i] = Vector3f::yAxis;
    }
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
    {
        // With two accumulators here and one in the source, accumulator 0 is copied and
        // accumulator 1 is zeroed.
        if (copyAccumulators && a < source.m_NumEmitAccumulators)
            CopyArrayRange(emitAccumulator[a], source.emitAccumulator[a], at, n);
        else
            for (uint32_t i = 0; i < n; ++i)
                emitAccumulator[a][at + i] = 0.0f;
    }
}

size_t ParticleBuffer::ExternalBlockSize(const ParticleBuffer& layout, uint32_t n)
{
    // Counts 4-byte words per particle: three vectors and six single values make 15, so 10
    // particles take 600 bytes. With rotational speed, axis and two accumulators it is 21 words,
    // or 84 bytes each. The sum must match the blocks AssignExternal takes.
    size_t words = 3 * 3 + 1 + 1 + 1 + 1 + 1 + 1;
    if (layout.m_UsesRotationalSpeed)
        words += 1;
    if (layout.m_UsesAxisOfRotation)
        words += 3;
    words += size_t(layout.m_NumEmitAccumulators);
    return words * 4 * size_t(n);
}

// The block needs ExternalBlockSize(*this, n) bytes, alignment for 4-byte values, and a lifetime
// as long as the arrays point into it. Memory the arrays owned is freed and its contents are not
// carried over, so the particles become whatever the block holds. The optional attributes must be
// set as they were when the block was laid out, since they shift everything behind them.
void ParticleBuffer::AssignExternal(void* block, uint32_t n)
{
    auto* cursor = static_cast<uint8_t*>(block);
    // Each call moves the cursor, so the order of these statements is the memory layout. For n =
    // 100, velocities start at byte 1200, rotations at 3600 and, without rotational speeds, sizes
    // at 4000.
    position.AssignExternal(TakeBlock<Vector3f>(cursor, n), n);
    velocity.AssignExternal(TakeBlock<Vector3f>(cursor, n), n);
    animatedVelocity.AssignExternal(TakeBlock<Vector3f>(cursor, n), n);
    rotation.AssignExternal(TakeBlock<float>(cursor, n), n);
    if (m_UsesRotationalSpeed)
        rotationalSpeed.AssignExternal(TakeBlock<float>(cursor, n), n);
    size.AssignExternal(TakeBlock<float>(cursor, n), n);
    color.AssignExternal(TakeBlock<ColorRGBA32>(cursor, n), n);
    randomSeed.AssignExternal(TakeBlock<uint32_t>(cursor, n), n);
    lifetime.AssignExternal(TakeBlock<float>(cursor, n), n);
    startLifetime.AssignExternal(TakeBlock<float>(cursor, n), n);
    // The axes come after the start lifetimes here, unlike their place in ForEachStoredArray, so
    // that order cannot be used to fill a block.
    if (m_UsesAxisOfRotation)
        axisOfRotation.AssignExternal(TakeBlock<Vector3f>(cursor, n), n);
    for (int a = 0; a < m_NumEmitAccumulators; ++a)
        emitAccumulator[a].AssignExternal(TakeBlock<float>(cursor, n), n);
}
