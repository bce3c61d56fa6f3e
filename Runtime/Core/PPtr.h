#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsBase.h"

// An object reference held in one pointer-sized word: 0 is null; bit 0 set means an unresolved
// reference whose instance ID is the word without bit 0 (instance IDs are even); anything else is a
// pointer to the object. Resolution replaces the ID with the pointer on first use.
class PPtrBase
{
public:
    PPtrBase() : m_Word(0) {}
    explicit PPtrBase(Object* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    int GetInstanceID() const
    {
        if (m_Word & 1u)
            return int(intptr_t(m_Word & ~uintptr_t(1)));
        return m_Word == 0 ? 0 : reinterpret_cast<const Object*>(m_Word)->GetInstanceID();
    }
    // The unresolved form, bit 0 set, also for 0 (which resolves to null).
    void SetInstanceID(int instanceID) { m_Word = uintptr_t(intptr_t(instanceID)) | 1u; }
    void SetObject(Object* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    bool IsResolved() const { return (m_Word & 1u) == 0; }
    uintptr_t GetWord() const { return m_Word; }
    // The word's address, which the type tree records as the data of "m_FileID".
    const void* GetWordAddress() const { return &m_Word; }

    // The referenced object if it derives from classID, else null (the class registry must have built its
    // derivation matrix). An unresolved ID is looked up once
    // (registered object, else loaded from its file) and the pointer stored; an object of another
    // class is not stored, so the reference keeps its ID.
    Object* ResolveAs(int classID) const
    {
        if ((m_Word & 1u) == 0)
            return reinterpret_cast<Object*>(m_Word);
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

    mutable uintptr_t m_Word;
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
