#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/GameManager.h"

// The quality levels the build offers and the one in use; the shell reads its anti-aliasing.
class QualitySettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)
    DECLARE_TRANSFER_FUNCTIONS()

    struct QualityLevel
    {
        std::string name;
        int antiAliasing = 0;

        static const char* GetTypeString() { return "QualitySetting"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    QualitySettings(MemLabelId label, ObjectCreationMode mode);
    ~QualitySettings() override;

    void Reset() override;
    // 0 when the current level is outside the list.
    int GetCurrentAntiAliasing() const;

    std::vector<QualityLevel> levels;
    int currentQuality;
};

// The rendering-wide settings of the build; nothing of it is read before graphics start.
class GraphicsSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)
    DECLARE_TRANSFER_FUNCTIONS()

    GraphicsSettings(MemLabelId label, ObjectCreationMode mode);
    ~GraphicsSettings() override;
};

// Slot 11; null before the managers are preloaded.
QualitySettings* GetQualitySettingsPtr();
// Slot 6.
GraphicsSettings* GetGraphicsSettingsPtr();
