/*
 * Binds a two-portrait call window whose box, frame and text are measured once from the script;
 * SetText resizes them against those measures. The window's own drawing sets state 2 each frame
 * and paints a black veil whose strength Update raises toward kVeilAlpha. The destructor restores
 * the measured rectangles.
 */
#include "game/hud/CDialogPhoneCall.h"

#include "game/resources/CResManager.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

CDialogPhoneCall::CDialogPhoneCall() = default;

CDialogPhoneCall::~CDialogPhoneCall() {
    // An expired windowLife means the GUI has deleted these widgets, so they are not touched.
    if (GetState() == STATE_NEW || windowLife.expired()) return;
    if (box != nullptr) box->SetAreaRect(boxRect);
    if (text != nullptr) text->SetAreaRect(textRect);
    if (frame != nullptr) frame->SetAreaRect(frameRect);
}

void CDialogPhoneCall::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        windowLife = window->GetLifeToken();
    }
    box = FindWidget(window, "DialogWindow");
    frame = FindWidget(box, "over_style");
    text = FindWidget(box, "text");
    // These rectangles are the script's layout: SetText always resizes from them, never from the
    // current sizes, so repeated texts do not drift.
    if (box != nullptr) boxRect = box->GetAreaRect();
    if (text != nullptr) textRect = text->GetAreaRect();
    if (frame != nullptr) frameRect = frame->GetAreaRect();
    // A handler is used instead of a state switcher because each drawing must both set the state
    // and paint the veil.
    SubscribeToEvent(window, GUI::Widget::EventBeginRender,
                     GUI::Subscriber(&CDialogPhoneCall::HandleBeginRender, this));
    SubscribeToStateSwitcher(FindWidget(window, "Continue"), GUI::Widget::EventClick, STATE_CONTINUE);
    CDialogBase::OneTimeInit();
}

void CDialogPhoneCall::Show() {
    if (GetState() == STATE_NEW || window == nullptr) return;
    SetState(STATE_SHOWN);
    veil = 0;
    CDialogBase::Show();
}

void CDialogPhoneCall::SetText(const std::wstring& value) {
    if (text == nullptr || !text->IsClassA("StaticText")) return;
    text->SetText(value);
    text->Update(0);
    // Adding 0.5 rounds to the nearest pixel; a height that is zero or less becomes 0.
    const float measured = text->GetPtrCast<GUI::StaticText>()->GetTextHeight() + 0.5f;
    const int h = measured > 0 ? static_cast<int>(measured) : 0;
    text->SetHeight(static_cast<unsigned>(h));
    if (box != nullptr) {
        // The box grows by the change in the text's height: a 200-pixel box around an 80-pixel
        // text becomes 240 for a 120-pixel text.
        const int boxH = boxRect.h - textRect.h + h;
        box->SetHeight(static_cast<unsigned>(boxH > 0 ? boxH : 0));
        // The bottom edge stays put: a box at y 300 that is 200 high and grows to 240 moves up to
        // y 260.
        box->SetY(boxRect.y + boxRect.h - box->GetHeight());
    }
    if (frame != nullptr) {
        const int frameH = frameRect.h - textRect.h + h;
        frame->SetHeight(static_cast<unsigned>(frameH > 0 ? frameH : 0));
    }
}

void CDialogPhoneCall::SetTextFromLocaleServer(const std::string& key, const std::string& group) {
    SetText(LocalizedText(key, group));
}

void CDialogPhoneCall::SetPortrait(const char* name, aImage* image) {
    GUI::Widget* portrait = FindWidget(window, name);
    if (portrait != nullptr && portrait->IsClassA("StaticImage"))
        portrait->GetPtrCast<GUI::StaticImage>()->SetNormalImage(image, nullptr);
}

void CDialogPhoneCall::SetLeftPersonage(aImage* image) { SetPortrait("LeftPers", image); }

void CDialogPhoneCall::SetRightPersonage(aImage* image) { SetPortrait("RightPers", image); }

void CDialogPhoneCall::Update(float seconds) {
    // The veil stops at full strength and only grows while the dialog is shown.
    if (GetState() != STATE_SHOWN || veil >= 1) return;
    veil += kVeilSpeed * seconds;
    if (veil > 1) veil = 1;
}

bool CDialogPhoneCall::HandleBeginRender(const GUI::EventArgs&) {
    SetState(STATE_SHOWN);
    const aGraphServer* graph = aGraphServer::GetInstance();
    CResManager* resources = CResManager::getSingletonPtr();
    if (graph != nullptr && resources != nullptr) {
        aGDI& gdi = resources->GetGDI();
        // The alpha goes in the top byte with color 0, so the fill is black; at a full veil the
        // alpha is 255 * 0.5 = 127.
        gdi.SetColor(GetVeilAlpha() << 24);
        // The filled rectangle covers the whole screen at the start of the window's drawing.
        gdi.Rect(0, 0, graph->getScreenWidth(), graph->getScreenHeight(), true);
    }
    return true;
}
