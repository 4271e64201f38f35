/*
 * Implements a one-axis scroll bar over a document of documentSize seen through a page of
 * pageSize; the position runs from 0 to the document minus the page. Initialize finds the thumb
 * and the two buttons by name suffix and subscribes to their events. SetDocumentSize and
 * SetPageSize lay the thumb out again through UpdateParams, which sizes it, shows or hides the bar
 * and its parts, and puts the thumb back at the start. SetPosition and thumb dragging keep the
 * position and the thumb's offset proportional, and both raise PositionChanged. Each part is
 * reached through Alive and its life token, and the bar's own token is checked after calls that
 * may run handlers.
 */
#include "vorn/gui/Scrollbar.h"

#include <algorithm>

#include "vorn/gui/HelperFunctions.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

Scrollbar::Scrollbar(const std::string& name) : Widget(name) {
    AddProperty("Vertical", &propVertical);
    AddProperty("StepValue", &propStepValue);
    AddProperty("Stretch", &propStretch);
    AddProperty("AutoHide", &propAutoHide);
    AddEvent(EventThumbTrackStarted);
    AddEvent(EventThumbTrackFinished);
    AddEvent(EventPositionChanged);
}

void Scrollbar::EndFillProperties() {
    // The base class's EndFillProperties may run handlers that destroy this bar.
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    // The thumb is laid out again at the next document or page size.
    if (propStretch.IsModified()) SetThumbStretchEnabled(propStretch.GetBool());
    if (propAutoHide.IsModified()) SetAutoHideEnabled(propAutoHide.GetBool());
    if (propVertical.IsModified()) SetVertical(propVertical.GetBool());
    if (propStepValue.IsModified()) SetStepValue(propStepValue.GetFloat());
}

void Scrollbar::Initialize() {
    Widget::Initialize();
    const auto find = [&](const char* suffix, Widget*& part, std::weak_ptr<void>& life) {
        part = GetChild(GetName() + suffix, true);
        life = part != nullptr ? part->GetLifeToken() : std::weak_ptr<void>();
    };
    find("_auto_thumb", thumb, thumbLife);
    find("_auto_incbtn", incButton, incButtonLife);
    find("_auto_decbtn", decButton, decButtonLife);
    // Tracking is cleared so that no drag carries over into the newly found parts.
    thumbTracking = false;

    if (thumb == nullptr) {
        // Without a thumb the bar still keeps a position, but thumb layout and dragging do
        // nothing.
        a_log("Scrollbar::Initialize - Thumb for scrollbar '%s' not found", GetName().c_str());
    } else {
        SubscribePart(*thumb, EventMouseDown, Subscriber(&Scrollbar::HandleThumbMouseDown, this));
        SubscribePart(*thumb, EventMouseUp, Subscriber(&Scrollbar::HandleThumbMouseUp, this));
        SubscribePart(*thumb, EventMouseMove, Subscriber(&Scrollbar::HandleThumbMouseMove, this));
        thumb->SetClipByParentEnabled(false);
    }
    if (incButton != nullptr) {
        SubscribePart(*incButton, EventClick, Subscriber(&Scrollbar::HandleIncButtonClick, this));
        incButton->SetClipByParentEnabled(false);
    }
    if (decButton != nullptr) {
        SubscribePart(*decButton, EventClick, Subscriber(&Scrollbar::HandleDecButtonClick, this));
        decButton->SetClipByParentEnabled(false);
    }
}

// These helpers read the axis that vertical chooses: height and Y for a vertical bar, width and X
// otherwise.
int Scrollbar::BarLength() const { return vertical ? GetHeight() : GetWidth(); }

int Scrollbar::ThumbLength(const Widget& part) const { return vertical ? part.GetHeight() : part.GetWidth(); }

int Scrollbar::ThumbOffset(const Widget& part) const { return vertical ? part.GetY() : part.GetX(); }

void Scrollbar::PlaceThumb(Widget& part, int offset) {
    if (vertical)
        part.SetY(offset);
    else
        part.SetX(offset);
}

