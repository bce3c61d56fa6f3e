/*
 * Turns a blend tree and the current parameter values into a list of weighted clips and one
 * blended duration. EvaluateBlendTree makes a single pass over the node array, pushing each node's
 * weight down to its children, so parents must be stored before their children.
 * ComputeBlendNodeWeights picks the weighting function for a blend node, and leaves with a
 * positive weight are written to the output. Output and workspace are allocated beforehand with a
 * fixed capacity and reused, and the capacity limits how many leaves or nodes an evaluation
 * handles. The remaining functions count and list leaves, or build a tree for one clip.
 */
#include "Runtime/Animation/BlendTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/ValueArrayOps.h"

namespace kinemo
{
namespace
{
bool IsLeaf(const BlendTreeNodeConstant& node)
{
    return node.m_ClipID != kNoClip;
}

// A motion without a record or clip has length 0, so its leaf can still be emitted with its weight
// but adds nothing to the tree's duration.
float ClipLength(const AnimationSet* clips, uint32_t motion)
{
    const AnimationSetClip* record = GetMotionClip(clips, motion);
    if (record == nullptr || record->m_Clip == nullptr)
        return 0;
    return record->m_Clip->m_StopTime - record->m_Clip->m_StartTime;
}

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return memory::ZeroedArray<BlendTreeInput>(allocator, 1);
}

// Frees the record alone; the value arrays it points to are not released here.
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    memory::ReleaseBlock(allocator, input);
}

BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator)
{
    auto* output = memory::ZeroedArray<BlendTreeOutput>(allocator, 1);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = memory::ZeroedArray<BlendTreeLeaf>(allocator, capacity);
    // If the leaf array can't be allocated, the record is still returned with capacity 0.
    // EvaluateBlendTree then writes no leaf and reports a duration of 1.
    output->m_Capacity = output->m_Leaves != nullptr ? capacity : 0;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The leaves go first, because their pointer is read from the record.
    memory::ReleaseBlock(allocator, output->m_Leaves);
    memory::ReleaseBlock(allocator, output);
}

// The capacity counts tree nodes. Blend vectors take two floats per node, as the freeform
// functions store a pair for each child.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, memory::Allocator& allocator)
{
    auto* workspace = memory::ZeroedArray<BlendTreeWorkspace>(allocator, 1);
    if (workspace == nullptr)
        return nullptr;
    workspace->m_NodeWeights = memory::ZeroedArray<float>(allocator, capacity);
    workspace->m_ChildWeights = memory::ZeroedArray<float>(allocator, capacity);
    workspace->m_CropIndices = memory::ZeroedArray<int32_t>(allocator, capacity);
    workspace->m_BlendVectors = memory::ZeroedArray<float>(allocator, capacity * 2);
    workspace->m_Capacity = capacity;
    // One failed array makes the whole workspace count as empty, so evaluation visits no node and
    // never touches a null array. The arrays that did succeed stay in the record until
    // DestroyBlendTreeWorkspace. With a requested capacity of 0, null arrays are no failure.
    if (capacity > 0 && (workspace->m_NodeWeights == nullptr || workspace->m_ChildWeights == nullptr ||
                         workspace->m_CropIndices == nullptr || workspace->m_BlendVectors == nullptr))
        workspace->m_Capacity = 0;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    memory::ReleaseBlock(allocator, workspace->m_NodeWeights);
    memory::ReleaseBlock(allocator, workspace->m_ChildWeights);
    memory::ReleaseBlock(allocator, workspace->m_CropIndices);
    memory::ReleaseBlock(allocator, workspace->m_BlendVectors);
    memory::ReleaseBlock(allocator, workspace);
}

