// The human description and the root-motion chain of an avatar built from a content source, on top of the
// generic skeleton BuildGenericSkeleton made.
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/HumanSkeletonPose.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

using namespace kinemo;

namespace
{
// Every human bone name and phalanx name ("LeftHand.Index.Proximal") with its slot: bones 0..23, then the left
// hand's 15 phalanges, then the right hand's.
std::map<std::string, int> HumanBuildSlots()
{
    // The keys are the exact spellings a source has to use, since MapHumanBuildSlots looks them up
    // with a plain, case-sensitive find.
    std::map<std::string, int> slots;
    for (int b = 0; b < kHumanBoneCount; ++b)
        slots[HumanBoneName(b)] = b;
    // Each finger takes three consecutive slots, so the stride of 3 has to agree with the phalanx
    // count. With 24 bones and 15 phalanges a hand, finger 1, phalanx 2 of the right hand lands on
    // 24 + 15 + 3 + 2 = 44, and the same phalanx of the left hand on 29.
    for (int hand = 0; hand < 2; ++hand)
        for (int f = 0; f < kFingerCount; ++f)
            for (int p = 0; p < kPhalanxCount; ++p)
                slots[std::string(hand == 0 ? "LeftHand." : "RightHand.") + FingerName(f) + "." + PhalanxName(p)] =
                    kHumanBoneCount + hand * kHandBoneCount + 3 * f + p;
    return slots;
}

// The node index is not checked here, so callers pass one that is 0 or more. A negative result
// means the node has no parent, which is what ends the upward walks.
int32_t HumanBuildParent(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node.Get()[node].m_ParentId;
}

// The avatar node of every human bone and phalanx slot the source names (-1 for the others), and the masses the
// source gives the bones (-1 for none).
bool MapHumanBuildSlots(const Avatar::SourceHuman& source, const Skeleton& avatar,
                        std::vector<int32_t>& avatarNodeOfSlot, std::vector<float>& masses, std::string& error)
{
    const std::map<std::string, int> names = HumanBuildSlots();
    for (const Avatar::SourceHumanBone& bone : source.bones)
    {
        const auto slot = names.find(bone.bone);
        if (slot == names.end())
        {
            error = "\"" + bone.bone + "\" is not a human bone";
            return false;
        }
        // Nodes are found by the hash of their path, so the source's path has to match the one the
        // skeleton's ids were made from, character for character.
        const int32_t node = SkeletonFindNode(avatar, StringToHash(bone.path.c_str()));
        if (node < 0)
        {
            error = "the human bone " + bone.bone + " names the node \"" + bone.path + "\", which is not listed";
            return false;
        }
        // The slots start at -1, so any other value means an earlier entry already claimed this
        // one.
        if (avatarNodeOfSlot[size_t(slot->second)] != -1)
        {
            error = "the human bone " + bone.bone + " is listed twice";
            return false;
        }
        avatarNodeOfSlot[size_t(slot->second)] = node;
        // The masses have one entry per body bone and none for phalanges. Without this test a
        // finger's slot, 24 or higher, would write past the end of the vector.
        if (slot->second < kHumanBoneCount)
            masses[size_t(slot->second)] = bone.mass;
    }
    return true;
}

// The human skeleton's nodes: the hips' parent and every node between it and a human bone. Returns a bone's node
// that does not hang below the root, -1 when all do.
int32_t IncludeHumanBuildNodes(const Skeleton& avatar, int32_t root, const std::vector<int32_t>& avatarNodeOfSlot,
                               std::vector<bool>& included)
{
    // The root is marked before any walk starts, because the walks below stop on the first marked
    // node.
    included[size_t(root)] = true;
    for (int32_t node : avatarNodeOfSlot)
    {
        int32_t at = node;
        // Climbs until it meets a marked node. Whatever is marked already leads up to the root,
        // since a walk that missed it would have returned at once, so meeting any marked node
        // proves this bone hangs below the root. An unused slot (-1) skips the loop.
        while (at >= 0 && !included[size_t(at)])
        {
            included[size_t(at)] = true;
            at = HumanBuildParent(avatar, at);
        }
        // Here the walk ran off the top of the hierarchy without meeting the root. The test on the
        // node keeps unused slots from being reported as strays.
        if (node >= 0 && at < 0)
            return node;
    }
    return -1;
}

// The human skeleton from the included nodes in the avatar's order, with their axes, and the index arrays both
// ways between it and the avatar's; null when out of memory.
Skeleton* AllocateHumanBuildSkeleton(AvatarConstant& c, memory::Allocator& allocator,
                                     const std::vector<int32_t>& avatarOfHuman,
                                     const std::vector<int32_t>& humanOfAvatar)
{
    const Skeleton& avatar = *c.m_AvatarSkeleton.Get();
    const uint32_t count = uint32_t(avatarOfHuman.size());
    auto* skeleton = AllocateRecord<Skeleton>(allocator);
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    // The axes are counted first because their array is allocated once at its final size, and not
    // every node has axes.
    uint32_t axesCount = 0;
    for (int32_t node : avatarOfHuman)
        axesCount += avatar.m_Node.Get()[node].m_AxesId >= 0 ? 1 : 0;
    if (skeleton == nullptr || !AllocateArray(allocator, nodes, count) || !AllocateArray(allocator, ids, count) ||
        !AllocateArray(allocator, skeleton->m_AxesArray, axesCount) ||
        !AllocateArray(allocator, c.m_HumanSkeletonIndexArray, count) ||
        !AllocateArray(allocator, c.m_HumanSkeletonReverseIndexArray, avatar.m_Count))
        return nullptr;
    skeleton->m_Count = count;
    // The skeleton is pointed at the storage of the local arrays, so the writes through nodes[i]
    // and ids[i] below fill the skeleton itself.
    skeleton->m_Node.Set(nodes.data.Get());
    skeleton->m_ID.Set(ids.data.Get());
    uint32_t axesAt = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t node = avatarOfHuman[i];
        const Node& from = avatar.m_Node.Get()[node];
        // Parents are renumbered from avatar to human indices. Entry 0 is taken to be the root,
        // which holds as long as the avatar lists parents before their children. Its own parent is
        // outside the human skeleton, hence -1.
        nodes[i].m_ParentId = i == 0 ? -1 : humanOfAvatar[size_t(from.m_ParentId)];
        nodes[i].m_AxesId = -1;
        if (from.m_AxesId >= 0)
        {
            // Axes are packed without gaps, so their ids change too: if only the second and fourth
            // human nodes have axes, those nodes get ids 0 and 1.
            skeleton->m_AxesArray[axesAt] = avatar.m_AxesArray[uint32_t(from.m_AxesId)];
            nodes[i].m_AxesId = int32_t(axesAt++);
        }
        ids[i] = avatar.m_ID.Get()[node];
        c.m_HumanSkeletonIndexArray[i] = node;
    }
    // Avatar nodes outside the human skeleton get -1 in the reverse array.
    for (uint32_t i = 0; i < avatar.m_Count; ++i)
        c.m_HumanSkeletonReverseIndexArray[i] = humanOfAvatar[i];
    return skeleton;
}

