#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"

class HostView;
struct HostTouch;

// The device's touches, one slot per finger: the live table follows host touch events as they come, and once a
// frame a snapshot settles the frame's phases and copies it, so every reader of a frame sees the same touches.
// Positions are screen pixels from the bottom left. Main thread only; nothing here allocates after start-up.
class TouchTable
{
public:
    static constexpr int kSlotCount = 128;
    enum Phase
    {
        kBegan = 0,
        kMoved = 1,
        kStationary = 2,
        kEnded = 3,
        kCanceled = 4,
    };
    enum ViewMode
    {
        kTouchViewIgnore = 0,
        kTouchViewUseMainView = 1,
    };

    // The script Touch, field for field (40 bytes).
    struct Touch
    {
        int32_t fingerId;
        Vector2f position;
        Vector2f rawPosition;
        Vector2f positionDelta;
        float timeDelta;
        int32_t tapCount;
        int32_t phase;
    };
    struct Slot
    {
        Touch touch;
        uint64_t nativeTouch; // 0: the slot is free
        uint32_t frame;
        float lastEventTime;
        int32_t pendingPhase; // an end held back for the next frame, 0 when none
    };

    TouchTable();

    // The frame counter back to 1 and every slot free.
    void Initialize();
    void ResetTouches();
    // The host's changed touches of one event and all the touches of that event.
    void HandleTouchSet(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& allTouches);
    // Settles the frame that ends and publishes it to the readers.
    void SnapshotTouches();

    int GetTouchCount() const;
    // False, leaving `out` alone, outside 0 to count - 1.
    bool GetTouch(int index, Touch& out) const;
    // Snapshot touches that have neither ended nor been canceled, whatever their frame.
    int GetTouchesDownCount() const;

    // View points to screen pixels; false for a missing view or one without area, which has no pixels.
    bool ConvertTouchLocation(float x, float y, const HostView* view, Vector2f& out) const;

    void SetViewTouchMode(const HostView* view, int mode);
    void ClearViewTouchMode(const HostView* view);
    // The view that touches of main-view mode views are located in.
    void SetMainView(const HostView* view) { m_MainView = view; }
    // The screen's size in pixels, read when a touch is located; the layer that owns the screen installs it.
    using ScreenSizeQuery = void (*)(int& width, int& height);
    // Null: a screen of no pixels, which locates no touch.
    void SetScreenSizeQuery(ScreenSizeQuery query) { m_ScreenSize = query; }
    // A fixed screen size in pixels instead of the query's (0 by 0 asks the query again).
    void SetFixedScreenSize(int width, int height)
    {
        m_FixedWidth = width;
        m_FixedHeight = height;
    }

    uint32_t GetFrame() const { return m_Frame; }
    const Slot& GetLiveSlot(int index) const { return m_Live[index]; }

private:
    int FindSlot(const HostTouch& touch) const;
    void UpdateSlot(Slot& slot, const HostTouch& touch, const HostView* view);
    void CancelStaleTouches(const std::vector<HostTouch>& allTouches);
    static bool IsEnd(int32_t phase) { return phase == kEnded || phase == kCanceled; }

    Slot m_Live[kSlotCount];
    Slot m_Snapshot[kSlotCount];
    int m_LiveCount = 0;
    int m_SnapshotCount = 0;
    uint32_t m_Frame = 1;
    std::vector<const HostView*> m_IgnoredViews;
    std::vector<const HostView*> m_MainViewViews;
    const HostView* m_MainView = nullptr;
    ScreenSizeQuery m_ScreenSize = nullptr;
    int m_FixedWidth = 0;
    int m_FixedHeight = 0;
};
