#include "Runtime/Animation/Avatar.h"

#include <algorithm>

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using namespace kinemo;

namespace
{
constexpr uint32_t kAvatarBlockSize = 4096;
}

IMPLEMENT_OBJECT_CLASS(Avatar)

template <class TransferFunction>
void Avatar::SourceNode::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(path, "path");
    transfer.Transfer(position, "position");
    transfer.Transfer(rotation, "rotation");
    transfer.Transfer(scale, "scale");
}

Avatar::Avatar(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Allocator(kAvatarBlockSize), m_Users(this)
{
}

Avatar::~Avatar()
{
    // Users drop their bindings before the memory they point into goes.
    DependencyList::SendMessageToAll(m_Users, kOnDidModifyAvatar);
    DependencyList::Clear(m_Users);
    m_TOS.clear();
    m_Allocator.ReleaseAll();
}

void Avatar::InitializeClass()
{
    RegisterFieldNameConversion("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldNameConversion("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // The pose conversions read the required bones and divide by the mass without testing them.
    if (HasHumanSkeleton() && !IsHuman())
        WarningStringObject(FormatToString("The avatar '%s' lacks a required human bone (hips, legs, feet, spine, "
                                           "head, arms or hands) or a positive total mass; it animates as a generic "
                                           "avatar",
                                           GetName()),
                            GetInstanceID());
    DependencyList::SendMessageToAll(m_Users, kOnDidModifyAvatar);
}

bool Avatar::HasHumanSkeleton() const
{
    if (m_Avatar == nullptr || m_Avatar->m_Human.IsNull())
        return false;
    const Skeleton* skeleton = m_Avatar->m_Human->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->m_Count != 0;
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && AvatarIsHuman(*m_Avatar);
}

void Avatar::CheckConsistency()
{
    if (!HasHumanSkeleton())
        return;
    const Skeleton& human = *m_Avatar->m_Human->m_Skeleton.Get();
    BlobArray<int32_t>& map = m_Avatar->m_HumanSkeletonIndexArray;
    if (map.count == human.m_Count)
        return;
    const Skeleton* avatar = m_Avatar->m_AvatarSkeleton.Get();
    if (!AllocateArray(m_Allocator, map, human.m_Count))
        return;
    for (uint32_t i = 0; i < human.m_Count; ++i)
        map[i] = avatar != nullptr ? SkeletonFindNode(*avatar, human.m_ID.Get()[i]) : -1;
}

AvatarConstant& Avatar::EnsureConstant()
{
    if (m_Avatar == nullptr)
    {
        m_Allocator.Reserve(m_AvatarSize);
        m_Avatar = AllocateRecord<AvatarConstant>(m_Allocator);
    }
    if (m_Avatar == nullptr)
    {
        // Out of memory: the stream still gets a whole (default) record.
        static AvatarConstant fallback;
        return fallback;
    }
    return *m_Avatar;
}

void Avatar::ClearConstant()
{
    m_Avatar = nullptr;
    m_TOS.clear();
    m_Allocator.ReleaseAll();
}

void Avatar::WriteBinary(BinaryWriteTransfer& transfer)
{
    transfer::WriteName(transfer, GetName());
    transfer.GetCachedWriter().WriteValue(m_AvatarSize);
    WriteAvatarConstant(transfer, EnsureConstant(), m_Allocator);
    transfer::WriteStringTable(transfer, m_TOS);
}

void Avatar::ReadBinary(BinaryReadTransfer& transfer)
{
    ClipStreamReader stream(transfer);
    const bool hadError = stream.GetReader().HasError();
    std::string name;
    stream.String(name);
    SetName(name.c_str());
    stream.Value(m_AvatarSize);
    bool sound = stream.Sound();
    if (sound)
    {
        // Memory of an earlier read stays until the avatar dies: users may still point into it.
        m_Avatar = nullptr;
        // A size beyond what the stream could describe is not reserved.
        if (uint64_t(m_AvatarSize) > uint64_t(stream.BytesLeft()) * 64u)
            m_AvatarSize = 0;
        m_Allocator.Reserve(m_AvatarSize);
        m_Avatar = AllocateRecord<AvatarConstant>(m_Allocator);
        sound = m_Avatar != nullptr && ReadAvatarConstant(transfer, *m_Avatar, m_Allocator);
    }
    if (sound)
    {
        ClipStreamReader table(transfer);
        transfer::ReadStringTable(table, m_TOS);
        sound = table.Sound();
    }
    if (sound)
        return;
    if (!hadError && !transfer.GetCachedReader().HasError())
        ErrorStringObject(FormatToString("The avatar '%s' is damaged (a stored count or index does not fit in its "
                                         "data); it loads without a skeleton",
                                         GetName()),
                          GetInstanceID());
    m_Avatar = nullptr;
    m_TOS.clear();
}

void Avatar::RemapReferences(PPtrRemapTransfer& transfer)
{
    NamedObject::Transfer(transfer);
}

void Avatar::BuildTypeTree(TypeTreeBuilder& transfer)
{
    transfer.BeginField("Base", GetClassName(), this, 0);
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    transfer.BeginField("m_Avatar", "AvatarConstant", nullptr, 0);
    transfer.SetVersion(3);
    BuildAvatarConstantTypeTree(transfer);
    transfer.EndField();
    transfer.Align();
    transfer::BuildStringTableTypeTree(transfer);
    transfer.EndField();
}

void Avatar::ReadText(TextReadTransfer& transfer)
{
    NamedObject::Transfer(transfer);
    std::vector<SourceNode> nodes;
    transfer.Transfer(nodes, "m_Nodes");
    // A source without nodes is an avatar without a constant; it stores the default one.
    if (nodes.empty())
    {
        ClearConstant();
        return;
    }
    std::string error;
    if (!BuildGenericSkeleton(nodes, error))
        ErrorStringObject(FormatToString("The avatar '%s': %s", GetName(), error.c_str()), GetInstanceID());
}

void Avatar::WriteText(TextWriteTransfer& transfer)
{
    NamedObject::Transfer(transfer);
    std::vector<SourceNode> nodes;
    if (m_Avatar != nullptr && !m_Avatar->m_AvatarSkeleton.IsNull() && !m_Avatar->m_DefaultPose.IsNull())
    {
        const Skeleton& skeleton = *m_Avatar->m_AvatarSkeleton.Get();
        const SkeletonPose& pose = *m_Avatar->m_DefaultPose.Get();
        for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        {
            SourceNode node;
            const auto found = m_TOS.find(skeleton.m_ID.Get()[i]);
            node.path = found != m_TOS.end() ? found->second : std::string();
            if (i < pose.m_X.count)
            {
                const xform& x = pose.m_X[i];
                node.position = Vector3f(x.t.x, x.t.y, x.t.z);
                node.rotation = Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w);
                node.scale = Vector3f(x.s.x, x.s.y, x.s.z);
            }
            nodes.push_back(node);
        }
    }
    transfer.Transfer(nodes, "m_Nodes");
}

bool Avatar::BuildGenericSkeleton(const std::vector<SourceNode>& source, std::string& error)
{
    ClearConstant();
    // Parents first: a node's parent path is shorter, so ordering by depth (stable) puts every parent ahead.
    std::vector<const SourceNode*> order;
    for (const SourceNode& node : source)
        order.push_back(&node);
    const auto depth = [](const SourceNode* node) {
        return node->path.empty() ? 0 : 1 + std::count(node->path.begin(), node->path.end(), '/');
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const SourceNode* a, const SourceNode* b) { return depth(a) < depth(b); });
    if (order.empty() || !order[0]->path.empty())
    {
        error = "the skeleton needs its root, the node of path \"\"";
        return false;
    }
    const uint32_t count = uint32_t(order.size());
    std::map<std::string, int32_t> indexOfPath;
    std::vector<int32_t> parents(count, -1);
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string& path = order[i]->path;
        if (!indexOfPath.emplace(path, int32_t(i)).second)
        {
            error = "the node path \"" + path + "\" is listed twice";
            return false;
        }
        if (i == 0)
            continue;
        const size_t slash = path.rfind('/');
        const std::string parentPath = slash == std::string::npos ? std::string() : path.substr(0, slash);
        const auto parent = indexOfPath.find(parentPath);
        if (parent == indexOfPath.end())
        {
            error = "the parent of node \"" + path + "\" is not listed";
            return false;
        }
        parents[i] = parent->second;
    }

    AvatarConstant& c = EnsureConstant();
    auto* skeleton = AllocateRecord<Skeleton>(m_Allocator);
    if (m_Avatar == nullptr || skeleton == nullptr)
    {
        error = "out of memory";
        ClearConstant();
        return false;
    }
    c.m_AvatarSkeleton.Set(skeleton);
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    if (!AllocateArray(m_Allocator, nodes, count) || !AllocateArray(m_Allocator, ids, count) ||
        !AllocateArray(m_Allocator, c.m_SkeletonNameIDArray, count))
    {
        error = "out of memory";
        ClearConstant();
        return false;
    }
    skeleton->m_Count = count;
    skeleton->m_Node.Set(nodes.data.Get());
    skeleton->m_ID.Set(ids.data.Get());
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string& path = order[i]->path;
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        nodes[i] = Node{parents[i], -1};
        ids[i] = StringToHash(path.c_str());
        c.m_SkeletonNameIDArray[i] = StringToHash(name.c_str());
        m_TOS.emplace(ids[i], path);
        m_TOS.emplace(c.m_SkeletonNameIDArray[i], name);
    }
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, m_Allocator);
    SkeletonPose* defaultPose = CreateSkeletonPose(*skeleton, m_Allocator);
    for (uint32_t i = 0; pose != nullptr && defaultPose != nullptr && i < count; ++i)
    {
        const SourceNode& n = *order[i];
        const xform x{{n.position.x, n.position.y, n.position.z, 0},
                      {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w},
                      {n.scale.x, n.scale.y, n.scale.z, 1}};
        pose->m_X[i] = x;
        defaultPose->m_X[i] = x;
    }
    c.m_AvatarSkeletonPose.Set(pose);
    c.m_DefaultPose.Set(defaultPose);
    c.m_Human.Set(AllocateRecord<Human>(m_Allocator));
    return true;
}
