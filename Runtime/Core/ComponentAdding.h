#pragma once

#include <initializer_list>
#include <string>

#include "Runtime/Core/ScriptComponentHooks.h"

// Adding a component together with every component it requires. The whole set is planned first without
// touching the game object, refusing what the rules forbid, and only then created, requirements first.
// Refusals are messages in the caller's error text, never logs; main thread only.

// The requested component (created last), or null when planning refused or its creation failed. A script
// component is class 114 with its script class.
Orrin::Component* AddComponentAndDependencies(Orrin::GameObject* gameObject, int classID,
                                              ScriptRuntime::Class* scriptClass, std::string* error);
// Plans the class and its requirements: 1 accepted (appended to both lists), 0 refused with the message.
int CollectComponentsToAdd(Orrin::GameObject& gameObject, int classID, ScriptRuntime::Class* scriptClass,
                           ComponentAddList& creation, ComponentAddList& plan, std::string* error);
// Creates, attaches and wakes one component; null with the message when it cannot.
Orrin::Component* CreateAndAttachComponent(Orrin::GameObject& gameObject, int classID,
                                           ScriptRuntime::Class* scriptClass, std::string* error);
// False when the game object holds one of the class (and the class may not repeat) or a conflicting one.
bool CanAddComponent(const Orrin::GameObject& gameObject, int classID);
// 1 for a concrete class; 0 with the message naming the concrete classes that would do.
int CheckRequiredClassIsConcrete(const Orrin::GameObject& gameObject, int classID, std::string* error);

// An engine class by name ("OrrinEngine." in front is dropped), else a script class of that name.
Orrin::Component* AddComponentByClassName(Orrin::GameObject& gameObject, const std::string& className,
                                          std::string* error);
// Each name in turn; a null name ends the list. Failures are logged as errors.
void AddComponentsByNames(Orrin::GameObject& gameObject, std::initializer_list<const char*> classNames);
// An active game object, activated before its components are added.
Orrin::GameObject* NewGameObjectWithComponents(const char* name, std::initializer_list<const char*> classNames);
Orrin::GameObject* NewGameObjectWithFlagsAndComponents(const char* name, bool activate, int hideFlags,
                                                       std::initializer_list<const char*> classNames);
