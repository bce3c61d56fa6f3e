/*
 * Finds one cloth by its game object's name at Start, then polls it in FixedUpdate and logs the
 * first change of each kind. Start keeps only the cloth's instance ID, and FixedUpdate looks the
 * object up again from it, so no pointer is held between steps. The m_Held count and the m_LetGo
 * and m_Torn flags carry what was already reported from one step to the next.
 */
#include "ScriptApi/Behaviours/ClothTearLogger.h"

#include <string>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Cloth/InteractiveCloth.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// Null when the ID finds no object or one of another class; FixedUpdate then skips the step.
Orrin::InteractiveCloth* WatchedCloth(int32_t instanceID)
{
    ::Object* object = FindLoadedObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(Orrin::InteractiveCloth::kClassID)
               ? static_cast<Orrin::InteractiveCloth*>(object)
               : nullptr;
}

int HeldParticles(const Orrin::InteractiveCloth& cloth)
{
    // Without a kit cloth the count is 0, which FixedUpdate takes as not hanging yet while m_Held
    // is 0.
    return cloth.GetKitCloth() != nullptr ? cloth.GetKitCloth()->GetAttachedParticleCount() : 0;
}

void LogTear(const std::string& text)
{
    LogString("ClothTearLogger: " + text);
}
}

void ClothTearLogger::Start()
{
    const std::string name = clothName != nullptr ? ScriptRuntime::ToUtf8(clothName) : std::string();
    std::vector<::Object*> cloths;
    ::Object::CollectObjectsOfClass(Orrin::InteractiveCloth::kClassID, &cloths, true);
    for (::Object* object : cloths)
    {
        auto* cloth = static_cast<Orrin::InteractiveCloth*>(object);
        // The first cloth that matches wins; others on objects of the same name are not watched.
        if (name == cloth->GetGameObject().GetName())
        {
            m_Cloth = cloth->GetInstanceID();
            return;
        }
    }
    LogTear("no cloth on '" + name + "'");
}

void ClothTearLogger::FixedUpdate()
{
    Orrin::InteractiveCloth* cloth = WatchedCloth(m_Cloth);
    if (cloth == nullptr)
        return;
    const std::string name = cloth->GetGameObject().GetName();
    const int held = HeldParticles(*cloth);
    // Holds on colliders that awake after the cloth are made at its first fixed step.
    if (m_Held == 0 && held > 0)
    {
        m_Held = held;
        LogTear("'" + name + "' hangs by " + std::to_string(held) + " particles");
    }
    // m_Held keeps the first count above 0 and is not updated later. With counts of 0, 12, 9 and 5
    // in turn, 12 is recorded, 9 logs 12 - 9 = 3 released particles, and 5 logs nothing because
    // m_LetGo is set.
    if (!m_LetGo && held < m_Held)
    {
        m_LetGo = true;
        LogTear("'" + name + "' let go of " + std::to_string(m_Held - held) + " held particles");
    }
    if (!m_Torn && cloth->IsTorn())
    {
        m_Torn = true;
        LogTear("'" + name + "' tore");
    }
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::ClothTearLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine", "ClothTearLogger",
                    OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::ClothTearLogger;
    SCRIPT_FIELD(clothName);
    SCRIPT_FIELD(m_Cloth, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_Held, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_LetGo, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_Torn, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&ClothTearLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&ClothTearLogger::FixedUpdate>("FixedUpdate", ScriptRuntime::kMethodPrivate);
}
