/*
 * Keeps the enabled wind zones in one global intrusive list and turns them into a force on a box.
 * A zone carries its own list node, so joining and leaving allocate nothing; AddToManager links
 * the node, and RemoveFromManager or destruction unlinks it. SumWindForces walks the list with a
 * single time value and adds up what ComputeWindForce returns for each zone: a direction scaled by
 * strength, pulse and, for spherical zones, falloff. The list is a ring through a head node, so
 * linking needs no special case for an empty list.
 */
#include "Runtime/Misc/WindZone.h"

#include <cmath>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr float kWindPi = 3.14159265358979f;

// Turbulence goes into w with the same scale as the push but no direction.
Vector4f ScaleWind(const Vector3f& direction, const WindZone& zone, float scale)
{
    const float main = zone.GetWindMain() * scale;
    return Vector4f(direction.x * main, direction.y * main, direction.z * main, zone.GetWindTurbulence() * scale);
}
} // namespace

IMPLEMENT_OBJECT_CLASS(WindZone)

WindZone::WindZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this)
{
    // The numeric fields have no initialisers, so this call gives them their first values.
    WindZone::Reset();
}

WindZone::~WindZone()
{
    m_Node.Unlink();
}

// m_Node is left out because list membership is runtime state that AddToManager sets up.
template <class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

IMPLEMENT_TRANSFER_FUNCTIONS(WindZone)

void WindZone::Reset()
{
    Super::Reset();
    m_Mode = 0;
    m_Radius = 20.0f;
    m_WindMain = 1.0f;
    m_WindTurbulence = 1.0f;
    m_WindPulseMagnitude = 0.5f;
    // The phase advances by pi * 0.01 = 0.0314 radians a second, so the fastest cosine in
    // ComputeWindForce repeats after 200 seconds.
    m_WindPulseFrequency = 0.01f;
}

// The list is read by particle updates and renderers on the main thread only, as is this.
void WindZone::AddToManager()
{
    GetWindZoneList().PushBack(m_Node);
}

void WindZone::RemoveFromManager()
{
    m_Node.Unlink();
}

Vector4f WindZone::ComputeWindForce(const WindZone& zone, const AABB& box, float time)
{
    const Vector3f& center = box.GetCenter();
    // The position terms keep boxes at different places from pulsing in step.
    const float phase = time * kWindPi * zone.m_WindPulseFrequency + center.x * 0.1f + center.z * 0.1f;
    // The cosines sum to between -3 and 3, so a magnitude of 0.5 keeps the factor within 1 +/-
    // 0.4995.
    const float factor = 1.0f + zone.m_WindPulseMagnitude * 0.333f *
                                    (std::cos(phase) + std::cos(phase * 0.375f) + std::cos(phase * 0.05f));
    const Orrin::GameObject* gameObject = zone.GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return Vector4f(0, 0, 0, 0);
    if (zone.m_Mode != 0)
    {
        // A sphere without radius reaches nothing; its falloff would divide by zero.
        if (!(zone.m_Radius > 0.0f))
            return Vector4f(0, 0, 0, 0);
        const Vector3f position = transform->GetPosition();
        // With radius 20 and a box 10 units away this is 1 - 100 / 400 = 0.75.
        const float falloff = 1.0f - box.SqrDistanceToPoint(position) / (zone.m_Radius * zone.m_Radius);
        if (!(falloff > 0.0f))
            return Vector4f(0, 0, 0, 0);
        const Vector3f target(center.x, center.y + box.GetExtent().y * 0.5f, center.z);
        const Vector3f direction = NormalizeSafe(target - position);
        return ScaleWind(direction, zone, factor * falloff);
    }
    const Vector3f direction = NormalizeSafe(transform->TransformDirection(Vector3f(0, 0, 1)));
    return ScaleWind(direction, zone, factor);
}

void WindZoneListNode::Unlink()
{
    // A null link means the node is in no list, which makes a repeated Unlink harmless.
    if (m_Next == nullptr)
        return;
    m_Prev->m_Next = m_Next;
    m_Next->m_Prev = m_Prev;
    m_Prev = m_Next = nullptr;
}

WindZoneList::WindZoneList()
{
    m_Head.m_Prev = m_Head.m_Next = &m_Head;
}

WindZoneList::~WindZoneList()
{
    Clear();
    m_Head.m_Prev = m_Head.m_Next = nullptr;
}

void WindZoneList::PushBack(WindZoneListNode& node)
{
    // A node already in the list moves to the end instead of being linked twice.
    node.Unlink();
    node.m_Prev = m_Head.m_Prev;
    node.m_Next = &m_Head;
    m_Head.m_Prev->m_Next = &node;
    m_Head.m_Prev = &node;
}

void WindZoneList::Clear()
{
    while (!IsEmpty())
        m_Head.m_Next->Unlink();
}

WindZoneList& GetWindZoneList()
{
    // Never destroyed: zones may unlink themselves during static destruction; the engine clears it at clean-up.
    static WindZoneList* list = new WindZoneList();
    return *list;
}

Vector4f SumWindForces(const WindZoneList& list, const AABB& box)
{
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    Vector4f sum(0, 0, 0, 0);
    // The callback must not unlink the zone it is given, since ForEach reads that node's next link
    // afterwards.
    list.ForEach([&](const WindZone& zone) {
        const Vector4f force = WindZone::ComputeWindForce(zone, box, now);
        sum = Vector4f(sum.x + force.x, sum.y + force.y, sum.z + force.z, sum.w + force.w);
    });
    return sum;
}
