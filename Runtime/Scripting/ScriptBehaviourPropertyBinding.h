#pragma once

// Lets a float curve switch a script behaviour on and off through its "m_Enabled" (class 114, binding type 24 of
// the animation binding cache). One stateless object, made at the behaviour class's set-up.
void RegisterScriptBehaviourPropertyBinding();
void ReleaseScriptBehaviourPropertyBinding();
