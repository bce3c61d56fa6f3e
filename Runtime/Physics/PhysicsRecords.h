#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/AnimatorMoveRecord.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider;
class Rigidbody;

// The result of every ray and sweep query, laid out as the script RaycastHit, whose last field is a reference:
// the collider slot is pointer-sized so the record can be copied whole into a script array.
struct RaycastHit
{
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
    int32_t faceID = 0;
    float distance = 0.0f;
    Vector2f uv{0, 0};
    Collider* collider = nullptr;
};

// One trigger report: 1 enter, 2 leave, 4 stay.
struct TriggerRecord
{
    int32_t status;
    Collider* trigger;
    Collider* other;
};

struct ContactPointRecord
{
    Collider* collider1;
    Collider* collider2;
    Vector3f point;
    Vector3f normal;
};

// One contact report, the argument of the collision messages.
struct ContactPairRecord
{
    // 2 start of touch, 4 end of touch, 8 touching.
    uint32_t events = 0;
    // 0 while delivered to the first side, 1 to the second.
    uint8_t receiverSide = 0;
    Rigidbody* rigidbody1 = nullptr;
    Rigidbody* rigidbody2 = nullptr;
    Collider* collider1 = nullptr;
    Collider* collider2 = nullptr;
    Vector3f sumNormalForce{0, 0, 0};
    Vector3f sumFrictionForce{0, 0, 0};
    // The first side's velocity less the second's.
    Vector3f relativeVelocity{0, 0, 0};
    std::vector<ContactPointRecord> contacts;
};


// One broken joint, delivered after the step: the impulse that broke it and the joint's instance ID.
struct JointBreakRecord
{
    float impulse;
    int32_t jointInstanceID;
};