void Scrollbar::SetDocumentSize(float size) {
    documentSize = size;
    UpdateParams();
}

void Scrollbar::SetPageSize(float size) {
    a_assert_named(size != 0, "SetPageSize", "size");
    pageSize = size;
    UpdateParams();
}

void Scrollbar::UpdateParams() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget* part = Alive(thumb, thumbLife);
    if (part != nullptr) {
        // Any size change puts the thumb at the start of the bar whatever the position is;
        // PlaceThumbAtPosition or a new SetPosition moves it back.
        PlaceThumb(*part, 0);
        if (alive.expired()) return;
        part = Alive(thumb, thumbLife);
    }
    // The ratio is how many pages the document holds: a document of 1000 with a page of 250 gives
    // 4.
    const float ratio = documentSize / pageSize;
    // The test ratio != ratio is true only for NaN, which a document of 0 divided by a page of 0
    // gives.
    if (ratio > 1 || ratio != ratio) {
        if (part != nullptr && thumbStretch) {
            // A page of 0 gives an infinite ratio (a thumb of 0) or, with
            // a document of 0 too, no ratio at all: also a thumb of 0. A
            // long document would give a thumb too short to grab: it is at
            // least as long as a button (the bar's breadth without
            // buttons), and no longer than the bar.
            const int shortest = std::min(MinThumbLength(), BarLength());
            // A bar 200 long at ratio 4 gives a thumb of 50. With buttons 16 long, a ratio of 25
            // gives 8, which is raised to 16.
            const int length =
                std::clamp(FloatToInt(static_cast<float>(BarLength()) / ratio), std::max(shortest, 0), 0xFFFF);
            if (vertical)
                part->SetHeight(static_cast<unsigned>(length));
            else
                part->SetWidth(static_cast<unsigned>(length));
            if (alive.expired()) return;
        }
        // What a document that fitted hid and disabled comes back now that
        // there is somewhere to scroll.
        if (partsHidden) {
            partsHidden = false;
            if (part != nullptr) part->SetVisible(true);
            if (alive.expired()) return;
            if (Widget* button = Alive(incButton, incButtonLife)) button->SetEnabled(true);
            if (alive.expired()) return;
            if (Widget* button = Alive(decButton, decButtonLife)) button->SetEnabled(true);
            if (alive.expired()) return;
        }
        // The bar is shown whenever there is something to scroll, which also undoes an earlier
        // auto-hide.
        SetVisible(true);
        return;
    }
    // The document fits (a ratio of 1 or less): auto-hide hides the whole bar and leaves its parts
    // as they were.
    if (autoHide) {
        SetVisible(false);
        return;
    }
    if (part == nullptr) return;
    // A stretched thumb fills the bar, so its track is 0 and ThumbOffsetAt keeps it at 0.
    if (thumbStretch) {
        if (vertical)
            part->SetHeight(static_cast<unsigned>(BarLength()));
        else
            part->SetWidth(static_cast<unsigned>(BarLength()));
        return;
    }
    // partsHidden records this so that the scrolling branch above shows the thumb and enables the
    // buttons again.
    partsHidden = true;
    part->SetVisible(false);
    if (alive.expired()) return;
    if (Widget* button = Alive(incButton, incButtonLife)) button->SetEnabled(false);
    if (alive.expired()) return;
    if (Widget* button = Alive(decButton, decButtonLife)) button->SetEnabled(false);
}

int Scrollbar::MinThumbLength() const {
    // The first live button, checked in the order increase then decrease, gives the length;
    // without buttons the bar's breadth is used.
    for (Widget* button : {Alive(incButton, incButtonLife), Alive(decButton, decButtonLife)})
        if (button != nullptr) return vertical ? button->GetHeight() : button->GetWidth();
    return vertical ? GetWidth() : GetHeight();
}

