// libFuzzer target for the avatar reader: the input is an avatar's stored bytes, read as a data file's object
// would be, then used the ways the engine uses a loaded avatar: consistency repair, awake, the human test, a pose
// of its skeleton made global, the root search over a small hierarchy, and writing it back. The first byte
// chooses the transfer flags.
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tests/Fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::RegisterClassesQuietly();
        return true;
    }();
    (void)ready;
    if (size < 1)
        return 0;
    const uint32_t flags = (data[0] & 1) != 0 ? uint32_t(kCloneTransfer) : 0u;
    const std::vector<uint8_t> blob(data + 1, data + size);
    auto* avatar = CreateObjectFromCode<Avatar>();
    ReadObjectFromBuffer(*avatar, blob, flags);
    avatar->CheckConsistency();
    avatar->AwakeFromLoad(kDidLoadFromDisk);
    avatar->IsHuman();
    if (const kinemo::AvatarConstant* constant = avatar->GetAvatarConstant())
    {
        if (const kinemo::Skeleton* skeleton = constant->m_AvatarSkeleton.Get())
        {
            kinemo::memory::KinemoAllocator allocator(kMemAnimation);
            kinemo::SkeletonPose* global = kinemo::CreateSkeletonPose(*skeleton, allocator);
            if (global != nullptr && !constant->m_DefaultPose.IsNull() &&
                constant->m_DefaultPose->m_X.count == skeleton->m_Count)
                kinemo::SkeletonPoseComputeGlobal(*skeleton, *constant->m_DefaultPose.Get(), *global);
            kinemo::DestroySkeletonPose(global, allocator);
            if (constant->m_SkeletonNameIDArray.count >= skeleton->m_Count)
            {
                Orrin::GameObject* root = CreateGameObjectWithTransform("Root", true);
                Orrin::GameObject* hips = CreateGameObjectWithTransform("Hips", true);
                hips->GetTransformComponent()->SetParent(root->GetTransformComponent());
                const uint32_t* names = skeleton->m_Count > 0 ? &constant->m_SkeletonNameIDArray[0] : nullptr;
                for (int mode : {0, 1})
                    AvatarRootSearch::FindAvatarRoot(*skeleton, names, *root->GetTransformComponent(), mode);
                DestroyObjectImmediately(root);
            }
        }
    }
    std::vector<uint8_t> written;
    WriteObjectToBuffer(*avatar, written, 0);
    auto* again = CreateObjectFromCode<Avatar>();
    ReadObjectFromBuffer(*again, written, 0);
    DestroyObjectNow(again);
    DestroyObjectNow(avatar);
    return 0;
}
