/*
 * Keeps a position from 0 to 1 and shows it by where the thumb part sits along the slider.
 * Initialize finds the thumb and subscribes the three thumb handlers to its mouse events. A
 * left-button press starts tracking, moves then shift the thumb and recompute the position, and a
 * release stops tracking. SetPosition works the other way and places the thumb from a value. The
 * thumb pointer is only used while its life token lives, so a deleted thumb reads as none.
 */
#include "vorn/gui/Slider.h"

#include <algorithm>

#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

Slider::Slider(const std::string& name) : Widget(name) {
    AddProperty("Vertical", &propVertical);
    AddEvent(EventThumbTrackStarted);
    AddEvent(EventThumbTrackFinished);
    AddEvent(EventPositionChanged);
}

void Slider::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    if (propVertical.IsModified()) SetVertical(propVertical.GetBool());
}

void Slider::Initialize() {
    Widget::Initialize();
    thumb = GetChild(GetName() + "_auto_thumb", true);
    if (thumb == nullptr) {
        // Dropping the token of a thumb found earlier makes GetThumb give null rather than a stale
        // pointer.
        thumbLife.reset();
        a_log("Slider::Initialize - Thumb for slider '%s' not found", GetName().c_str());
        return;
    }
    thumbLife = thumb->GetLifeToken();
    SubscribePart(*thumb, EventMouseDown, Subscriber(&Slider::HandleThumbMouseDown, this));
    SubscribePart(*thumb, EventMouseUp, Subscriber(&Slider::HandleThumbMouseUp, this));
    SubscribePart(*thumb, EventMouseMove, Subscriber(&Slider::HandleThumbMouseMove, this));
}

// For a slider 200 wide and a thumb 20 wide, the track is 180.
int Slider::Track(const Widget& part) const { return std::max(0, Length(*this) - Length(part)); }

void Slider::PlaceThumb(Widget& part, int offset) {
    if (vertical)
        part.SetY(offset);
    else
        part.SetX(offset);
}

void Slider::SetPosition(float value) {
    // The comparison is made before clamping. If the position is already 1, SetPosition(1.5) still
    // clamps to 1 and places the thumb again. At 0.5 with a track of 180, the thumb goes to offset
    // 90.
    if (value != position) {
        position = a_clamp(value, 0.0f, 1.0f);
        // A thumb longer than the slider has no room to move: it stays at 0.
        if (Widget* part = GetThumb()) PlaceThumb(*part, static_cast<int>(position * static_cast<float>(Track(*part))));
    }
    // Sent whether or not the position changed.
    WidgetEventArgs args(this);
    OnPositionChanged(args);
}

bool Slider::HandleThumbMouseDown(const EventArgs& args) {
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    // Only button 0 starts tracking. Other buttons are still reported handled.
    if (mouse.button != 0) return true;
    thumbTracking = true;
    // The grip point along the slider's axis, which later moves are measured against.
    dragAnchor = vertical ? mouse.y : mouse.x;
    WidgetEventArgs event(this);
    OnThumbTrackStarted(event);
    return true;
}

bool Slider::HandleThumbMouseUp(const EventArgs& args) {
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    if (mouse.button != 0) return true;
    thumbTracking = false;
    WidgetEventArgs event(this);
    OnThumbTrackFinished(event);
    return true;
}

bool Slider::HandleThumbMouseMove(const EventArgs& args) {
    Widget* part = GetThumb();
    if (!thumbTracking || part == nullptr) return true;
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    const int d = vertical ? mouse.dy : mouse.dx;
    const int c = vertical ? mouse.y : mouse.x;
    const int p = vertical ? part->GetY() : part->GetX();
    const int track = Track(*part);
    // The thumb moves so that the point where it was gripped comes under
    // the pointer again: by the pointer's movement while the pointer stays
    // on the grip, but never the whole way of a pointer that ran past the
    // end of the slider and came back.
    int moved = p;
    // Trace: anchor 10, p = 50, the pointer moves left to c = 7 (d = -3), so moved = 47. If the
    // thumb is at 0 and the pointer runs further left, nothing moves. Coming back right, c stays
    // below the anchor, so the thumb waits until the pointer reaches the grip again.
    if (d < 0 && c <= dragAnchor && p > 0)
        moved = std::max(0, p + (c - dragAnchor));
    else if (d > 0 && c >= dragAnchor && p < track)
        moved = std::min(track, p + (c - dragAnchor));
    // No thumb movement means no PositionChanged.
    if (moved == p) return true;
    PlaceThumb(*part, moved);
    // For moved = 47 on a track of 180, the position is about 0.261. A thumb with no room gives 0.
    position = track > 0 ? static_cast<float>(moved) / static_cast<float>(track) : 0.0f;
    WidgetEventArgs event(this);
    OnPositionChanged(event);
    return true;
}

void Slider::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }

void Slider::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }

void Slider::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

}  // namespace GUI
