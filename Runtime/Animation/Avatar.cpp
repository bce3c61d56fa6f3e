/*
 * Builds, loads, stores and describes the skeleton constant that animators bind to. Binary data
 * enters through ReadBinary, which packs the stored constant into the avatar's allocator. Text
 * sources enter as a node list, from which BuildGenericSkeleton and then, where asked for,
 * BuildHuman and BuildRootMotionBone make the constant. m_Avatar points into m_Allocator, and
 * m_TOS turns the hashes in the constant back into strings, so pointer and table have to be
 * replaced together. WriteText goes the other way, from the constant to a node list. Users are
 * messaged after loading and before destruction, because they hold pointers into this memory.
 */
#include "Runtime/Animation/Avatar.h"

#include <algorithm>

#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/KinemoBlobTransfer.h"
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
// Block size in bytes given to the avatar's allocator. EnsureConstant separately reserves
// m_AvatarSize before its first record.
constexpr uint32_t kAvatarBlockSize = 4096;
}

IMPLEMENT_OBJECT_CLASS(Avatar)

template <class TransferFunction>
void Avatar::SourceNode::Transfer(TransferFunction& transfer)
{
    // The same function serves reading and writing text sources, so these strings are the stored
    // format: renaming one would cut existing sources off from the field.
    transfer.Transfer(path, "path");
    transfer.Transfer(position, "position");
    transfer.Transfer(rotation, "rotation");
    transfer.Transfer(scale, "scale");
    transfer.Transfer(axesType, "axesType");
    transfer.Transfer(preRotation, "preRotation");
    transfer.Transfer(postRotation, "postRotation");
    transfer.Transfer(sign, "sign");
    transfer.Transfer(limitMin, "limitMin");
    transfer.Transfer(limitMax, "limitMax");
    transfer.Transfer(length, "length");
}

template <class TransferFunction>
void Avatar::SourceHumanBone::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(bone, "bone");
    transfer.Transfer(path, "path");
    transfer.Transfer(mass, "mass");
}

template <class TransferFunction>
void Avatar::SourceHuman::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(bones, "bones");
    transfer.Transfer(scale, "scale");
    transfer.Transfer(armTwist, "armTwist");
    transfer.Transfer(foreArmTwist, "foreArmTwist");
    transfer.Transfer(upperLegTwist, "upperLegTwist");
    transfer.Transfer(legTwist, "legTwist");
    transfer.Transfer(armStretch, "armStretch");
    transfer.Transfer(legStretch, "legStretch");
    transfer.Transfer(feetSpacing, "feetSpacing");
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
    // Data stored under the first field name is read into the second. The conversion is registered
    // for AvatarConstant; the human description has an m_Skeleton of its own that keeps its name.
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
    // Sent after the base class has loaded and the constant is in place, so that users who bind
    // again on this message find the new data.
    DependencyList::SendMessageToAll(m_Users, kOnDidModifyAvatar);
}

bool Avatar::HasHumanSkeleton() const
{
    // Generic avatars carry a Human record too, so the record alone proves nothing; what counts is
    // a skeleton in it with at least one node.
    if (m_Avatar == nullptr || m_Avatar->m_Human.IsNull())
        return false;
    const Skeleton* skeleton = m_Avatar->m_Human->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->m_Count != 0;
}

bool Avatar::IsHuman() const
{
    // Stricter than HasHumanSkeleton: AwakeFromLoad warns about avatars that pass that test and
    // fail this one.
    return m_Avatar != nullptr && AvatarIsHuman(*m_Avatar);
}