// Gives weight to the two thresholds around x, in linear proportion. For thresholds 0, 1, 3 and x
// = 1.5 the weights are 0, (1.5 - 3) / (1 - 3) = 0.75 and (1.5 - 1) / (3 - 1) = 0.25. Thresholds
// must be in ascending order, since each child looks only at its direct neighbour on the side of
// x.
void Blend1dWeights(const float* t, uint32_t n, float* out, float x)
{
    if (n == 0)
        return;
    // Beyond either end the outermost child takes the full weight instead of extrapolating.
    x = std::clamp(x, t[0], t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        const bool above = x >= t[i];
        // The last child at or below x, or the first child above it, has no neighbour on that side
        // to fade towards.
        if (above ? i == n - 1 : i == 0)
        {
            out[i] = 1;
            continue;
        }
        const float b = above ? t[i + 1] : t[i - 1];
        if (above ? x > b : x < b)
            out[i] = 0;
        else
            out[i] = t[i] - b == 0 ? 1.0f : (x - b) / (t[i] - b);
    }
    // Children at one threshold, all at 1 there, share it equally; never the threshold value itself.
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
        sum += out[i];
    if (sum > 1)
        for (uint32_t i = 0; i < n; ++i)
            out[i] /= sum;
}

// Blends the two children whose directions enclose the input, plus a child at the origin if there
// is one. p holds x, y pairs, so it needs 2 * n floats.
void BlendSimpleDirectionalWeights(const float* p, uint32_t n, float* out, float x, float y)
{
    if (out == nullptr || p == nullptr || n == 0)
        return;
    std::fill(out, out + n, 0.0f);
    if (n == 1)
    {
        out[0] = 1;
        return;
    }
    // At the origin the input has no direction, so a child placed there takes everything; without
    // one, all children share equally.
    if (x == 0 && y == 0)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (p[2 * i] == 0 && p[2 * i + 1] == 0)
            {
                out[i] = 1;
                return;
            }
        std::fill(out, out + n, 1.0f / float(n));
        return;
    }
    int32_t a = -1, b = -1, centre = -1;
    float bestA = -100000, bestB = -100000;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float px = p[2 * i], py = p[2 * i + 1];
        if (px == 0 && py == 0)
        {
            if (centre >= 0)
                return;
            centre = int32_t(i);
            continue;
        }
        const float length = Length(px, py);
        const float dx = px / length, dy = py / length;
        const float dot = dx * x + dy * y;
        // The sign of the cross product tells on which side of the child's direction the input
        // lies. Each side keeps the child with the largest dot product, which is the one closest
        // in angle because the child direction is normalized.
        const float side = dx * y - dy * x;
        if (side > 0)
        {
            if (dot > bestA)
                bestA = dot, a = int32_t(i);
        }
        else if (dot > bestB)
            bestB = dot, b = int32_t(i);
    }
    // Stays 1 when children were found on one side only, so the whole weight then goes to the
    // centre child or is spread over all children.
    float c = 1;
    if (a >= 0 && b >= 0)
    {
        const float ax = p[2 * a], ay = p[2 * a + 1], bx = p[2 * b], by = p[2 * b + 1];
        // Solves input = wa * A + wb * B by Cramer's rule. With A = (1, 0), B = (0, 1) and input
        // (0.5, 0.25), wa is 0.5, wb is 0.25 and the centre keeps c = 0.25.
        const float det = ax * by - ay * bx;
        float wa = (x * by - y * bx) / det;
        float wb = (ax * y - ay * x) / det;
        c = 1 - wa - wb;
        // The input lies beyond the line from A to B. With the same A and B, input (1, 1) gives wa
        // = wb = 1 and c = -1, which is scaled to 0.5 each and no centre weight.
        if (c < 0)
        {
            c = 0;
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
        }
        else if (c > 1)
        {
            c = 1;
            wa = wb = 0;
        }
        out[a] = wa;
        out[b] = wb;
    }
    // Without a centre child the remainder is divided among all children, the two chosen ones
    // included, so the total stays 1.
    if (centre >= 0)
        out[centre] = c;
    else
        for (uint32_t i = 0; i < n; ++i)
            out[i] += c / float(n);
}

