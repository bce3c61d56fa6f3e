// libFuzzer target for the animator controller reader: the input is a controller's stored bytes, read as a data
// file's object would be, then used the ways the engine uses a loaded controller: awake with its bindings, the
// names behind its states, and writing it back. The first byte chooses the transfer flags.
#include <vector>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Core/ObjectDestruction.h"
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
    auto* controller = CreateObjectFromCode<AnimatorController>();
    ReadObjectFromBuffer(*controller, blob, flags);
    controller->AwakeFromLoad(kDidLoadFromDisk);
    controller->GetAnimationSetBindings();
    if (const kinemo::ControllerConstant* constant = controller->GetControllerConstant())
        for (uint32_t m = 0; m < constant->m_StateMachineArray.count; ++m)
        {
            const kinemo::StateMachineConstant& machine = *constant->m_StateMachineArray[m].Get();
            for (uint32_t s = 0; s < machine.m_StateConstantArray.count; ++s)
                controller->StringFromID(machine.m_StateConstantArray[s]->m_PathID);
        }
    std::vector<uint8_t> written;
    WriteObjectToBuffer(*controller, written, 0);
    auto* again = CreateObjectFromCode<AnimatorController>();
    ReadObjectFromBuffer(*again, written, 0);
    DestroyObjectNow(again);
    DestroyObjectNow(controller);
    return 0;
}
