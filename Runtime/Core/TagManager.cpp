/*
 * Maps tag and layer names to numbers and back in process-wide tables, while each TagManager
 * object holds its own sorting layers. Reading a TagManager first restores the built-in names and
 * then adds the user tags and layers from the data, so the lookup functions reflect the latest
 * read. Registration never overwrites: a name or number already in a table keeps its first
 * partner.
 */
#include "Runtime/Core/TagManager.h"

#include <map>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kBuiltinLayerCount = 8;
constexpr uint32_t kTagsMetaFlags = 0x800;
constexpr uint32_t kBuiltinLayerMetaFlags = 0x10;

struct TagTables
{
    // The two tag maps are filled independently and need not mirror each other: when two numbers
    // share a name, the name finds the first number but both numbers find the name.
    std::map<std::string, uint32_t> tagNames;
    std::map<uint32_t, std::string> tagNumbers;
    std::map<std::string, int> layerNames;
};

TagTables* s_Tables = nullptr;
std::string s_LayerNames[kLayerCount];

TagTables& Tables()
{
    // Also covers a call after CleanupTagManagerTables, which sets the pointer to null: the caller
    // gets new, empty tables instead of deleted ones.
    if (s_Tables == nullptr)
        s_Tables = new TagTables();
    return *s_Tables;
}

int TagManagerInstanceID()
{
    TagManager* manager = GetTagManagerPtr();
    return manager != nullptr ? manager->GetInstanceID() : 0;
}

void LogAlreadyRegistered(const std::string& message)
{
    LogMessage(message, 0, "", 0, kLogPlain, TagManagerInstanceID());
}

const char* LayerFieldName(int layer)
{
    // The names are static because the caller receives a bare pointer that must outlive the call.
    // Layer 7 gives "Builtin Layer 7" and layer 8 "User Layer 8"; these are the field names used
    // in the serialized data.
    static std::string names[kLayerCount];
    if (names[layer].empty())
        names[layer] = FormatToString(layer < kBuiltinLayerCount ? "Builtin Layer %d" : "User Layer %d", layer);
    return names[layer].c_str();
}
} // namespace

template <class TransferFunction>
void SortingLayerEntry::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(userID, "userID");
    transfer.Transfer(uniqueID, "uniqueID");
    transfer.Align();
}

void InitializeTagManagerTables()
{
    Tables();
}

void CleanupTagManagerTables()
{
    delete s_Tables;
    s_Tables = nullptr;
    for (std::string& name : s_LayerNames)
        name.clear();
}

TagManager* GetTagManagerPtr()
{
    Object* manager = GetManagerFromSlot(kTagManagerSlot);
    // The slot yields a plain Object, so the class ID is compared before the downcast.
    if (manager == nullptr || manager->GetClassIDOfInstance() != TagManager::kClassID)
        return nullptr;
    return static_cast<TagManager*>(manager);
}

int32_t StringToTag(const std::string& name)
{
    auto found = Tables().tagNames.find(name);
    return found != Tables().tagNames.end() ? int32_t(found->second) : -1;
}

std::string TagToString(uint32_t tag)
{
    auto found = Tables().tagNumbers.find(tag);
    return found != Tables().tagNumbers.end() ? found->second : std::string();
}

int32_t NameToLayer(const std::string& name)
{
    auto found = Tables().layerNames.find(name);
    return found != Tables().layerNames.end() ? found->second : -1;
}

std::string LayerToName(int32_t layer)
{
    // The unsigned cast checks both ends at once: -1 becomes 4294967295 and fails just as 32 does.
    if (uint32_t(layer) >= uint32_t(kLayerCount))
    {
        LogMessage("Layer index out of bounds", 0, "", 0, kLogError);
        return std::string();
    }
    return s_LayerNames[layer];
}

void RegisterDefaultTag(uint32_t tag, const std::string& name)
{
    TagTables& tables = Tables();
    // Repeated empty names are passed over without a log line, since the stored tag list ends with
    // an empty name.
    if (!tables.tagNames.emplace(name, tag).second && !name.empty())
        LogAlreadyRegistered("Default GameObject Tag: " + name + " already registered");
    if (!tables.tagNumbers.emplace(tag, name).second)
        LogAlreadyRegistered("Default GameObject Tag for name: " + name + " already registered");
}

void RegisterDefaultLayer(int layer, const std::string& name)
{
    if (uint32_t(layer) >= uint32_t(kLayerCount))
    {
        LogMessage("Layer index out of bounds", 0, "", 0, kLogError);
        return;
    }
    TagTables& tables = Tables();
    // The two directions are checked separately. Naming layer 9 "Water" logs a line and leaves
    // NameToLayer("Water") at 4, yet LayerToName(9) then gives "Water".
    if (!tables.layerNames.emplace(name, layer).second && !name.empty())
        LogAlreadyRegistered("Default GameObject BitMask: " + name + " already registered");
    if (!s_LayerNames[layer].empty())
        LogAlreadyRegistered("Default GameObject BitMask for name: " + name + " already registered");
    else
        s_LayerNames[layer] = name;
}