int Scrollbar::ThumbOffsetAt(const Widget& part, float at) const {
    // The offset is proportional: a track of 150, a range of 750 and a position of 300 give an
    // offset of 60.
    const float range = documentSize - pageSize;
    const int track = BarLength() - ThumbLength(part);
    // A thumb as long as its bar or longer has nowhere to go.
    return track > 0 && range > 0 ? FloatToInt(static_cast<float>(track) * at / range) : 0;
}

void Scrollbar::PlaceThumbAtPosition() {
    if (Widget* part = Alive(thumb, thumbLife)) PlaceThumb(*part, ThumbOffsetAt(*part, position));
}

void Scrollbar::SetPosition(float value) {
    const float range = documentSize - pageSize;
    // A document that fits into the page (or a range that is no number)
    // has the one position 0.
    const float clamped = range > 0 ? a_clamp(value, 0.0f, range) : 0.0f;
    // A value that is no number counts as the start.
    const float q = clamped == clamped ? clamped : 0.0f;
    // An unchanged position moves nothing and raises no event.
    if (q == position) return;
    // The position is stored before any handler runs, so the handlers read the new value.
    position = q;
    const std::weak_ptr<void> alive = GetLifeToken();
    if (Widget* part = Alive(thumb, thumbLife)) {
        PlaceThumb(*part, ThumbOffsetAt(*part, q));
        if (alive.expired()) return;
    }
    WidgetEventArgs args(this);
    OnPositionChanged(args);
}

bool Scrollbar::HandleThumbMouseDown(const EventArgs& args) {
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    // Only the primary button starts a drag; other buttons are ignored but still return true.
    if (mouse.button != 0) return true;
    thumbTracking = true;
    // The anchor is the grab point in the thumb's own coordinates, because the event's x and y are
    // measured from the thumb.
    dragAnchor = vertical ? mouse.y : mouse.x;
    WidgetEventArgs started(this);
    OnThumbTrackStarted(started);
    return true;
}

bool Scrollbar::HandleThumbMouseUp(const EventArgs& args) {
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    if (mouse.button != 0) return true;
    thumbTracking = false;
    WidgetEventArgs finished(this);
    OnThumbTrackFinished(finished);
    return true;
}

bool Scrollbar::HandleThumbMouseMove(const EventArgs& args) {
    Widget* part = Alive(thumb, thumbLife);
    if (!thumbTracking || part == nullptr) return true;
    const auto& mouse = static_cast<const MouseEventArgs&>(args);
    const int d = vertical ? mouse.dy : mouse.dx;
    const int c = vertical ? mouse.y : mouse.x;
    const int p = ThumbOffset(*part);
    const int track = BarLength() - ThumbLength(*part);
    // The thumb follows only toward the side where the pointer lies
    // relative to the point grabbed.
    int offset = p;
    // Example: with the thumb at 20, a move of 5 upward while the pointer is at or above the
    // anchor brings the thumb to 15. A move past either end stops at 0 or at the track. A pointer
    // on the other side of the anchor leaves the thumb still until the pointer comes back.
    if (d < 0 && c <= dragAnchor && p > 0)
        offset = std::max(p + d, 0);
    else if (d > 0 && c >= dragAnchor && p < track)
        offset = std::min(p + d, track);
    else
        return true;
    const std::weak_ptr<void> alive = GetLifeToken();
    PlaceThumb(*part, offset);
    if (alive.expired()) return true;
    // This is the inverse of ThumbOffsetAt: an offset of 60 on a track of 150 with a range of 750
    // gives a position of 300. Unlike SetPosition, every step raises PositionChanged.
    position = track > 0 ? (documentSize - pageSize) * static_cast<float>(offset) / static_cast<float>(track) : 0.0f;
    WidgetEventArgs changed(this);
    OnPositionChanged(changed);
    return true;
}

// Button clicks are accepted but do not move the position.
bool Scrollbar::HandleIncButtonClick(const EventArgs&) { return true; }

bool Scrollbar::HandleDecButtonClick(const EventArgs&) { return true; }

void Scrollbar::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }

void Scrollbar::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }

void Scrollbar::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

}  // namespace GUI
