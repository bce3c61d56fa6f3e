#pragma once

#include <cstdint>

// Evaluation of the blend trees a state plays: the weighted leaves (clips) of a tree for the current
// parameter values, and the tree's blended duration. The records are sized once, for the largest tree.
namespace kinemo
{
struct AnimationSet;
struct BlendTreeConstant;
struct BlendTreeNodeConstant;
struct Blend2dDataConstant;
struct ValueArray;
struct ValueArrayConstant;
namespace memory
{
class Allocator;
}

constexpr uint32_t kNoClip = 0xFFFFFFFFu;

struct BlendTreeInput
{
    const ValueArrayConstant* m_ValueConstant;
    const ValueArray* m_Values;
};

struct BlendTreeLeaf
{
    float m_Weight;
    uint32_t m_ClipID; // kNoClip ends the list
    bool m_Reverse;
    bool m_Mirror;
    float m_CycleOffset;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_Leaves;
    uint32_t m_Capacity;
    float m_Duration;
};

struct BlendTreeWorkspace
{
    float* m_NodeWeights;
    float* m_ChildWeights;
    int32_t* m_CropIndices;
    float* m_BlendVectors; // pairs
    uint32_t m_Capacity;
};

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, memory::Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// Leaf j reads its clip length from clip record leafIndexOffset + j of the set (null: length 0).
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const AnimationSet* clips, uint32_t leafIndexOffset);
uint32_t GetBlendTreeLeafCount(const BlendTreeConstant& tree);
void GetBlendTreeLeafIDs(const BlendTreeConstant& tree, uint32_t* out);
// How many leaves can carry weight at once.
uint32_t GetMaxBlendedLeaves(const BlendTreeConstant& tree);
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, memory::Allocator& allocator);

void Blend1dWeights(const float* thresholds, uint32_t count, float* out, float x);
void BlendSimpleDirectionalWeights(const float* positions, uint32_t count, float* out, float x, float y);
void BlendFreeformDirectionalWeights(const Blend2dDataConstant& data, float* out, float* blendVectors, float x,
                                     float y);
void BlendFreeformCartesianWeights(const Blend2dDataConstant& data, float* out, float* blendVectors, float x, float y);
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* out, float x,
                             float y);

} // namespace kinemo
