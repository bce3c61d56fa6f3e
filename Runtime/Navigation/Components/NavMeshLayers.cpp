/*
 * Keeps the table of navigation layers that gives each area its name and search cost. Reset fills
 * in the defaults, Transfer stores each entry under its own field name, and agents read the costs
 * through GetLayerCost when they join the crowd.
 */
#include "Runtime/Navigation/Components/NavMeshLayers.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(NavMeshLayers)

namespace
{
// Fields a data file may still set but that describe themselves as fixed.
constexpr uint32_t kLayerFieldFixed = 16;
constexpr uint32_t kLayerFlagsField = 17;
} // namespace

// The flags for name and cost come from the editType held before this call, because editType
// itself is transferred last. A layer with only kEditCost, such as "Default", has a fixed name and
// an editable cost.
template <class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name", (editType & kEditName) ? 0 : kLayerFieldFixed);
    transfer.Transfer(cost, "cost", (editType & kEditCost) ? 0 : kLayerFieldFixed);
    transfer.Transfer(editType, "editType", kLayerFlagsField);
}

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    NavMeshLayers::Reset();
}

NavMeshLayers::~NavMeshLayers() = default;

void NavMeshLayers::Reset()
{
    Super::Reset();
    // The three arrays are parallel and indexed by layer number, so "Not Walkable" has to stay at
    // index 1 to match kNotWalkable.
    static const char* const kNames[kBuiltinLayerCount] = {"Default", "Not Walkable", "Jump"};
    static const float kCosts[kBuiltinLayerCount] = {1.0f, 1.0f, 2.0f};
    static const int32_t kEdit[kBuiltinLayerCount] = {NavMeshLayerData::kEditCost, 0, NavMeshLayerData::kEditCost};
    for (int i = 0; i < kLayerCount; ++i)
    {
        NavMeshLayerData& layer = m_Layers[i];
        if (i < kBuiltinLayerCount)
        {
            layer.name = kNames[i];
            layer.cost = kCosts[i];
            layer.editType = kEdit[i];
        }
        else
        {
            layer.cost = 1.0f;
            layer.editType = NavMeshLayerData::kEditName | NavMeshLayerData::kEditCost;
        }
    }
}

// Numbering restarts after the built-in layers: index 2 gives "Built-in Layer 2" and index 3 gives
// "User Layer 0". These strings are keys in the data, so changing them would leave stored layers
// unmatched.
std::string NavMeshLayers::FieldName(int index)
{
    return index < kBuiltinLayerCount ? FormatToString("Built-in Layer %d", index)
                                      : FormatToString("User Layer %d", index - kBuiltinLayerCount);
}

template <class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        const std::string field = FieldName(i);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(NavMeshLayers)

float NavMeshLayers::GetLayerCost(int index) const
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

NavMeshLayers* GetNavMeshLayers()
{
    // The cast relies on this slot holding a NavMeshLayers; callers test the result for null.
    return static_cast<NavMeshLayers*>(GetManagerFromSlot(kNavMeshLayersSlot));
}