// Compares input and children by angle and by distance from the origin. The first loop stores both
// differences per child in v; the second lowers each child's weight according to its neighbours
// and then normalizes. out needs one float per child position and v needs two.
void BlendFreeformDirectionalWeights(const Blend2dDataConstant& data, float* out, float* v, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (n == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.data.Get();
    const float m = Length(x, y);
    const bool origin = x == 0 && y == 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float magnitude = i < data.m_ChildMagnitudeArray.count ? data.m_ChildMagnitudeArray[i] : 0;
        // The angle is undefined when either vector is zero, and the division below would yield
        // NaN, so only the magnitude difference is kept.
        if (origin || (p[i].x == 0 && p[i].y == 0))
        {
            v[2 * i] = 0;
            v[2 * i + 1] = m - magnitude;
            continue;
        }
        // Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp prevents
        // that.
        float angle = std::acos(std::clamp((p[i].x * x + p[i].y * y) / (m * Length(p[i].x, p[i].y)), -1.0f, 1.0f));
        // acos has no sign; the cross product restores it, so an input clockwise of the child gets
        // a negative angle.
        if (p[i].x * y - p[i].y * x < 0)
            angle = -angle;
        v[2 * i] = angle;
        v[2 * i + 1] = m - magnitude;
    }
    const float kPi = 3.14159265f;
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        float w = 1 - std::trunc(std::fabs(v[2 * i])) / kPi;
        if (i < data.m_ChildNeighborListArray.count)
        {
            const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
            for (uint32_t k = 0; k < list.m_NeighborArray.count; ++k)
            {
                const uint32_t j = list.m_NeighborArray[k];
                // Pair tables are n by n, indexed by child i plus neighbour j times n. Entries
                // outside the stored arrays are skipped, which leaves the weight as it was.
                const uint32_t e = i + j * n;
                if (j >= n || e >= data.m_ChildPairVectorArray.count || e >= data.m_ChildPairAvgMagInvArray.count)
                    continue;
                float gx = data.m_ChildPairVectorArray[e].x;
                const float gy = data.m_ChildPairVectorArray[e].y;
                const float f = data.m_ChildPairAvgMagInvArray[e];
                float a = v[2 * i];
                const float d = v[2 * i + 1];
                // A child at the origin has no direction of its own, so the pair's angle is taken
                // from the input's angle to the other child.
                if (p[i].x == 0 && p[i].y == 0)
                    gx = v[2 * j];
                else if (p[j].x == 0 && p[j].y == 0)
                    gx = a;
                else if (gx == 0 || origin)
                    a = gx;
                const float h = 1 - (a * gx + d * f * gy) / (gx * gx + gy * gy);
                // The smallest result over the neighbours wins, so once one neighbour cuts the
                // child to zero the rest can't change it.
                if (h <= 0)
                {
                    w = 0;
                    break;
                }
                w = std::min(w, h);
            }
        }
        out[i] = w;
        sum += w;
    }
    for (uint32_t i = 0; i < n; ++i)
        out[i] = sum > 0 ? out[i] / sum : 1.0f / float(n);
}

// Like the directional version, but v holds the plain offset from child to input. out needs one
// float per child position and v needs two.
void BlendFreeformCartesianWeights(const Blend2dDataConstant& data, float* out, float* v, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (n == 0)
        return;
    const Vector2f* p = data.m_ChildPositionArray.data.Get();
    for (uint32_t i = 0; i < n; ++i)
    {
        v[2 * i] = x - p[i].x;
        v[2 * i + 1] = y - p[i].y;
    }
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        float w = 1;
        if (i < data.m_ChildNeighborListArray.count)
        {
            const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
            for (uint32_t k = 0; k < list.m_NeighborArray.count; ++k)
            {
                const uint32_t j = list.m_NeighborArray[k];
                const uint32_t e = i + j * n;
                if (j == i || j >= n || e >= data.m_ChildPairVectorArray.count ||
                    e >= data.m_ChildPairAvgMagInvArray.count)
                    continue;
                const Vector2f g = data.m_ChildPairVectorArray[e];
                // The offset is projected on the pair vector: offset (0.5, 0), pair vector (2, 0)
                // and factor 0.25 give 1 - 0.25 * 1 = 0.75. At the child's own position the offset
                // is zero and no neighbour lowers the weight.
                const float h = 1 - data.m_ChildPairAvgMagInvArray[e] * (v[2 * i] * g.x + v[2 * i + 1] * g.y);
                if (h < 0)
                {
                    w = 0;
                    break;
                }
                w = std::min(w, h);
            }
        }
        out[i] = w;
        sum += w;
    }
    // Every child cut to zero: equal shares, as the directional case does, rather than a division by zero.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = sum > 0 ? out[i] / sum : 1.0f / float(n);
}

