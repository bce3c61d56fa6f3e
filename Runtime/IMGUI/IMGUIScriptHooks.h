#pragma once

// How script behaviours reach the GUI state: their GUI method runs inside the clip and GUI-state bracket with
// the behaviour's own control identifiers.
void InstallIMGUIScriptHooks();
void UninstallIMGUIScriptHooks();

// The script mouse events of the frame (SendMouseEvents.DoSendMouseEvents) with the GUI manager's mouse-used
// flag; nothing when the script class is not there.
void SendScriptMouseEvents();
