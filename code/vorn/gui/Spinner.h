#pragma once

#include <memory>
#include <string>

#include "vorn/gui/Widget.h"

namespace GUI {

class Editbox;

// A number shown in an edit box, stepped up and down by two buttons between
// a minimum and a maximum (script class "spinner"). Its parts are the
// descendants named as the spinner followed by "_auto_editbox",
// "_auto_incbtn" and "_auto_decbtn"; the spinner draws nothing itself. A
// step starts from the number written in the edit box, so that a number
// typed there is stepped from.
class Spinner : public Widget {
public:
    // How the edit box's text reads and writes the number.
    enum InputMode { IM_INTEGER = 0, IM_HEXADECIMAL = 1, IM_FLOAT = 2 };

    explicit Spinner(const std::string& name);
    ~Spinner() override = default;

    static Widget* Create(const std::string& name) { return new Spinner(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Spinner"; }
    bool IsClassA(const std::string& name) const override { return name == "Spinner" || Widget::IsClassA(name); }
    // Finds the parts and subscribes to them; the buttons repeat while held.
    void Initialize() override;
    void RenderSelf() override {}

    // The edit box's number in the input mode; 0 for a text that does not
    // start with one. Without an edit box, the current value.
    virtual float StringToValue() const;
    // The current value as the input mode writes it.
    virtual std::wstring ValueToString() const;
    virtual bool HandleIncButtonClick(const EventArgs& args);
    virtual bool HandleDecButtonClick(const EventArgs& args);
    // Typing changes the text only; the next step starts from it.
    virtual bool HandleEditTextChange(const EventArgs& args);
    virtual void OnMinimumValueChanged(WidgetEventArgs& args);
    virtual void OnMaximumValueChanged(WidgetEventArgs& args);
    virtual void OnValueChanged(WidgetEventArgs& args);
    virtual void OnStepChanged(WidgetEventArgs& args);
    virtual void OnInputModeChanged(WidgetEventArgs& args);

    // A value other than the current one is clamped to the range, written
    // into the edit box and raises ValueChanged.
    void SetCurrentValue(float value);
    float GetCurrentValue() const { return currentValue; }
    // Each setter raises its event when the setting changes.
    void SetMinimumValue(float value);
    void SetMaximumValue(float value);
    void SetStepSize(float value);
    void SetInputMode(int mode);
    float GetMinimumValue() const { return minimum; }
    float GetMaximumValue() const { return maximum; }
    float GetStepSize() const { return step; }
    int GetInputMode() const { return inputMode; }
    Editbox* GetEditbox() const;

    static constexpr const char* EventMinimumValueChanged = "MinimumValueChanged";
    static constexpr const char* EventMaximumValueChanged = "MaximumValueChanged";
    static constexpr const char* EventValueChanged = "ValueChanged";
    static constexpr const char* EventStepChanged = "StepChanged";
    static constexpr const char* EventInputModeChanged = "InputModeChanged";

private:
    static Widget* Alive(Widget* part, const std::weak_ptr<void>& life) { return life.expired() ? nullptr : part; }

    Widget* incButton = nullptr;
    Widget* decButton = nullptr;
    Widget* editbox = nullptr;
    std::weak_ptr<void> incButtonLife;
    std::weak_ptr<void> decButtonLife;
    std::weak_ptr<void> editboxLife;
    float minimum = 0;
    float maximum = 100;
    float currentValue = 0;
    float step = 1;
    int32_t inputMode = IM_INTEGER;
    // A value set before the edit box was found (by the script) waits to be
    // written into it.
    bool valueUnshown = false;

    Property propMinimum;
    Property propMaximum;
    Property propValue;
    Property propStep;
    Property propInputMode;
};

}  // namespace GUI
