#pragma once

#include <initializer_list>
#include <vector>

namespace ScriptRuntime
{
class Class;
}

// Whole-assembly checks of the script metadata: a registration mistake aborts at a class's first use, so the
// classes are made ready here, all of them, instead of in some later run.

// Every class of every image registered so far, the classes that making others ready adds included.
std::vector<ScriptRuntime::Class*> ReadyEveryScriptClass();

// Each concrete class among them that derives from one of the bases (the script behaviour and scriptable object
// classes) has its own parameterless constructor, registers every data member it has and offers the engine its
// entry points in forms the engine accepts; failures are reported to the running test. Returns how many such
// classes were looked at.
int ExpectEveryBehaviourClassComplete(const std::vector<ScriptRuntime::Class*>& classes,
                                      std::initializer_list<ScriptRuntime::Class*> bases);
