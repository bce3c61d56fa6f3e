#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A diagnostic behaviour: it logs, once each, the first 2D collision and the first 2D trigger contact of its game
// object's colliders, so a headless run shows the 2D world stepping, touching and reporting in a level.

namespace OrrinEngine
{

class Collider2D;
class Collision2D;

class Contact2DLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(Contact2DLogger)
public:
    void OnCollisionEnter2D(Collision2D* collision);
    void OnTriggerEnter2D(Collider2D* other);

private:
    bool m_Collided = false;
    bool m_Triggered = false;
};

}
