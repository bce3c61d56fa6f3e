#include "Runtime/Core/PPtr.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ObjectRegistryPrivate.h"

// Starts above 0, the mark of a reference without a pointer.
std::atomic<uint64_t> ObjectDeletionCount{1};

Object* PPtrBase::Recheck() const
{
    if (m_Object == nullptr)
        return nullptr;
    // Read before the check: a deletion during it leaves the reference to be checked again.
    const uint64_t now = ObjectDeletionCount.load(std::memory_order_acquire);
    if (IsObjectAliveAt(m_Object, m_InstanceID))
    {
        // A reference taken before its object had an ID learns it now.
        if (m_InstanceID == 0)
            m_InstanceID = m_Object->GetInstanceID();
        m_CheckedAt = now;
        return m_Object;
    }
    m_Object = nullptr;
    m_CheckedAt = 0;
    return nullptr;
}

Object* PPtrBase::ResolveSlow(int classID) const
{
    // The class was checked when the pointer was stored.
    if (Object* object = Recheck())
        return object;
    if (m_InstanceID == 0)
        return nullptr;
    const uint64_t now = ObjectDeletionCount.load(std::memory_order_acquire);
    Object* object = classID == kComponentClassID   ? ResolveComponentPPtr(m_InstanceID)
                     : classID == kTransformClassID ? ResolveTransformPPtr(m_InstanceID)
                                                    : ResolveObjectPPtr(m_InstanceID);
    if (object == nullptr || !object->IsDerivedFrom(classID))
        return nullptr;
    m_Object = object;
    m_CheckedAt = now;
    return object;
}

std::string MakePPtrTypeString(const char* className)
{
    std::string typeString("PPtr<");
    typeString.append(className);
    typeString.push_back('>');
    return typeString;
}
