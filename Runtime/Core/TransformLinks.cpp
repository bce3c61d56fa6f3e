#include "Runtime/Core/TransformLinks.h"

#include <cstring>
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
constexpr uint32_t kReferenceBytes = 8;

// Where the links sit in a class's in-memory transfer (flags 0): the fixed-size fields before "m_Children",
// and those between it and "m_Father".
struct LinkLayout
{
    bool valid = false;
    uint32_t childrenOffset = 0;
    uint32_t bytesBetween = 0;
};

uint32_t AlignedEnd(uint32_t offset, const TypeTree& node)
{
    offset += uint32_t(node.m_ByteSize);
    if (node.m_MetaFlag & kFollowedByAlignMetaFlag)
        offset = (offset + 3u) & ~3u;
    return offset;
}

LinkLayout ComputeLayout(Transform& transform)
{
    LinkLayout layout;
    TypeTree tree;
    BuildObjectTypeTree(transform, tree, kNoTransferFlags);
    uint32_t offset = 0;
    bool inChildren = false;
    for (const TypeTree& field : tree.m_Children)
    {
        if (!inChildren && field.m_Name == "m_Children")
        {
            layout.childrenOffset = offset;
            inChildren = true;
            offset = 0;
            continue;
        }
        if (inChildren && field.m_Name == "m_Father")
        {
            layout.bytesBetween = offset;
            layout.valid = field.m_ByteSize == int(kReferenceBytes);
            return layout;
        }
        if (field.m_ByteSize < 0)
            return layout;
        offset = AlignedEnd(offset, field);
    }
    return layout;
}

const LinkLayout& LayoutFor(Transform& transform)
{
    // Main thread only, like every user of the links.
    static std::map<int, LinkLayout> layouts;
    const int classID = transform.GetClassIDOfInstance();
    auto found = layouts.find(classID);
    if (found == layouts.end())
        found = layouts.emplace(classID, ComputeLayout(transform)).first;
    return found->second;
}

void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}
} // namespace

bool SetTransformLinks(Transform& transform, int fatherID, const std::vector<int>& childIDs)
{
    const LinkLayout& layout = LayoutFor(transform);
    if (!layout.valid)
        return false;
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(transform, bytes, kNoTransferFlags);
    if (bytes.size() < layout.childrenOffset + 4)
        return false;
    int32_t oldCount = 0;
    std::memcpy(&oldCount, bytes.data() + layout.childrenOffset, 4);
    const size_t childrenEnd = layout.childrenOffset + 4 + size_t(oldCount) * kReferenceBytes;
    const size_t fatherOffset = childrenEnd + layout.bytesBetween;
    if (oldCount < 0 || fatherOffset + kReferenceBytes > bytes.size())
        return false;

    std::vector<uint8_t> edited(bytes.begin(), bytes.begin() + layout.childrenOffset);
    AppendInt(edited, int32_t(childIDs.size()));
    for (int child : childIDs)
    {
        AppendInt(edited, child);
        AppendInt(edited, 0);
    }
    edited.insert(edited.end(), bytes.begin() + ptrdiff_t(childrenEnd), bytes.begin() + ptrdiff_t(fatherOffset));
    AppendInt(edited, fatherID);
    AppendInt(edited, 0);
    edited.insert(edited.end(), bytes.begin() + ptrdiff_t(fatherOffset + kReferenceBytes), bytes.end());
    ReadObjectFromBuffer(transform, edited, kNoTransferFlags);
    return true;
}

std::vector<int> GetTransformChildIDs(const Transform& transform)
{
    std::vector<int> ids;
    ids.reserve(transform.GetChildrenInternal().size());
    for (const PPtr<Transform>& child : transform.GetChildrenInternal())
        ids.push_back(child.GetInstanceID());
    return ids;
}