void Avatar::CheckConsistency()
{
    // Without human nodes there is nothing to map, and the dereferences below rely on this test
    // for m_Avatar, its human and the human skeleton.
    if (!HasHumanSkeleton())
        return;
    const Skeleton& human = *m_Avatar->m_Human->m_Skeleton.Get();
    BlobArray<int32_t>& map = m_Avatar->m_HumanSkeletonIndexArray;
    // A matching length is taken as a valid map and its contents are not examined. A human
    // skeleton of 20 nodes with a map of 0 entries gets a new map of 20.
    if (map.count == human.m_Count)
        return;
    const Skeleton* avatar = m_Avatar->m_AvatarSkeleton.Get();
    if (!AllocateArray(m_Allocator, map, human.m_Count))
        return;
    // Human and avatar nodes are matched by the ids in their m_ID arrays, since one node has
    // different indices in the two skeletons. Without an avatar skeleton each entry becomes -1.
    for (uint32_t i = 0; i < human.m_Count; ++i)
        map[i] = avatar != nullptr ? SkeletonFindNode(*avatar, human.m_ID.Get()[i]) : -1;
}

AvatarConstant& Avatar::EnsureConstant()
{
    if (m_Avatar == nullptr)
    {
        // The reserve must come before the first allocation so that the constant lands in the
        // reserved memory.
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
    // The pointer goes before the memory it points into is released. m_AvatarSize is kept, so the
    // next EnsureConstant reserves that size again.
    m_Avatar = nullptr;
    m_TOS.clear();
    m_Allocator.ReleaseAll();
}

// The order of name, size, constant and string table is the one ReadBinary expects, and
// BuildTypeTree describes it; a change here has to be made in all three.
void Avatar::WriteBinary(BinaryWriteTransfer& transfer)
{
    transfer::WriteName(transfer, GetName());
    transfer.GetCachedWriter().WriteValue(m_AvatarSize);
    // An avatar without a constant gets a default one at this point, so writing can change
    // m_Avatar from null to a record.
    WriteAvatarConstant(transfer, EnsureConstant(), m_Allocator);
    transfer::WriteStringTable(transfer, m_TOS);
}

AvatarConstant* Avatar::ReadPackedConstant(BinaryReadTransfer& transfer)
{
    // Works in two stages: the first callback reads the constant as a tree in a scratch allocator,
    // and PackAvatarConstant is passed along to pack that tree for m_Allocator.
    return transfer::ReadPackedConstant<AvatarConstant>(
        m_AvatarSize, m_Allocator,
        [&](AvatarConstant& tree, memory::Allocator& scratch) { return ReadAvatarConstant(transfer, tree, scratch); },
        PackAvatarConstant);
}

void Avatar::ReadBinary(BinaryReadTransfer& transfer)
{
    ClipStreamReader stream(transfer);
    // Remembers whether the reader had failed before this object, so that the damage message below
    // isn't raised for an earlier failure.
    const bool hadError = stream.GetReader().HasError();
    std::string name;
    stream.String(name);
    SetName(name.c_str());
    stream.Value(m_AvatarSize);
    // Checked before the constant is touched, because a damaged name or size would make the reads
    // that follow start at the wrong place.
    bool sound = stream.Sound();
    if (sound)
    {
        // Memory of an earlier read stays until the avatar dies: users may still point into it.
        m_Avatar = nullptr;
        // A size beyond what the stream could describe is not reserved.
        if (uint64_t(m_AvatarSize) > uint64_t(stream.BytesLeft()) * 64u)
            m_AvatarSize = 0;
        m_Avatar = ReadPackedConstant(transfer);
        sound = m_Avatar != nullptr;
    }
    if (sound)
    {
        // A fresh stream reader is made because ReadPackedConstant has moved the transfer on since
        // the first one was used.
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
    // Constant and strings are dropped together, since either is useless without the other.
    // ClearConstant isn't used here because it would also release memory that users may still
    // hold.
    m_Avatar = nullptr;
    m_TOS.clear();
}

void Avatar::RemapReferences(PPtrRemapTransfer& transfer)
{
    // Only the base class is visited, because the avatar's own stored members are a size, the
    // constant and a table of strings, none of them an object reference.
    NamedObject::Transfer(transfer);
}

void Avatar::BuildTypeTree(TypeTreeBuilder& transfer)
{
    // Each BeginField needs its EndField, in nested order: the last one closes "Base", the one
    // before it "m_Avatar".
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
    SourceHuman human;
    std::string rootMotionBone;
    transfer.Transfer(nodes, "m_Nodes");
    transfer.Transfer(human, "m_Human");
    transfer.Transfer(rootMotionBone, "m_RootMotionBone");
    // A source without nodes is an avatar without a constant; it stores the default one.
    if (nodes.empty())
    {
        ClearConstant();
        return;
    }
    std::string error;
    // The short circuit keeps the order: the human and the root-motion bone need the generic
    // skeleton, and the first failure stops the chain with its own text in error. Empty bones or
    // an empty bone path skip their step and count as success.
    const bool built = BuildGenericSkeleton(nodes, error) && (human.bones.empty() || BuildHuman(human, error)) &&
                       (rootMotionBone.empty() || BuildRootMotionBone(rootMotionBone, error));
    if (!built)
    {
        // A later step may fail after the skeleton was built, so the part already made is dropped
        // as well; the avatar is never left half built by this path.
        ClearConstant();
        ErrorStringObject(FormatToString("The avatar '%s': %s", GetName(), error.c_str()), GetInstanceID());
    }
}

// Inverse of ReadText: hashes become paths through m_TOS, radians become degrees, and human bones
// are followed back to avatar nodes. The binary form stores the constant itself and needs none of
// this.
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
            // A pose shorter than the skeleton leaves the remaining nodes with the identity
            // transform that SourceNode starts with.
            if (i < pose.m_X.count)
            {
                const xform& x = pose.m_X[i];
                node.position = Vector3f(x.t.x, x.t.y, x.t.z);
                node.rotation = Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w);
                node.scale = Vector3f(x.s.x, x.s.y, x.s.z);
            }
            // A negative id means the node has no axes; axesType then stays -1, which
            // BuildGenericSkeleton reads back as no axes.
            if (const int32_t id = skeleton.m_Node.Get()[i].m_AxesId; id >= 0)
            {
                constexpr float kToDegrees = 57.2957795f;
                const Axes& a = skeleton.m_AxesArray[uint32_t(id)];
                node.axesType = int32_t(a.m_Type);
                node.preRotation = Quaternionf(a.m_PreQ.x, a.m_PreQ.y, a.m_PreQ.z, a.m_PreQ.w);
                node.postRotation = Quaternionf(a.m_PostQ.x, a.m_PostQ.y, a.m_PostQ.z, a.m_PostQ.w);
                node.sign = Vector3f(a.m_Sgn.x, a.m_Sgn.y, a.m_Sgn.z);
                // Limits are held in radians and written in degrees: 1.5708 becomes about 90.
                // BuildGenericSkeleton applies the reverse factor, so the two constants must stay
                // reciprocal.
                node.limitMin = Vector3f(a.m_Limit.m_Min.x, a.m_Limit.m_Min.y, a.m_Limit.m_Min.z) * kToDegrees;
                node.limitMax = Vector3f(a.m_Limit.m_Max.x, a.m_Limit.m_Max.y, a.m_Limit.m_Max.z) * kToDegrees;
                node.length = a.m_Length;
            }
            nodes.push_back(node);
        }
    }
    SourceHuman human;
    std::string rootMotionBone;
    // Reads m_Avatar without a test, so it may be called only where the constant is known to
    // exist; both uses below stand behind such a check. An index outside the skeleton, or an id
    // without a string, gives an empty path.
    const auto pathOf = [&](int32_t avatarNode) {
        const Skeleton* skeleton = m_Avatar->m_AvatarSkeleton.Get();
        const auto found = skeleton != nullptr && avatarNode >= 0 && uint32_t(avatarNode) < skeleton->m_Count
                               ? m_TOS.find(skeleton->m_ID.Get()[avatarNode])
                               : m_TOS.end();
        return found != m_TOS.end() ? found->second : std::string();
    };
    if (HasHumanSkeleton())
    {
        const Human& h = *m_Avatar->m_Human.Get();
        const BlobArray<int32_t>& map = m_Avatar->m_HumanSkeletonIndexArray;
        // Goes from human node to avatar node through the index map and from there to the path. A
        // bone that isn't assigned (negative index) or lies beyond the map is left out of the
        // list.
        const auto add = [&](const std::string& bone, int32_t humanNode, float mass) {
            if (humanNode >= 0 && uint32_t(humanNode) < map.count)
                human.bones.push_back(SourceHumanBone{bone, pathOf(map[uint32_t(humanNode)]), mass});
        };
        for (int b = 0; b < kHumanBoneCount; ++b)
            add(HumanBoneName(b), h.m_HumanBoneIndex[b], h.m_HumanBoneMass[b]);
        // A hand without a record is skipped. Phalanges are stored finger by finger, three to a
        // finger, so finger 1 with phalanx 2 sits at index 3 * 1 + 2 = 5. Their mass is written as
        // -1, which on reading stands for the default share.
        for (int hand = 0; hand < 2; ++hand)
            if (const Hand* record = (hand == 0 ? h.m_LeftHand : h.m_RightHand).Get())
                for (int f = 0; f < kFingerCount; ++f)
                    for (int p = 0; p < kPhalanxCount; ++p)
                        add(std::string(hand == 0 ? "LeftHand." : "RightHand.") + FingerName(f) + "." + PhalanxName(p),
                            record->m_HandBoneIndex[3 * f + p], -1);
        human.scale = h.m_Scale;
        human.armTwist = h.m_ArmTwist;
        human.foreArmTwist = h.m_ForeArmTwist;
        human.upperLegTwist = h.m_UpperLegTwist;
        human.legTwist = h.m_LegTwist;
        human.armStretch = h.m_ArmStretch;
        human.legStretch = h.m_LegStretch;
        human.feetSpacing = h.m_FeetSpacing;
    }
    // Stands apart from the human block because a generic avatar can have a root-motion bone too.
    // The null test also protects pathOf.
    if (m_Avatar != nullptr && m_Avatar->m_RootMotionBoneIndex >= 0)
        rootMotionBone = pathOf(m_Avatar->m_RootMotionBoneIndex);
    // Written even when there is no constant: the empty node list is what ReadText takes as an
    // avatar without one.
    transfer.Transfer(nodes, "m_Nodes");
    transfer.Transfer(human, "m_Human");
    transfer.Transfer(rootMotionBone, "m_RootMotionBone");
}