// Each bone's node in the human skeleton, and the masses: the source's or the defaults, summing to one.
void SetHumanBuildBones(Human& human, const std::vector<int32_t>& avatarNodeOfSlot,
                        const std::vector<int32_t>& humanOfAvatar, const std::vector<float>& masses)
{
    float total = 0;
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        human.m_HumanBoneIndex[b] = avatarNodeOfSlot[size_t(b)] >= 0 ? humanOfAvatar[size_t(avatarNodeOfSlot[size_t(b)])] : -1;
        // A negative mass selects the default, while an explicit 0 is kept as given.
        human.m_HumanBoneMass[b] = masses[size_t(b)] >= 0 ? masses[size_t(b)] : kDefaultBoneMass[b];
        total += human.m_HumanBoneMass[b];
    }
    // Given and default masses are scaled together: with a total of 2, a bone of 0.5 ends at 0.25.
    // A total of 0 skips the division and leaves the masses as they are.
    for (int b = 0; total > 0 && b < kHumanBoneCount; ++b)
        human.m_HumanBoneMass[b] /= total;
}

// Both hands, each with its phalanges' nodes in the human skeleton; a hand without any is there but absent.
bool AddHumanBuildHands(Human& human, memory::Allocator& allocator, const std::vector<int32_t>& avatarNodeOfSlot,
                        const std::vector<int32_t>& humanOfAvatar)
{
    for (int hand = 0; hand < 2; ++hand)
    {
        auto* record = AllocateRecord<Hand>(allocator);
        if (record == nullptr)
            return false;
        InitHand(*record);
        bool any = false;
        for (int i = 0; i < kHandBoneCount; ++i)
        {
            // Phalanx i of a hand follows the slot order of HumanBuildSlots, so i = 4 of the right
            // hand reads slot 24 + 15 + 4 = 43.
            const int32_t node = avatarNodeOfSlot[size_t(kHumanBoneCount + hand * kHandBoneCount + i)];
            record->m_HandBoneIndex[i] = node >= 0 ? humanOfAvatar[size_t(node)] : -1;
            any = any || node >= 0;
        }
        (hand == 0 ? human.m_LeftHand : human.m_RightHand).Set(record);
        (hand == 0 ? human.m_HasLeftHand : human.m_HasRightHand) = any;
    }
    return true;
}

