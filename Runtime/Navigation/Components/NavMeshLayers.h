#pragma once

#include <string>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// One navigation layer: the area number of the mesh's polygons, with its name and the cost searches give it.
struct NavMeshLayerData
{
    enum EditFlags
    {
        kEditName = 1,
        kEditCost = 2,
    };

    std::string name;
    float cost = 1.0f;
    int32_t editType = kEditName | kEditCost;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The project's 32 navigation layers (manager slot 15). Agents copy the costs when they join the crowd.
class NavMeshLayers : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126)
    DECLARE_TRANSFER_FUNCTIONS()

    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;
    static constexpr int kNotWalkable = 1;

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshLayers() override;

    // The built-in layers' names, costs and flags; the user layers' costs and flags (their names stay).
    void Reset() override;

    // "Index out of bounds" and 0 outside 0..31.
    float GetLayerCost(int index) const;
    // index in 0..31.
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }
    // The layer's field name in the data: "Built-in Layer %d" or "User Layer %d".
    static std::string FieldName(int index);

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

NavMeshLayers* GetNavMeshLayers();
