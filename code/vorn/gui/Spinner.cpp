/*
 * Keeps a number with a minimum, maximum, step and input mode, and shows it as text in an edit box
 * part. Initialize finds the edit box and the two buttons by name, holds their life tokens and
 * subscribes to them. Each button press parses the edit box's current text (StringToValue), adds
 * or subtracts the step and passes the result to SetCurrentValue. SetCurrentValue clamps the
 * value, writes it back with ValueToString and raises ValueChanged. A value set before the edit
 * box exists is flagged and written by Initialize.
 */
#include "vorn/gui/Spinner.h"

#include <cwchar>
#include <sstream>

#include "vorn/gui/Editbox.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

Spinner::Spinner(const std::string& name) : Widget(name) {
    AddProperty("Minimum", &propMinimum);
    AddProperty("Maximum", &propMaximum);
    AddProperty("Value", &propValue);
    AddProperty("Step", &propStep);
    AddProperty("InputMode", &propInputMode);
    AddEvent(EventMinimumValueChanged);
    AddEvent(EventMaximumValueChanged);
    AddEvent(EventValueChanged);
    AddEvent(EventStepChanged);
    AddEvent(EventInputModeChanged);
}

void Spinner::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    // The range, the step and the mode first, so that the value is clamped
    // to the range and written in the mode the script gives.
    if (alive.expired()) return;
    if (propMinimum.IsModified()) SetMinimumValue(propMinimum.GetFloat());
    // Each setter raises an event whose handlers may delete this spinner, so liveness is checked
    // before every further step.
    if (alive.expired()) return;
    if (propMaximum.IsModified()) SetMaximumValue(propMaximum.GetFloat());
    if (alive.expired()) return;
    if (propStep.IsModified()) SetStepSize(propStep.GetFloat());
    if (alive.expired()) return;
    if (propInputMode.IsModified()) SetInputMode(propInputMode.GetInt());
    if (alive.expired()) return;
    if (propValue.IsModified()) SetCurrentValue(propValue.GetFloat());
}

void Spinner::Initialize() {
    Widget::Initialize();
    editbox = GetChild(GetName() + "_auto_editbox", true);
    // A part with the right name that is not an Editbox counts as missing.
    if (editbox != nullptr && !editbox->IsClassA("Editbox")) editbox = nullptr;
    if (editbox != nullptr) {
        editboxLife = editbox->GetLifeToken();
        SubscribePart(*editbox, EventTextChanged, Subscriber(&Spinner::HandleEditTextChange, this));
        // Writes a value that the script set before the edit box was found, once.
        if (valueUnshown) {
            valueUnshown = false;
            editbox->SetText(ValueToString());
        }
    } else {
        editboxLife.reset();
        a_log("Spinner::Initialize - Editbox for spinner '%s' not found", GetName().c_str());
    }
    incButton = GetChild(GetName() + "_auto_incbtn", true);
    if (incButton != nullptr) {
        incButtonLife = incButton->GetLifeToken();
        // Auto-repeat lets a held button keep stepping.
        incButton->SetMouseAutoRepeatEnabled(true);
        SubscribePart(*incButton, EventMouseDown, Subscriber(&Spinner::HandleIncButtonClick, this));
    } else {
        incButtonLife.reset();
        a_log("Spinner::Initialize - Increment button for spinner '%s' not found", GetName().c_str());
    }
    decButton = GetChild(GetName() + "_auto_decbtn", true);
    if (decButton != nullptr) {
        decButtonLife = decButton->GetLifeToken();
        decButton->SetMouseAutoRepeatEnabled(true);
        SubscribePart(*decButton, EventMouseDown, Subscriber(&Spinner::HandleDecButtonClick, this));
    } else {
        decButtonLife.reset();
        a_log("Spinner::Initialize - Decrement button for spinner '%s' not found", GetName().c_str());
    }
}

Editbox* Spinner::GetEditbox() const {
    Widget* part = Alive(editbox, editboxLife);
    return part != nullptr ? part->GetPtrCast<Editbox>() : nullptr;
}

