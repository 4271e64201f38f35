#pragma once

#include <cstdint>

#include "vorn/gui/Widget.h"

namespace GUI {

// A bar with a draggable thumb that maps the thumb's place on the bar to a
// position in a document longer than the visible page, along x (or along y
// when vertical). Its parts are child widgets named as the bar followed by
// "_auto_thumb" (required), "_auto_incbtn" and "_auto_decbtn" (optional);
// the bar draws nothing of its own. With Stretch on the thumb is as long as
// the page's share of the document; with AutoHide on the bar hides while
// the document fits into the page.
//
// The position stays between 0 and document size - page size; while the
// document is not longer than the page it is 0.
class Scrollbar : public Widget {
public:
    explicit Scrollbar(const std::string& name);
    ~Scrollbar() override = default;

    static Widget* Create(const std::string& name) { return new Scrollbar(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Scrollbar"; }
    bool IsClassA(const std::string& name) const override { return name == "Scrollbar" || Widget::IsClassA(name); }
    // Finds the parts and subscribes to them.
    void Initialize() override;

    virtual bool HandleThumbMouseDown(const EventArgs& args);
    virtual bool HandleThumbMouseUp(const EventArgs& args);
    virtual bool HandleThumbMouseMove(const EventArgs& args);
    // The buttons' clicks are taken and change nothing.
    virtual bool HandleIncButtonClick(const EventArgs& args);
    virtual bool HandleDecButtonClick(const EventArgs& args);
    virtual void OnThumbTrackStarted(WidgetEventArgs& args);
    virtual void OnThumbTrackFinished(WidgetEventArgs& args);
    virtual void OnPositionChanged(WidgetEventArgs& args);

    // Clamps the position to the document and places the thumb; raises
    // PositionChanged when the position changed.
    void SetPosition(float position);
    float GetPosition() const { return position; }
    // Store the size and lay the thumb out again (UpdateParams).
    void SetDocumentSize(float size);
    float GetDocumentSize() const { return documentSize; }
    void SetPageSize(float size);
    float GetPageSize() const { return pageSize; }
    // Puts the thumb at the start of the bar (the position stays) and sizes
    // it, hides the bar, or hides the thumb and disables the buttons, as the
    // document, page, Stretch and AutoHide say.
    void UpdateParams();
    // Puts the thumb where the position puts it on the bar (UpdateParams
    // puts it at the start).
    void PlaceThumbAtPosition();

    void SetStepValue(float step) { stepValue = step; }
    float GetStepValue() const { return stepValue; }
    void SetVertical(bool on) { vertical = on; }
    bool IsVertical() const { return vertical; }
    void SetAutoHideEnabled(bool on) { autoHide = on; }
    bool IsAutoHideEnabled() const { return autoHide; }
    void SetThumbStretchEnabled(bool on) { thumbStretch = on; }
    bool IsThumbStretchEnabled() const { return thumbStretch; }
    bool IsThumbTracking() const { return thumbTracking; }
    Widget* GetThumb() const { return Alive(thumb, thumbLife); }

    static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
    static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
    static constexpr const char* EventPositionChanged = "PositionChanged";

private:
    static Widget* Alive(Widget* part, const std::weak_ptr<void>& life) { return life.expired() ? nullptr : part; }
    // The bar's and the thumb's length along the bar, and the thumb's offset.
    int BarLength() const;
    int ThumbLength(const Widget& thumb) const;
    int ThumbOffset(const Widget& thumb) const;
    void PlaceThumb(Widget& thumb, int offset);
    // The thumb's offset on the bar for a position.
    int ThumbOffsetAt(const Widget& thumb, float at) const;
    // The shortest stretched thumb: a button's length along the bar, or the
    // bar's breadth when it has no buttons.
    int MinThumbLength() const;

    Widget* incButton = nullptr;
    Widget* decButton = nullptr;
    Widget* thumb = nullptr;
    std::weak_ptr<void> incButtonLife;
    std::weak_ptr<void> decButtonLife;
    std::weak_ptr<void> thumbLife;
    float pageSize = 0;
    float documentSize = 0;
    float position = 0;
    float stepValue = 0;
    bool vertical = false;
    bool autoHide = false;
    bool thumbStretch = true;
    bool thumbTracking = false;
    // The thumb hidden and the buttons disabled because the document fitted.
    bool partsHidden = false;
    int32_t dragAnchor = 0;

    Property propVertical;
    Property propStepValue;
    Property propStretch;
    Property propAutoHide;
};

}  // namespace GUI
