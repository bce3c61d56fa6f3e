#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Core/DependencyList.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

namespace kinemo
{
struct AvatarConstant;
}

// The skeleton an Animator drives: nodes named by the CRC-32 of their paths below the root, reference poses,
// and for humanoids the human description. The constant lives in the avatar's own allocator, read-only once
// built; its users (Animators) hear "OnDidModifyAvatar" when it is read again or goes away.
class Avatar : public NamedObject
{
    DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90)

    // One node of a content source's skeleton: its path below the root ("" for the root), local pose and, for
    // a bone that muscles drive, its axes (limits in degrees; axesType -1 is a node without axes).
    struct SourceNode
    {
        std::string path;
        Vector3f position = Vector3f(0, 0, 0);
        Quaternionf rotation = Quaternionf(0, 0, 0, 1);
        Vector3f scale = Vector3f(1, 1, 1);
        int32_t axesType = -1;
        Quaternionf preRotation = Quaternionf(0, 0, 0, 1);
        Quaternionf postRotation = Quaternionf(0, 0, 0, 1);
        Vector3f sign = Vector3f(1, 1, 1);
        Vector3f limitMin = Vector3f(0, 0, 0);
        Vector3f limitMax = Vector3f(0, 0, 0);
        float length = 0;
        static const char* GetTypeString() { return "AvatarNode"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    // A human bone ("Hips" .. "Jaw", or a phalanx as "LeftHand.Index.Proximal") on a node by its path; a
    // negative mass takes the bone's default share.
    struct SourceHumanBone
    {
        std::string bone;
        std::string path;
        float mass = -1;
        static const char* GetTypeString() { return "AvatarHumanBone"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct SourceHuman
    {
        std::vector<SourceHumanBone> bones;
        float scale = 1;
        float armTwist = 0.5f, foreArmTwist = 0.5f, upperLegTwist = 0.5f, legTwist = 0.5f;
        float armStretch = 0.05f, legStretch = 0.05f;
        float feetSpacing = 0;
        static const char* GetTypeString() { return "AvatarHuman"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    Avatar(MemLabelId label, ObjectCreationMode mode);
    ~Avatar() override;

    // Registers the former names of the constant's fields.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Rebuilds the human-to-avatar node map when its length does not match the human skeleton.
    void CheckConsistency() override;
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    // A damaged stream leaves the avatar without a constant, with one error.
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    // Content sources list the nodes of a generic skeleton ("m_Nodes"); the constant is built from them.
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

    const kinemo::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    // A complete human description (required bones and mass); an incomplete one is warned about when loaded.
    bool IsHuman() const;
    // A human skeleton with nodes, complete or not.
    bool HasHumanSkeleton() const;
    DependencyList& GetUsers() { return m_Users; }
    const std::map<uint32_t, std::string>& GetTOS() const { return m_TOS; }
    uint32_t GetAvatarSize() const { return m_AvatarSize; }

    // A generic avatar of these nodes (any order; every parent path listed): nodes parents first, path and
    // name ids, the poses, and the names in the table of strings. False, with the avatar left empty, when a
    // node's parent is missing or a path repeats.
    bool BuildGenericSkeleton(const std::vector<SourceNode>& nodes, std::string& error);
    // On a built skeleton: the human skeleton (the hips' parent and every node down to a human bone), the bone
    // and hand maps, masses (normalised to sum 1), the body's rest frame and settings. False, with the human
    // left empty, on an unknown bone name or path, or a bone listed twice.
    bool BuildHuman(const SourceHuman& human, std::string& error);
    // The chain from the root to the root-motion bone; false when the path is not a node.
    bool BuildRootMotionBone(const std::string& path, std::string& error);

private:
    // The allocator's first block, then a default constant in it.
    kinemo::AvatarConstant& EnsureConstant();
    // The stored constant, packed into one block of the allocator; null when damaged or refused.
    kinemo::AvatarConstant* ReadPackedConstant(BinaryReadTransfer& transfer);
    void ClearConstant();

    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::AvatarConstant* m_Avatar = nullptr;
    std::map<uint32_t, std::string> m_TOS;
    uint32_t m_AvatarSize = 0;
    DependencyList m_Users;
};
