#pragma once

#include <string>

// The engine's preferences: typed values under string keys in the process's preferences store. Every key has each
// "@" stored as "_". Sets always succeed; reads answer the default for an absent key or one of another type. Main
// thread only.
namespace PlayerPrefs
{
bool SetInt(const std::string& key, int value);
bool SetFloat(const std::string& key, float value);
bool SetString(const std::string& key, const std::string& value);
int GetInt(const std::string& key, int defaultValue);
float GetFloat(const std::string& key, float defaultValue);
std::string GetString(const std::string& key, const std::string& defaultValue);
// True for a value of any type.
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// The key as the store holds it.
std::string StoreKey(const std::string& key);
}

// Writes the store to disk when it changed; a write that fails is logged and tried again at the next sync.
void SyncPlayerPrefs();
