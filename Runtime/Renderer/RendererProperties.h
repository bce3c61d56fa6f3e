#pragma once

class PropertyValueList;

// Hands a renderer's per-draw values to the device before its draws: each value of up to four floats as a
// vector under its property name, a texture as its device id with its dimension.
void ApplyRendererProperties(const PropertyValueList& properties);
