#pragma once

// Queues the registrations of the camera and render settings classes with their class hooks.
void RegisterCameraClasses();
