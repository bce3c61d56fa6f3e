#pragma once

// Registers every native method of the script API with the script runtime's internal-call table under its
// full name ("OrrinEngine.Class::Method"). Installed as the script runtime's registration list at start-up,
// so it runs before the root domain is created.
void RegisterAllInternalCalls();
