#pragma once

// Queues the registration of the scene classes (game object, component, transform, behaviour, named
// object, tag manager, delayed call manager) with their initialise and clean-up hooks. Called with the
// other engine classes' registrations, before ClassRegistry::RunClassRegistrations.
void RegisterSceneClasses();
