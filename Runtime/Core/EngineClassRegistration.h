#pragma once

// Queues the registration of every engine class with the class registry; the registry then runs
// them in class-ID order (ClassRegistry::RunClassRegistrations).
void RegisterAllEngineClasses();
