#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

// Objects deleted so far in the process. A resolved reference keeps the count it was last checked at and hands
// out its pointer without a look-up while the count has not moved.
extern std::atomic<uint64_t> ObjectDeletionCount;

// An object reference: the instance ID (0 for null) and, once resolved, a pointer to the object. The pointer is
// trusted only while no object has been deleted since it was checked; after a deletion the next use checks once
// that the object still lives under its ID, and otherwise resolves the ID again (registered object, else loaded
// from its file), so a reference never reaches a deleted object.
class PPtrBase
{
public:
    PPtrBase() : m_Object(nullptr), m_CheckedAt(0), m_InstanceID(0) {}
    explicit PPtrBase(Object* object) { SetObject(object); }

    int GetInstanceID() const
    {
        if (m_Object == nullptr)
            return m_InstanceID;
        // The object's own ID while it lives: one being destroyed already answers 0.
        const Object* object =
            m_CheckedAt == ObjectDeletionCount.load(std::memory_order_relaxed) ? m_Object : Recheck();
        return object != nullptr ? object->GetInstanceID() : m_InstanceID;
    }
    // The unresolved form, also for 0 (which resolves to null).
    void SetInstanceID(int instanceID)
    {
        m_Object = nullptr;
        m_CheckedAt = 0;
        m_InstanceID = instanceID;
    }
    void SetObject(Object* object)
    {
        m_Object = object;
        m_CheckedAt = object != nullptr ? ObjectDeletionCount.load(std::memory_order_relaxed) : 0;
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
    }
    // Holds a pointer (which a deletion since may yet turn back into the ID alone).
    bool IsResolved() const { return m_Object != nullptr; }
    // The address of the stored ID, which the type tree records as the data of "m_FileID".
    const void* GetIDAddress() const { return &m_InstanceID; }

    // The referenced object if it derives from classID, else null (the class registry must have built its
    // derivation matrix). An unresolved ID is looked up (registered object, else loaded from its file) and the
    // pointer stored; an object of another class is not stored, so the reference keeps its ID.
    Object* ResolveAs(int classID) const
    {
        if (m_CheckedAt == ObjectDeletionCount.load(std::memory_order_relaxed))
            return m_Object;
        if (m_Object == nullptr && m_InstanceID == 0)
            return nullptr;
        return ResolveSlow(classID);
    }

    bool operator==(const PPtrBase& other) const { return GetInstanceID() == other.GetInstanceID(); }
    bool operator!=(const PPtrBase& other) const { return !(*this == other); }
    bool operator<(const PPtrBase& other) const { return GetInstanceID() < other.GetInstanceID(); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(*this);
    }

private:
    Object* ResolveSlow(int classID) const;
    // The stored pointer if its object still lives under the ID (checked at the current count), else null with
    // the pointer dropped; loads nothing.
    Object* Recheck() const;

    mutable Object* m_Object;
    // ObjectDeletionCount when m_Object was last known to live; 0 (never current) without a pointer.
    mutable uint64_t m_CheckedAt;
    mutable int32_t m_InstanceID;
};

// "PPtr<" + className + ">".
std::string MakePPtrTypeString(const char* className);

template <class T>
class PPtr : public PPtrBase
{
public:
    PPtr() {}
    PPtr(T* object) : PPtrBase(object) {}
    static PPtr FromInstanceID(int instanceID)
    {
        PPtr p;
        p.SetInstanceID(instanceID);
        return p;
    }

    PPtr& operator=(T* object)
    {
        SetObject(object);
        return *this;
    }

    T* Get() const { return static_cast<T*>(ResolveAs(T::kClassID)); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsNull() const { return Get() == nullptr; }

    // "PPtr<" + class name + ">", built on first use and kept.
    static const char* GetTypeString()
    {
        static const std::string typeString = MakePPtrTypeString(T::GetClassStringStatic());
        return typeString.c_str();
    }
};

template <class T>
struct SerializeTraits<PPtr<T>>
{
    static const char* GetTypeString() { return PPtr<T>::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(PPtr<T>& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
};