float Spinner::StringToValue() const {
    const Editbox* box = GetEditbox();
    if (box == nullptr) return currentValue;
    const wchar_t* text = box->GetText().c_str();
    switch (inputMode) {
        case IM_INTEGER: {
            int value = 0;
            // Parsing stops at the first non-number: "12abc" reads 12, "abc" reads 0.
            return std::swscanf(text, L"%d", &value) == 1 ? static_cast<float>(value) : 0.0f;
        }
        case IM_HEXADECIMAL: {
            unsigned value = 0;
            // Reads hexadecimal digits, so "ff" is 255. A 0x prefix is also accepted.
            return std::swscanf(text, L"%x", &value) == 1 ? static_cast<float>(value) : 0.0f;
        }
        case IM_FLOAT: {
            float value = 0;
            return std::swscanf(text, L"%f", &value) == 1 ? value : 0.0f;
        }
        // An unknown mode reads 0, so a step starts from 0.
        default: return 0;
    }
}

std::wstring Spinner::ValueToString() const {
    wchar_t buffer[32];
    switch (inputMode) {
        case IM_INTEGER: return std::to_wstring(FloatToInt(currentValue));
        case IM_HEXADECIMAL:
            // Writes upper-case hexadecimal without a prefix: 255 becomes "FF".
            std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%X",
                          static_cast<unsigned>(FloatToInt(currentValue)));
            return buffer;
        case IM_FLOAT: {
            std::wostringstream out;
            // Default stream formatting with six significant digits: 2.5 becomes "2.5".
            out << currentValue;
            return out.str();
        }
        // An unknown mode writes an empty text.
        default: return L"";
    }
}

void Spinner::SetCurrentValue(float value) {
    // The comparison is made before clamping. With a range of 0..100 and a current value of 100,
    // setting 120 clamps to 100 but still rewrites the text and raises ValueChanged.
    if (value == currentValue) return;
    currentValue = a_clamp(value, minimum, maximum);
    // Writing the text can run the edit box's handlers, which may delete this spinner. It is
    // checked before the event is raised.
    const std::weak_ptr<void> alive = GetLifeToken();
    if (Editbox* box = GetEditbox())
        box->SetText(ValueToString());
    else
        valueUnshown = true;
    if (alive.expired()) return;
    WidgetEventArgs args(this);
    OnValueChanged(args);
}

void Spinner::SetMinimumValue(float value) {
    if (value == minimum) return;
    // The current value is not clamped again here. The new bound applies at the next
    // SetCurrentValue.
    minimum = value;
    WidgetEventArgs args(this);
    OnMinimumValueChanged(args);
}

void Spinner::SetMaximumValue(float value) {
    if (value == maximum) return;
    maximum = value;
    WidgetEventArgs args(this);
    OnMaximumValueChanged(args);
}

void Spinner::SetStepSize(float value) {
    if (value == step) return;
    step = value;
    WidgetEventArgs args(this);
    OnStepChanged(args);
}

void Spinner::SetInputMode(int mode) {
    if (mode == inputMode) return;
    inputMode = mode;
    WidgetEventArgs args(this);
    OnInputModeChanged(args);
}

bool Spinner::HandleIncButtonClick(const EventArgs&) {
    // The step starts from the text, not from currentValue. With "42" typed and a step of 1, the
    // value becomes 43. With "abc" in integer mode, it becomes 1.
    SetCurrentValue(StringToValue() + step);
    return true;
}

bool Spinner::HandleDecButtonClick(const EventArgs&) {
    SetCurrentValue(StringToValue() - step);
    return true;
}

// Does nothing beyond reporting the event handled. The typed text is read at the next button
// press.
bool Spinner::HandleEditTextChange(const EventArgs&) { return true; }

void Spinner::OnMinimumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMinimumValueChanged, args); }

void Spinner::OnMaximumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMaximumValueChanged, args); }

void Spinner::OnValueChanged(WidgetEventArgs& args) { LaunchEvent(EventValueChanged, args); }

void Spinner::OnStepChanged(WidgetEventArgs& args) { LaunchEvent(EventStepChanged, args); }

void Spinner::OnInputModeChanged(WidgetEventArgs& args) { LaunchEvent(EventInputModeChanged, args); }

}  // namespace GUI
