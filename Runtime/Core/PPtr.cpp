#include "Runtime/Core/PPtr.h"

#include "Runtime/Core/ClassRegistry.h"

Object* PPtrBase::ResolveSlow(int classID) const
{
    const int instanceID = int(intptr_t(m_Word & ~uintptr_t(1)));
    Object* object = ResolveObjectPPtr(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(classID))
        return nullptr;
    m_Word = reinterpret_cast<uintptr_t>(object);
    return object;
}

std::string MakePPtrTypeString(const char* className)
{
    std::string typeString("PPtr<");
    typeString.append(className);
    typeString.push_back('>');
    return typeString;
}
