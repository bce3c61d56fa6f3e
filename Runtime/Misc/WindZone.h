#pragma once

#include <cstdint>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class WindZone;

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

// A wind source as particles and vegetation read it: directional (mode 0) along its transform's forward, or
// spherical from its position with a radius; a main strength, turbulence and a pulse. It is in the global list
// while enabled in an active hierarchy.
class WindZone : public Behaviour
{
    DECLARE_OBJECT_CLASS(WindZone, Behaviour, 182)
    DECLARE_TRANSFER_FUNCTIONS()

    WindZone(MemLabelId label, ObjectCreationMode mode);
    ~WindZone() override;

    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    int32_t GetMode() const { return m_Mode; }
    void SetMode(int32_t mode) { m_Mode = mode; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float value) { m_WindMain = value; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float value) { m_WindTurbulence = value; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float value) { m_WindPulseMagnitude = value; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float value) { m_WindPulseFrequency = value; }

    // (push x, y, z, turbulence) on the box at the time (seconds).
    static Vector4f ComputeWindForce(const WindZone& zone, const AABB& box, float time);

private:
    int32_t m_Mode;
    float m_Radius;
    float m_WindMain;
    float m_WindTurbulence;
    float m_WindPulseMagnitude;
    float m_WindPulseFrequency;
    WindZoneListNode m_Node;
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
