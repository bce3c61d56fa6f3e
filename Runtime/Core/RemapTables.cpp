/*
 * Swaps instance IDs through a remap table, and puts off an object's destruction by handing a
 * callback to the delayed call manager.
 */
#include "Runtime/Core/RemapTables.h"

#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
void DelayedDestroyCallback(Object* object, void*)
{
    DestroyObjectImmediately(object, false);
}
} // namespace

int RemapFunctorTempRemapTable::GenerateInstanceID(int instanceID) const
{
    auto found = FindRemapTableEntry(m_Table->begin(), m_Table->end(), instanceID);
    // With the pairs (10, 52) and (14, 60), ID 14 gives 60, while 12 has no entry and comes back
    // as 12.
    return found != m_Table->end() ? found->second : instanceID;
}

void DestroyObjectDelayed(Object* object, float delay)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr)
    {
        LogMessage("Delayed destruction needs the delayed call manager; the object is not destroyed.", 0, "", 0,
                   kLogError);
        return;
    }
    manager->ScheduleCall(&DelayedDestroyCallback, object, delay, nullptr, 0.0f, nullptr,
                          kRunFixedFrameRate | kRunDynamicFrameRate);
}
