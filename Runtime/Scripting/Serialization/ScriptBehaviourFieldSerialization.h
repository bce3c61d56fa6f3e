#pragma once

// Connects the script field serializer to script behaviours: installs the behaviour's field-transfer hooks,
// takes the common classes from the script manager once it has cached them, and resolves stored references
// through the object wrappers. Call once at start-up, after the script runtime is up; idempotent.
void InstallScriptBehaviourFieldSerialization();
