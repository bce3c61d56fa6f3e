#include "Runtime/Player/StateHash.h"

#include <cstring>
#include <vector>

#include "Platform/System/PlatformDigest.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"

using Orrin::Component;
using Orrin::GameObject;

namespace
{
template <class T>
void Add(PlatformDigest& digest, const T& value)
{
    digest.Update(&value, sizeof value);
}

// The object as its class transfers it, with its class in front so a change of class is a change of state.
void AddObject(PlatformDigest& digest, Object& object, std::vector<uint8_t>& buffer)
{
    WriteObjectToBuffer(object, buffer, kCloneTransfer);
    Add(digest, int32_t(object.GetClassID()));
    Add(digest, uint64_t(buffer.size()));
    digest.Update(buffer.data(), buffer.size());
}

// A particle system's particles are not part of its stored form: their count and state are added after it.
void AddParticles(PlatformDigest& digest, const ParticleSystem& system, std::vector<uint8_t>& buffer)
{
    buffer.clear();
    system.AppendSimulationState(buffer);
    digest.Update(buffer.data(), buffer.size());
}

void AddTimeRecord(PlatformDigest& digest, const TimeRecord& record)
{
    Add(digest, record.currentTime);
    Add(digest, record.lastTime);
    Add(digest, record.deltaTime);
    Add(digest, record.smoothDeltaTime);
}

void AddTime(PlatformDigest& digest, const TimeManager& time)
{
    Add(digest, int32_t(time.GetFrameCount()));
    AddTimeRecord(digest, time.GetDynamicTime());
    AddTimeRecord(digest, time.GetFixedTimeRecord());
    Add(digest, time.GetTimeSinceLevelLoad());
    Add(digest, time.GetUnscaledTime());
    Add(digest, time.GetUnscaledDeltaTime());
    Add(digest, time.GetTimeScale());
    Add(digest, int32_t(time.GetCaptureFramerate()));
}
} // namespace

std::string ComputeStateHash()
{
    PlatformDigest digest(PlatformDigestKind::SHA256);
    std::vector<uint8_t> buffer;
    std::vector<Object*> objects;
    ParticleSystem::SyncJobs();
    Object::CollectObjectsOfClass(GameObject::kClassID, &objects, true);
    for (Object* object : objects)
    {
        auto* gameObject = static_cast<GameObject*>(object);
        // Assets do not change while the game plays; the scene is what a replay must reproduce.
        if (gameObject->IsPersistent())
            continue;
        Add(digest, int32_t(gameObject->GetInstanceID()));
        AddObject(digest, *gameObject, buffer);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Component* component = gameObject->GetComponentAtIndex(i))
            {
                AddObject(digest, *component, buffer);
                if (component->GetClassID() == ParticleSystem::kClassID)
                    AddParticles(digest, *static_cast<ParticleSystem*>(component), buffer);
            }
    }
    if (const TimeManager* time = GetTimeManager())
        AddTime(digest, *time);

    uint8_t bytes[32];
    if (!digest.Finish(bytes, sizeof bytes))
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < 16; ++i)
    {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}