void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* out, float x,
                             float y)
{
    switch (node.m_BlendType)
    {
    case 0:
        if (const Blend1dDataConstant* data = node.m_Blend1dData.Get())
            Blend1dWeights(data->m_ChildThresholdArray.data.Get(),
                           std::min(data->m_ChildThresholdArray.count, node.m_ChildIndices.count), out, x);
        break;
    // The positions are passed as a flat float array, which relies on Vector2f being exactly two
    // packed floats.
    case 1:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            BlendSimpleDirectionalWeights(&data->m_ChildPositionArray.data.Get()->x,
                                          std::min(data->m_ChildPositionArray.count, node.m_ChildIndices.count), out, x,
                                          y);
        break;
    case 2:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            BlendFreeformDirectionalWeights(*data, out, workspace.m_BlendVectors, x, y);
        break;
    case 3:
        if (const Blend2dDataConstant* data = node.m_Blend2dData.Get())
            BlendFreeformCartesianWeights(*data, out, workspace.m_BlendVectors, x, y);
        break;
    default:
        break;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet* clips, uint32_t leafIndexOffset)
{
    // Clearing every ID first ends the list after the last leaf written. A completely filled list
    // has no end mark, so readers must also stop at m_Capacity.
    for (uint32_t i = 0; i < output.m_Capacity; ++i)
        output.m_Leaves[i].m_ClipID = kNoClip;
    output.m_Duration = 0;
    const uint32_t nodeCount = std::min(tree.m_NodeArray.count, workspace.m_Capacity);
    uint32_t emitted = 0, leaf = 0;
    if (nodeCount > 0)
        workspace.m_NodeWeights[0] = 1;
    for (uint32_t k = 0; k < nodeCount; ++k)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[k].Get();
        if (!IsLeaf(node))
        {
            const uint32_t children = std::min(node.m_ChildIndices.count, workspace.m_Capacity);
            if (children == 0)
                continue;
            const int32_t xi = IndexOfValueId(input.m_ValueConstant, node.m_BlendEventID);
            // A 1D node has no second parameter; index 0 just lets it pass the check below.
            const int32_t yi = node.m_BlendType != 0 ? IndexOfValueId(input.m_ValueConstant, node.m_BlendEventYID) : 0;
            float* weights = workspace.m_ChildWeights;
            if (xi >= 0 && yi >= 0 && input.m_Values != nullptr)
            {
                const auto value = [&](int32_t entry)
                {
                    const uint32_t index = input.m_ValueConstant->m_ValueArray[uint32_t(entry)].m_Index;
                    return index < input.m_Values->m_FloatCount ? input.m_Values->m_FloatValues.Get()[index] : 0.0f;
                };
                const float x = value(xi);
                const float y = node.m_BlendType != 0 ? value(yi) : 0.0f;
                ComputeBlendNodeWeights(node, workspace, weights, x, y);
            }
            else
                // A parameter the controller lacks blends as its default, 0, not as whatever the scratch held
                // from the last tree evaluated.
                ComputeBlendNodeWeights(node, workspace, weights, 0, 0);
            for (uint32_t l = 0; l < children; ++l)
            {
                const uint32_t child = node.m_ChildIndices[l];
                // Children beyond the nodes being evaluated are dropped, which keeps the write
                // inside m_NodeWeights.
                if (child < nodeCount)
                    workspace.m_NodeWeights[child] = weights[l] * workspace.m_NodeWeights[k];
            }
            continue;
        }
        if (workspace.m_NodeWeights[k] > 0 && emitted < output.m_Capacity)
        {
            // A negative m_Duration plays the clip in reverse. A 2 second clip with m_Duration -1
            // and weight 0.5 sets m_Reverse and adds 1 second to the tree's duration.
            const float length = ClipLength(clips, leafIndexOffset + leaf) * node.m_Duration;
            BlendTreeLeaf& out = output.m_Leaves[emitted++];
            out.m_Weight = workspace.m_NodeWeights[k];
            out.m_ClipID = node.m_ClipID;
            out.m_Reverse = length < 0;
            out.m_Mirror = node.m_Mirror;
            out.m_CycleOffset = node.m_CycleOffset;
            output.m_Duration += std::fabs(length) * out.m_Weight;
        }
        // Counts leaves without weight too, because clip records are addressed by a leaf's
        // position in the tree, not by its place in the output.
        ++leaf;
    }
    // With nothing to play the duration is 1 instead of 0, so dividing by it stays possible.
    if (emitted == 0)
        output.m_Duration = 1;
}

