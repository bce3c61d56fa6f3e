#pragma once

#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector4.h"

namespace Orrin
{
class GameObject;
}

// A wind source as particles and vegetation read it: directional (mode 0) along its transform's forward, or
// spherical from its position with a radius; a main strength, turbulence and a pulse.
struct WindZone
{
    Orrin::GameObject* gameObject = nullptr;
    int32_t mode = 0;
    float radius = 20.0f;
    float windMain = 1.0f;
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    // (push x, y, z, turbulence) on the box at the time (seconds).
    static Vector4f ComputeWindForce(const WindZone& zone, const AABB& box, float time);
};

// A wind zone's link in the global list; it leaves the list when destroyed.
class WindZoneListNode
{
public:
    explicit WindZoneListNode(WindZone* zone = nullptr) : m_Zone(zone) {}
    ~WindZoneListNode() { Unlink(); }
    WindZoneListNode(const WindZoneListNode&) = delete;
    WindZoneListNode& operator=(const WindZoneListNode&) = delete;

    bool IsInList() const { return m_Next != nullptr; }
    void Unlink();
    WindZone* GetZone() const { return m_Zone; }

private:
    friend class WindZoneList;
    WindZoneListNode* m_Prev = nullptr;
    WindZoneListNode* m_Next = nullptr;
    WindZone* m_Zone;
};

// Every wind zone of the scene, in the order they joined.
class WindZoneList
{
public:
    WindZoneList();
    ~WindZoneList();
    WindZoneList(const WindZoneList&) = delete;
    WindZoneList& operator=(const WindZoneList&) = delete;

    // At the end; a node in a list leaves it first.
    void PushBack(WindZoneListNode& node);
    void Clear();
    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }

    template <class Function>
    void ForEach(Function&& function) const
    {
        for (const WindZoneListNode* node = m_Head.m_Next; node != &m_Head; node = node->m_Next)
            function(*node->GetZone());
    }

private:
    WindZoneListNode m_Head;
};

WindZoneList& GetWindZoneList();

// The summed force of every zone in the list on the box, at the time manager's current game time.
Vector4f SumWindForces(const WindZoneList& list, const AABB& box);