void CopyHumanBuildSettings(Human& human, const Avatar::SourceHuman& source)
{
    human.m_Scale = source.scale;
    human.m_ArmTwist = source.armTwist;
    human.m_ForeArmTwist = source.foreArmTwist;
    human.m_UpperLegTwist = source.upperLegTwist;
    human.m_LegTwist = source.legTwist;
    human.m_ArmStretch = source.armStretch;
    human.m_LegStretch = source.legStretch;
    human.m_FeetSpacing = source.feetSpacing;
}

// The body's rest frame, so that a pose whose root is that frame and whose muscles are 0 is the rest pose.
void SetHumanBuildRestFrame(Human& human, const Skeleton& skeleton, const SkeletonPose& pose,
                            memory::Allocator& allocator)
{
    // An incomplete human keeps the root frame it already had, and the build carries on.
    if (!HumanIsComplete(human))
        return;
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    if (global == nullptr)
        return;
    // The pose holds each node relative to its parent, but a centre of mass needs all bones in one
    // common space.
    SkeletonPoseComputeGlobal(skeleton, pose, *global);
    human.m_RootX = xform{HumanCenterOfMass(human, *global), HumanBodyOrientation(human, *global), {1, 1, 1, 1}};
    human.m_RootX.t.w = 0;
}
} // namespace

// Checks on the source come before the first write to the avatar, so a rejected description leaves
// the existing human data as it was. Running out of memory is reported later, when the record is
// already partly filled. The Human record has to exist beforehand, as it is filled in place.
bool Avatar::BuildHuman(const SourceHuman& source, std::string& error)
{
    if (m_Avatar == nullptr || m_Avatar->m_AvatarSkeleton.IsNull() || m_Avatar->m_Human.IsNull())
    {
        error = "the human needs a skeleton";
        return false;
    }
    AvatarConstant& c = *m_Avatar;
    const Skeleton& avatar = *c.m_AvatarSkeleton.Get();
    const SkeletonPose& rest = *c.m_DefaultPose.Get();
    const int slotCount = kHumanBoneCount + 2 * kHandBoneCount;
    std::vector<int32_t> avatarNodeOfSlot(size_t(slotCount), -1);
    std::vector<float> masses(kHumanBoneCount, -1.0f);
    if (!MapHumanBuildSlots(source, avatar, avatarNodeOfSlot, masses, error))
        return false;
    // Slot 0 is the Hips, whose parent becomes node 0 of the human skeleton.
    const int32_t hips = avatarNodeOfSlot[0];
    const int32_t root = hips >= 0 ? HumanBuildParent(avatar, hips) : -1;
    if (root < 0)
    {
        error = hips < 0 ? "the human needs its Hips" : "the Hips need a parent node to hang the body from";
        return false;
    }
    std::vector<bool> included(avatar.m_Count, false);
    if (const int32_t stray = IncludeHumanBuildNodes(avatar, root, avatarNodeOfSlot, included); stray >= 0)
    {
        const auto name = m_TOS.find(avatar.m_ID.Get()[stray]);
        error = "the human bone on \"" + (name != m_TOS.end() ? name->second : std::string()) +
                "\" does not hang below the Hips' parent";
        return false;
    }
    // The two index maps are inverses over the included nodes. If avatar nodes 1, 2 and 4 are
    // included, avatarOfHuman is {1, 2, 4} and humanOfAvatar holds 0, 1 and 2 at those places and
    // -1 elsewhere.
    std::vector<int32_t> humanOfAvatar(avatar.m_Count, -1);
    std::vector<int32_t> avatarOfHuman;
    for (uint32_t i = 0; i < avatar.m_Count; ++i)
        if (included[i])
        {
            humanOfAvatar[i] = int32_t(avatarOfHuman.size());
            avatarOfHuman.push_back(int32_t(i));
        }

    Human& human = *c.m_Human.Get();
    // Runs ahead of the writes below so that its starting values cannot replace them.
    InitHuman(human);
    Skeleton* skeleton = AllocateHumanBuildSkeleton(c, m_Allocator, avatarOfHuman, humanOfAvatar);
    if (skeleton == nullptr)
    {
        error = "out of memory";
        return false;
    }
    human.m_Skeleton.Set(skeleton);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, m_Allocator);
    if (pose == nullptr)
    {
        error = "out of memory";
        return false;
    }
    // The root's own place is the avatar's business: the body's rest pose starts from it unmoved.
    for (uint32_t i = 1; i < skeleton->m_Count; ++i)
        pose->m_X[i] = rest.m_X[uint32_t(avatarOfHuman[i])];
    human.m_SkeletonPose.Set(pose);
    // The bone indices and masses have to be in place before SetHumanBuildRestFrame works out the
    // centre of mass.
    SetHumanBuildBones(human, avatarNodeOfSlot, humanOfAvatar, masses);
    if (!AddHumanBuildHands(human, m_Allocator, avatarNodeOfSlot, humanOfAvatar))
    {
        error = "out of memory";
        return false;
    }
    CopyHumanBuildSettings(human, source);
    SetHumanBuildRestFrame(human, *skeleton, *pose, m_Allocator);
    return true;
}

