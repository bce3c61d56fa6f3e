/*
 * Walks the reference graph from one object with an explicit work list instead of recursion.
 * CollectReferencedIDs takes an ID from the list and runs a remap transfer over its object. The
 * transfer reports the references to CollectingFunctor, which puts new IDs into both the set and
 * the list.
 */
#include "Runtime/Misc/ReferenceCollector.h"

#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

namespace
{
class CollectingFunctor : public GenerateIDFunctor
{
public:
    CollectingFunctor(std::set<int>& ids, std::vector<int>& pending) : m_IDs(ids), m_Pending(pending) {}

    int MapInstanceID(int instanceID, uint32_t) override
    {
        // The insert result is the visited test: a known ID is not queued again, so reference
        // cycles end.
        if (instanceID != 0 && m_IDs.insert(instanceID).second)
            m_Pending.push_back(instanceID);
        return instanceID;
    }

private:
    std::set<int>& m_IDs;
    std::vector<int>& m_Pending;
};
} // namespace

void CollectReferencedIDs(Object& object, std::set<int>& ids)
{
    std::vector<int> pending;
    CollectingFunctor functor(ids, pending);
    // Seeding goes through the same test, so a set that already holds the object makes the call do
    // nothing.
    functor.MapInstanceID(object.GetInstanceID(), 0);
    while (!pending.empty())
    {
        const int id = pending.back();
        pending.pop_back();
        Object* referenced = FindLoadedObject(id);
        if (referenced == nullptr)
            continue;
        PPtrRemapTransfer transfer(0, false);
        transfer.SetGenerateIDFunctor(&functor);
        referenced->RemapReferences(transfer);
    }
}
