#pragma once

// The internal calls of AudioSettings, AudioClip, AudioListener and AudioSource.
void RegisterAudioBindings();
