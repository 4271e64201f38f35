#pragma once

#include <cstdint>
#include <memory>

#include "vorn/gui/Widget.h"

namespace GUI {

// A position from 0 to 1, shown by the place of a thumb widget that the
// user drags along the slider (script class "slider"). The thumb is the
// descendant named as the slider followed by "_auto_thumb"; the slider
// draws nothing itself.
class Slider : public Widget {
public:
    explicit Slider(const std::string& name);
    ~Slider() override = default;

    static Widget* Create(const std::string& name) { return new Slider(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Slider"; }
    bool IsClassA(const std::string& name) const override { return name == "Slider" || Widget::IsClassA(name); }
    // Finds the thumb and subscribes to its mouse events.
    void Initialize() override;
    void RenderSelf() override {}

    virtual bool HandleThumbMouseDown(const EventArgs& args);
    virtual bool HandleThumbMouseUp(const EventArgs& args);
    virtual bool HandleThumbMouseMove(const EventArgs& args);
    virtual void OnThumbTrackStarted(WidgetEventArgs& args);
    virtual void OnThumbTrackFinished(WidgetEventArgs& args);
    virtual void OnPositionChanged(WidgetEventArgs& args);

    // Clamps the value to 0..1 and places the thumb; raises PositionChanged
    // on every call, also when the position stays.
    void SetPosition(float value);
    float GetPosition() const { return position; }
    void SetVertical(bool on) { vertical = on; }
    bool IsVertical() const { return vertical; }
    bool IsThumbTracking() const { return thumbTracking; }
    Widget* GetThumb() const { return thumbLife.expired() ? nullptr : thumb; }

    static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
    static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
    static constexpr const char* EventPositionChanged = "PositionChanged";

private:
    // The slider's and the thumb's length along the slider, and the room
    // the thumb moves in (never below 0).
    int Length(const Widget& widget) const { return vertical ? widget.GetHeight() : widget.GetWidth(); }
    int Track(const Widget& thumb) const;
    void PlaceThumb(Widget& thumb, int offset);

    Widget* thumb = nullptr;
    std::weak_ptr<void> thumbLife;
    int32_t dragAnchor = 0;
    bool thumbTracking = false;
    bool vertical = false;
    float position = 0;

    Property propVertical;
};

}  // namespace GUI