// Builds a small skeleton of just the nodes from the top of the hierarchy down to the named bone,
// with their rest pose, and stores the bone's combined rest transform.
bool Avatar::BuildRootMotionBone(const std::string& path, std::string& error)
{
    if (m_Avatar == nullptr || m_Avatar->m_AvatarSkeleton.IsNull())
    {
        error = "the root-motion bone needs a skeleton";
        return false;
    }
    AvatarConstant& c = *m_Avatar;
    const Skeleton& avatar = *c.m_AvatarSkeleton.Get();
    const int32_t bone = SkeletonFindNode(avatar, StringToHash(path.c_str()));
    if (bone < 0)
    {
        error = "the root-motion bone \"" + path + "\" is not listed";
        return false;
    }
    // The walk goes upward but inserts at the front, so the chain reads from the top down: bone 5
    // under node 2 under node 0 gives {0, 2, 5}. It holds at least the bone itself.
    std::vector<int32_t> chain;
    for (int32_t at = bone; at >= 0; at = HumanBuildParent(avatar, at))
        chain.insert(chain.begin(), at);
    const uint32_t count = uint32_t(chain.size());
    auto* skeleton = AllocateRecord<Skeleton>(m_Allocator);
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    if (skeleton == nullptr || !AllocateArray(m_Allocator, nodes, count) || !AllocateArray(m_Allocator, ids, count) ||
        !AllocateArray(m_Allocator, c.m_RootMotionSkeletonIndexArray, count))
    {
        error = "out of memory";
        return false;
    }
    skeleton->m_Count = count;
    skeleton->m_Node.Set(nodes.data.Get());
    skeleton->m_ID.Set(ids.data.Get());
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, m_Allocator);
    if (pose == nullptr)
    {
        error = "out of memory";
        return false;
    }
    const SkeletonPose& rest = *c.m_DefaultPose.Get();
    xform global = IdentityXform();
    for (uint32_t i = 0; i < count; ++i)
    {
        // In a single chain each node's parent is the entry before it, and the first gets -1.
        // These nodes carry no axes.
        nodes[i] = Node{int32_t(i) - 1, -1};
        ids[i] = avatar.m_ID.Get()[chain[i]];
        c.m_RootMotionSkeletonIndexArray[i] = chain[i];
        pose->m_X[i] = rest.m_X[uint32_t(chain[i])];
        // Multiplying parent by child down the chain leaves the bone's own global rest transform
        // after the last step.
        global = i == 0 ? pose->m_X[0] : XformMul(global, pose->m_X[i]);
    }
    // The skeleton, pose and bone values are stored only once nothing more can fail.
    c.m_RootMotionSkeleton.Set(skeleton);
    c.m_RootMotionSkeletonPose.Set(pose);
    // This is the bone's index in the avatar skeleton, not its place in the chain: 5 rather than 2
    // for the chain {0, 2, 5}.
    c.m_RootMotionBoneIndex = bone;
    c.m_RootMotionBoneX = global;
    return true;
}
