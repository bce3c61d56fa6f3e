#pragma once

// Lets the script field serializer move script GUIStyle fields (a skin's styles): it hands the serializer how a
// native style is made, copied and transferred. The GUI module installs it at start-up; the data builder, which
// starts no modules, installs it itself.
void InstallGUIStyleSerialization();
