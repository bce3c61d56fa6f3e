#pragma once

#include <vector>

#include "Runtime/GfxDevice/VBO.h"

class Light;

// Every light enabled on an active game object, in the order they were added. The nodes are the lights' own
// list elements, so adding and removing never allocates.
class LightManager
{
public:
    LightManager();
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Moves the light to the end when it is already linked.
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    // The lights of that type whose culling mask has the layer's bit (a layer of 32 or more matches none).
    std::vector<Light*> GetLights(int type, int layer) const;
    int GetLightCount() const;

    // Walking the list: First() up to End() by Next().
    Light* First() const;
    Light* Next(const Light* light) const;

private:
    ListElement m_Head;
};

LightManager& GetLightManager();
