#include "Runtime/Player/EngineModules.h"
#include "Tests/Support/ObjectTestSupport.h"

// Programs that link the whole engine (the benchmarks) register every module's classes.
void RegisterTestModuleClasses()
{
    RegisterAllEngineClasses();
}
