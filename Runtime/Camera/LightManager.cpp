/*
 * Keeps the lights in a circular intrusive list whose head is a sentinel, so adding and removing
 * need no allocation. Traversal starts at First and follows Next until null, in the order in which
 * lights were added.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/Light.h"

LightManager& GetLightManager()
{
    // Never destroyed: lights still alive when the process exits unlink themselves from it.
    static LightManager* manager = new LightManager();
    return *manager;
}

LightManager::LightManager()
{
    m_Head.MakeSentinel();
}

LightManager::~LightManager()
{
    // Unlinks the lights without deleting them, since the list does not own them.
    while (m_Head.GetNext() != &m_Head)
        m_Head.GetNext()->RemoveFromList();
}

void LightManager::AddLight(Light* light)
{
    if (light == nullptr || static_cast<ListElement*>(light) == &m_Head)
        return;
    // Unlinking first means that adding a light twice moves it to the end instead of linking it
    // twice.
    light->RemoveFromList();
    light->InsertBefore(m_Head);
}

void LightManager::RemoveLight(Light* light)
{
    if (light != nullptr && light->IsInList())
        light->RemoveFromList();
}

Light* LightManager::First() const
{
    ListElement* first = m_Head.GetNext();
    return first == &m_Head ? nullptr : static_cast<Light*>(first);
}

Light* LightManager::Next(const Light* light) const
{
    // Reads the light's own link, so fetch the next light before removing the current one.
    ListElement* next = static_cast<const ListElement*>(light)->GetNext();
    return next == &m_Head ? nullptr : static_cast<Light*>(next);
}

int LightManager::GetLightCount() const
{
    // Walks the whole list on each call.
    int count = 0;
    for (const ListElement* e = m_Head.GetNext(); e != &m_Head; e = e->GetNext())
        ++count;
    return count;
}

std::vector<Light*> LightManager::GetLights(int type, int layer) const
{
    std::vector<Light*> out;
    // Keeps the shift below defined, as a 32-bit value cannot be shifted by 32 or more.
    if (layer < 0 || layer >= 32)
        return out;
    for (Light* light = First(); light != nullptr; light = Next(light))
        if (light->GetType() == type && (light->GetCullingMask() & (1u << layer)) != 0)
            out.push_back(light);
    return out;
}
