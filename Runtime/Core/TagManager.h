#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

constexpr int kLayerCount = 32;
constexpr uint32_t kFirstUserTag = 20000;
constexpr uint32_t kLastUserTag = 30000;

struct SortingLayerEntry
{
    std::string name;
    uint32_t userID = 0;
    uint32_t uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The global manager of tag names, layer names and sorting layers. Reading it rebuilds the
// process-wide lookup tables.
class TagManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78)

    TagManager(MemLabelId label, ObjectCreationMode mode);
    ~TagManager() override;

    bool IsSharedAssetData() const override { return true; }

    DECLARE_TRANSFER_FUNCTIONS()

    // The userID of the layer at default index + value; 0 outside the list.
    uint32_t SortingLayerUserIDForIndex(int value) const;
    // Position relative to the default layer of the first entry with that uniqueID; 0 when none.
    int SortingLayerIndexForID(uint32_t uniqueID) const;

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    void SetSortingLayers(const std::vector<SortingLayerEntry>& layers);

private:
    friend void RegisterDefaultTagsAndLayers();
    void ResetSortingLayers();
    void UpdateDefaultSortingLayerIndex();

    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex;
};

// The tag manager in manager slot 2, or null.
TagManager* GetTagManagerPtr();

// -1 when the name is not registered.
int32_t StringToTag(const std::string& name);
// "" when the number is not registered.
std::string TagToString(uint32_t tag);
// -1 when the name is not registered.
int32_t NameToLayer(const std::string& name);
// The layer's name (possibly empty); an index outside 0..31 logs an error and gives "".
std::string LayerToName(int32_t layer);

void RegisterDefaultTagsAndLayers();
void RegisterDefaultTag(uint32_t tag, const std::string& name);
void RegisterDefaultLayer(int layer, const std::string& name);

// Start-up and shutdown of the lookup tables; the tables hold nothing until a tag manager is read.
void InitializeTagManagerTables();
void CleanupTagManagerTables();