bool Avatar::BuildGenericSkeleton(const std::vector<SourceNode>& source, std::string& error)
{
    // Starts from an empty avatar, so the checks below can return false without cleaning up:
    // nothing is allocated until they have all passed.
    ClearConstant();
    // Parents first: a node's parent path is shorter, so ordering by depth (stable) puts every parent ahead.
    std::vector<const SourceNode*> order;
    // Pointers are sorted instead of nodes, which avoids copying strings. They point into source,
    // which stays unchanged for the whole call.
    for (const SourceNode& node : source)
        order.push_back(&node);
    // Depth is the number of path segments: "" gives 0, "Hips" gives 1 and "Hips/Spine" gives 2.
    // The root needs its own case, since counting slashes alone would place it level with its
    // children.
    const auto depth = [](const SourceNode* node) {
        return node->path.empty() ? 0 : 1 + std::count(node->path.begin(), node->path.end(), '/');
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const SourceNode* a, const SourceNode* b) { return depth(a) < depth(b); });
    // After the sort a root can only be in front, so looking at the first entry is enough. A
    // second root is caught below as a path listed twice.
    if (order.empty() || !order[0]->path.empty())
    {
        error = "the skeleton needs its root, the node of path \"\"";
        return false;
    }
    const uint32_t count = uint32_t(order.size());
    std::map<std::string, int32_t> indexOfPath;
    // The root keeps the -1 it starts with, which marks a node without a parent.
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
        // The parent path is everything before the last slash: "Hips/Spine" looks for "Hips", and
        // "Hips" looks for "", the root at index 0.
        const size_t slash = path.rfind('/');
        const std::string parentPath = slash == std::string::npos ? std::string() : path.substr(0, slash);
        // The map holds just the nodes handled so far. Because shallower nodes come first, a
        // listed parent is already in it, and each parent index ends up smaller than its child's.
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
    // Testing m_Avatar, not the reference c, matters: when memory runs out, c refers to the shared
    // static fallback, which must not be filled with this avatar's data.
    if (m_Avatar == nullptr || skeleton == nullptr)
    {
        error = "out of memory";
        ClearConstant();
        return false;
    }
    c.m_AvatarSkeleton.Set(skeleton);
    // The two local arrays just carry the allocation. Their storage belongs to m_Allocator and
    // outlives them, while the skeleton keeps bare pointers and a single m_Count for both.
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
    // The axes are counted first because their array is allocated once at its exact size. Axes
    // types of -1, 0, -1, 2 give two records, and the nodes get the axes ids -1, 0, -1, 1.
    uint32_t axesCount = 0;
    for (const SourceNode* node : order)
        axesCount += node->axesType >= 0 ? 1 : 0;
    if (!AllocateArray(m_Allocator, skeleton->m_AxesArray, axesCount))
    {
        error = "out of memory";
        ClearConstant();
        return false;
    }
    // Sources give limits in degrees and the constant holds radians, so a limit of 90 is stored as
    // about 1.5708.
    constexpr float kDegrees = 0.0174532924f;
    for (uint32_t i = 0, axes = 0; i < count; ++i)
    {
        const std::string& path = order[i]->path;
        const size_t slash = path.rfind('/');
        // The name is the last path segment, "Spine" for "Hips/Spine"; for a node directly below
        // the root, name and path are the same string.
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        nodes[i] = Node{parents[i], -1};
        if (const SourceNode& n = *order[i]; n.axesType >= 0)
        {
            Axes& a = skeleton->m_AxesArray[axes];
            a.m_PreQ = {n.preRotation.x, n.preRotation.y, n.preRotation.z, n.preRotation.w};
            a.m_PostQ = {n.postRotation.x, n.postRotation.y, n.postRotation.z, n.postRotation.w};
            a.m_Sgn = {n.sign.x, n.sign.y, n.sign.z, 1};
            a.m_Limit.m_Min = {n.limitMin.x * kDegrees, n.limitMin.y * kDegrees, n.limitMin.z * kDegrees, 0};
            a.m_Limit.m_Max = {n.limitMax.x * kDegrees, n.limitMax.y * kDegrees, n.limitMax.z * kDegrees, 0};
            a.m_Length = n.length;
            a.m_Type = uint32_t(n.axesType);
            nodes[i].m_AxesId = int32_t(axes++);
        }
        ids[i] = StringToHash(path.c_str());
        c.m_SkeletonNameIDArray[i] = StringToHash(name.c_str());
        // Both the path and the name go into the table, under their own hashes. emplace keeps an
        // existing entry, so nodes that share a name such as "End" add it once.
        m_TOS.emplace(ids[i], path);
        m_TOS.emplace(c.m_SkeletonNameIDArray[i], name);
    }
    // The constant has two pose records that start with equal values. They are separate
    // allocations, so a change to one leaves the other alone; WriteText takes the node transforms
    // from the default pose.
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
    // The Human record is created for generic avatars as well. HasHumanSkeleton looks past it to
    // the skeleton inside, which is BuildHuman's part to supply.
    c.m_Human.Set(AllocateRecord<Human>(m_Allocator));
    return true;
}