uint32_t GetBlendTreeLeafCount(const BlendTreeConstant& tree)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < tree.m_NodeArray.count; ++i)
        if (IsLeaf(*tree.m_NodeArray[i].Get()))
            ++count;
    return count;
}

// Writes one ID per leaf in node order, the same numbering EvaluateBlendTree uses. out must have
// room for GetBlendTreeLeafCount entries.
void GetBlendTreeLeafIDs(const BlendTreeConstant& tree, uint32_t* out)
{
    for (uint32_t i = 0; i < tree.m_NodeArray.count; ++i)
        if (IsLeaf(*tree.m_NodeArray[i].Get()))
            *out++ = tree.m_NodeArray[i]->m_ClipID;
}

namespace
{
uint32_t MaxBlended(const BlendTreeConstant& tree, uint32_t k, uint32_t depth)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[k].Get();
    if (IsLeaf(node))
        return 1;
    uint32_t m = 0, previous = 0;
    // Children come after their parents; the depth bound keeps a damaged tree from looping.
    for (uint32_t l = 0; l < node.m_ChildIndices.count && depth < tree.m_NodeArray.count; ++l)
    {
        const uint32_t child = node.m_ChildIndices[l];
        const uint32_t c = child > k && child < tree.m_NodeArray.count ? MaxBlended(tree, child, depth + 1) : 0;
        // A 1D node blends two adjacent children at a time, so its largest adjacent sum counts:
        // children with 1, 2 and 3 leaves give 5. Other types can weight all children at once and
        // give 6.
        if (node.m_BlendType == 0)
            m = std::max(m, c + previous);
        else
            m += c;
        previous = c;
    }
    return m;
}
} // namespace

uint32_t GetMaxBlendedLeaves(const BlendTreeConstant& tree)
{
    return tree.m_NodeArray.count == 0 ? 0 : MaxBlended(tree, 0, 0);
}

// Returns null if any allocation fails. With m_Duration 1 the leaf keeps the clip's own length and
// direction.
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator)
{
    auto* tree = AllocateRecord<BlendTreeConstant>(allocator);
    auto* node = AllocateRecord<BlendTreeNodeConstant>(allocator);
    if (tree == nullptr || node == nullptr || !AllocateArray(allocator, tree->m_NodeArray, 1))
        return nullptr;
    node->m_ClipID = clipID;
    node->m_Duration = 1;
    tree->m_NodeArray[0].Set(node);
    return tree;
}
} // namespace kinemo