void RegisterDefaultTagsAndLayers()
{
    TagTables& tables = Tables();
    // Without clearing first, the registrations below would meet the names of an earlier read,
    // keep them and log each clash.
    tables.tagNames.clear();
    tables.tagNumbers.clear();
    tables.layerNames.clear();
    for (std::string& name : s_LayerNames)
        name.clear();
    // This reaches only the manager in the slot; a different instance being read gets its layers
    // from its own transfer.
    if (TagManager* manager = GetTagManagerPtr())
        manager->ResetSortingLayers();

    // Built-in tag numbers stay below kFirstUserTag, which keeps them out of the tag list that
    // Transfer writes.
    RegisterDefaultTag(0, "Untagged");
    RegisterDefaultTag(1, "Respawn");
    RegisterDefaultTag(2, "Finish");
    RegisterDefaultTag(3, "EditorOnly");
    RegisterDefaultTag(5, "MainCamera");
    RegisterDefaultTag(7, "GameController");
    RegisterDefaultTag(6, "Player");

    RegisterDefaultLayer(0, "Default");
    RegisterDefaultLayer(1, "TransparentFX");
    RegisterDefaultLayer(2, "Ignore Raycast");
    RegisterDefaultLayer(4, "Water");
    RegisterDefaultLayer(5, "UI");
}

IMPLEMENT_OBJECT_CLASS(TagManager)

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_DefaultSortingLayerIndex(0)
{
}

TagManager::~TagManager() = default;

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.assign(1, SortingLayerEntry{"Default", 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::SetSortingLayers(const std::vector<SortingLayerEntry>& layers)
{
    m_SortingLayers = layers;
    UpdateDefaultSortingLayerIndex();
}

void TagManager::UpdateDefaultSortingLayerIndex()
{
    // The default layer is the first one with userID 0. For userIDs 5, 0, 9 the index becomes 1.
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultSortingLayerIndex = int32_t(i);
            return;
        }
    }
    // A list without a default gets one at the front, so userIDs 5, 9 become 0, 5, 9 with index 0.
    // The list therefore never stays empty after this call.
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

uint32_t TagManager::SortingLayerUserIDForIndex(int value) const
{
    // The sum is made in 64 bits so that a large value cannot overflow int. With userIDs 5, 0, 9
    // and default index 1, value -1 gives 5, and value 2 lands on position 3, outside the list.
    int64_t position = int64_t(m_DefaultSortingLayerIndex) + value;
    if (position < 0 || position >= int64_t(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[size_t(position)].userID;
}

int TagManager::SortingLayerIndexForID(uint32_t uniqueID) const
{
    // ID 0 stands for the default layer, whose relative position is 0. An unknown ID gives 0 as
    // well, so callers cannot tell the two apart.
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return int(i) - m_DefaultSortingLayerIndex;
    return 0;
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Must come before any name is read, because it empties the tables that the reads below fill.
    if (transfer.IsReading())
        RegisterDefaultTagsAndLayers();

    std::vector<std::string> tags;
    if (transfer.IsWriting())
    {
        // Only the names are stored, in ascending order of number. Reading numbers them 20000,
        // 20001 and so on by position, so a tag keeps its number only if there are no gaps before
        // it.
        TagTables& tables = Tables();
        for (auto it = tables.tagNumbers.lower_bound(kFirstUserTag);
             it != tables.tagNumbers.end() && it->first <= kLastUserTag; ++it)
            tags.push_back(it->second);
        // The list ends with an empty name, added only when the last one is not empty. Tags "A",
        // "B" are written as "A", "B", ""; reading registers the empty name as 20002, so the next
        // write finds it and the list does not grow.
        if (tags.empty() || !tags.back().empty())
            tags.push_back(std::string());
    }
    transfer.Transfer(tags, "tags", kTagsMetaFlags);
    if (transfer.IsReading())
        for (size_t i = 0; i < tags.size(); ++i)
            RegisterDefaultTag(kFirstUserTag + uint32_t(i), tags[i]);

    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        std::string name;
        if (transfer.IsWriting())
            name = s_LayerNames[layer];
        // Every layer goes through the transfer, even a built-in one whose value is then ignored,
        // so reading and writing visit the same fields in the same order.
        transfer.Transfer(name, LayerFieldName(layer), layer < kBuiltinLayerCount ? kBuiltinLayerMetaFlags : 0);
        // The built-in names are always the defaults; what the data holds for them is dropped.
        if (transfer.IsReading() && layer >= kBuiltinLayerCount)
            RegisterDefaultLayer(layer, name);
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    // The default index is not stored, so it is worked out again once the layers are in place.
    if (transfer.IsReading())
        UpdateDefaultSortingLayerIndex();
}

IMPLEMENT_TRANSFER_FUNCTIONS(TagManager)
