/*
 * Shows one tutorial tip at a time in the balloon of the tip window, sized to its text and opened
 * into one of four quarters around a point, and counts how often each tip may appear. ReadTips
 * fills the tips and timings from an options file, and ShowTip lays out and opens the balloon.
 * Update fades the balloon in and counts up until a click anywhere may close it, and it runs the
 * negative timer of a fade-out. The click handlers start that fade-out or toggle the profile's tip
 * switch. The counts per level and per game are reset, spent at level end, and saved and loaded in
 * the map's key order.
 */
#include "game/hud/CTipManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gui/Checkbox.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/Window.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// Empty or unreadable text gives 0, since strtof returns 0 when nothing converts.
float readSeconds(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// Null for a missing widget or for one that is not a Window.
GUI::Window* asWindow(GUI::Widget* widget) {
    return widget != nullptr && widget->IsClassA("Window") ? widget->GetPtrCast<GUI::Window>() : nullptr;
}

}  // namespace

CTipManager::CTipManager() : SaveLoadEntity(kEntityName) {}

// ShowTip resizes, moves, fades and restyles the balloon and its children, so they are put back as
// OneTimeInit found them. This is skipped once the balloon's life token has expired.
CTipManager::~CTipManager() {
    if (balloon == nullptr || balloonLife.expired()) return;
    balloon->SetAreaRect(balloonRect);
    balloon->SetAlpha(balloonAlpha);
    if (GUI::Window* frame = asWindow(balloon)) frame->SetNormalStyle(balloonStyle);
    if (text != nullptr) text->SetAreaRect(textRect);
    if (dontShow != nullptr) dontShow->SetY(dontShowY);
    if (closeButton != nullptr) closeButton->SetY(closeY);
}

void CTipManager::OneTimeInit(const std::string& path) {
    // The tip window is a child of the root itself.
    GUI::Widget* root = CDialogBase::RootWidget();
    window = root != nullptr ? root->GetChild(kWindow, false) : nullptr;
    // The binder's lookup is the fallback when the root has no such direct child.
    if (window == nullptr) window = binder.FindWindow(kWindow);
    balloon = binder.FindWidget(window, "balloon");
    text = binder.FindWidget(balloon, "text");
    closeButton = binder.FindWidget(balloon, "close");
    dontShow = binder.FindWidget(balloon, "dont_show");
    checkMark = binder.FindWidget(dontShow, "dont_show_auto_check");

    // The window, the balloon and the close button share one handler, which decides from the
    // sender and the timer whether a click closes.
    binder.SubscribeToEvent(window, GUI::Widget::EventClick, GUI::Subscriber(&CTipManager::HandleCloseClick, this));
    binder.SubscribeToEvent(balloon, GUI::Widget::EventClick, GUI::Subscriber(&CTipManager::HandleCloseClick, this));
    binder.SubscribeToEvent(closeButton, GUI::Widget::EventClick,
                            GUI::Subscriber(&CTipManager::HandleCloseClick, this));
    binder.SubscribeToEvent(dontShow, GUI::Widget::EventClick,
                            GUI::Subscriber(&CTipManager::HandleCheckboxClick, this));

    if (CResManager* resources = CResManager::getSingletonPtr())
        if (resources->GetSoundManager()->IsSoundExist("show_tip", ""))
            showSound = resources->GetSound("show_tip", "");
    if (GUI::Server* server = GUI::Server::getSingletonPtr())
        for (int q = 0; q < 4; ++q) styles[q] = server->GetStyle("tip_style" + std::to_string(q));

    // The life tokens tell later calls whether the widgets still exist. The layout read here is
    // the base that ShowTip builds on and the destructor restores.
    if (window != nullptr) windowLife = window->GetLifeToken();
    if (balloon != nullptr) {
        balloonLife = balloon->GetLifeToken();
        balloonRect = balloon->GetAreaRect();
        balloonX = balloon->GetX();
        balloonY = balloon->GetY();
        balloonHeight = balloon->GetHeight();
        balloonAlpha = balloon->GetAlpha(true);
        if (GUI::Window* frame = asWindow(balloon)) balloonStyle = frame->GetNormalStyle();
    }
    if (text != nullptr) {
        textRect = text->GetAreaRect();
        textY = text->GetY();
    }
    if (dontShow != nullptr) dontShowY = dontShow->GetY();
    if (closeButton != nullptr) closeY = closeButton->GetY();

    ReadTips(path);
}

void CTipManager::ReadTips(const std::string& path) {
    aOptionsFile file;
    if (!file.load(path)) a_log("CTipManager::OneTimeInit - cannot read the tips file '%s'", path.c_str());
    // A missing key is logged by the file and reads as 0.
    fadeTime = readSeconds(file.get("General", "FadeTime"));
    closeAnywhereTime = readSeconds(file.get("General", "CloseAnywhereTime"));

    file.firstSection();
    // The first section is taken as the general one and skipped, so it must come first in the
    // file.
    if (!file.isEndOfSections()) file.nextSection();  // the general section
    for (; !file.isEndOfSections(); file.nextSection()) {
        const std::string name = file.getCurrentSectionName();
        Tip& tip = tips[name];
        // A key absent from the section leaves the field as it was: the Tip default, or a value
        // from an earlier section of the same name.
        const auto read = [&file](const char* key, int32_t& field) {
            if (file.isKeyExistInCurrentSection(key)) field = file.getIntFromCurrentSection(key);
        };
        read("Quarter", tip.quarter);
        read("TimesPerLevel", tip.timesPerLevel);
        read("LevelsCount", tip.levelsCount);
        read("X", tip.x);
        read("Y", tip.y);
        // The quarter picks one of four styles: another value would pick
        // none of them.
        if (tip.quarter < -1 || tip.quarter > 3) {
            a_log("CTipManager::OneTimeInit - tip '%s' has Quarter %d, not -1 to 3: taken as -1", name.c_str(),
                  static_cast<int>(tip.quarter));
            tip.quarter = -1;
        }
        // Until the first reset the tip may appear as its counts allow.
        tip.timesLeft = static_cast<uint32_t>(tip.timesPerLevel);
        tip.levelsLeft = static_cast<uint32_t>(tip.levelsCount);
    }
}

CTipManager::Tip* CTipManager::FindTip(const std::string& name) {
    const auto found = tips.find(name);
    if (found != tips.end()) return &found->second;
    // The tutorial asks every frame while its trigger holds: one line per
    // name is enough.
    if (reportedMissing.insert(name).second) a_log("CTipManager::FindTip - tip '%s' not defined", name.c_str());
    return nullptr;
}

void CTipManager::SetTipEnabled(const std::string& name, bool enabled) {
    if (Tip* tip = FindTip(name)) tip->enabled = enabled;
}

void CTipManager::SetCheckMark(bool shown) {
    if (dontShow != nullptr && dontShow->IsClassA("Checkbox")) {
        // A check box shows its own mark; keep its checked flag the same.
        dontShow->GetPtrCast<GUI::Checkbox>()->SetChecked(shown);
        return;
    }
    if (checkMark != nullptr) checkMark->SetVisible(shown);
}

bool CTipManager::ShowTip(const std::string& name, int x, int y, const std::wstring& value) {
    Tip* tip = FindTip(name);
    // A tip with no showings or levels left is refused without spending anything.
    if (tip == nullptr || tip->levelsLeft == 0 || tip->timesLeft == 0) return false;
    // The showing is spent even when the tip is switched off or the profile hides tips.
    --tip->timesLeft;
    if (!tip->enabled || Profile::Current.showTips == 0) return false;
    // Without its window a tip could never be closed, and play would wait
    // for it for good.
    if (window == nullptr || balloon == nullptr || windowLife.expired() || balloonLife.expired()) return false;

    current = tip;
    // Bit 0 is set for x past 511 and bit 1 for y past 384. A point at 600, 100 gives quarter 1:
    // the balloon opens to the left and below the point.
    const int quarter = tip->quarter != -1 ? tip->quarter : (x > 511 ? 1 : 0) + (y > 384 ? 2 : 0);
    const bool left = (quarter & 1) != 0;
    const bool above = (quarter & 2) != 0;

    int h = 0;
    if (text != nullptr) {
        std::wstring shown = value;
        if (shown.empty())
            if (CResManager* resources = CResManager::getSingletonPtr())
                shown = resources->GetLocaleServer()->getString("tip." + name, "");
        // The huge height keeps the layout from being cut, and the widget is then shrunk to the
        // measured height. h stays 0 when the widget is not a StaticText.
        text->SetHeight(10000);
        text->SetText(shown);
        if (text->IsClassA("StaticText"))
            h = static_cast<int>(std::lround(text->GetPtrCast<GUI::StaticText>()->GetTextHeight()));
        text->SetHeight(static_cast<unsigned>(std::max(h, 0)));
    }

    const int dontShowHeight = dontShow != nullptr ? dontShow->GetHeight() : 0;
    // The height grows with the text but never goes below the built height: with dontShowY 10, h
    // 60, a button height of 20, textY 8 and balloonY 12, the balloon is 118 high unless it was
    // built taller.
    const int height = std::max(dontShowY + h + dontShowHeight + 2 * textY + balloonY, balloonHeight);
    balloon->SetHeight(static_cast<unsigned>(height));
    if (GUI::Window* frame = asWindow(balloon)) frame->SetNormalStyle(styles[quarter]);

    if (x == -1) x = tip->x;
    if (y == -1) y = tip->y;
    // With x 600, balloonX 20 and width 300, a left-opening balloon starts at 320 and a
    // right-opening one at 580.
    const int balloonLeft = left ? x + balloonX - balloon->GetWidth() : x - balloonX;
    const int balloonTop = above ? y - height : y;
    const int shownTextY = above ? textY : balloonY + textY;
    if (text != nullptr) text->SetY(shownTextY);

    const int buttonsY = shownTextY + h + dontShowY;
    if (dontShow != nullptr) dontShow->SetY(buttonsY);
    if (closeButton != nullptr) closeButton->SetY(buttonsY);
    // The mark always starts cleared, whatever the profile holds.
    SetCheckMark(false);

    balloon->SetAlpha(0);
    balloon->SetPosition(balloonLeft, balloonTop);
    window->SetVisible(true);
    window->MoveToFront();
    if (showSound != nullptr) showSound->play(false);
    // The balloon starts transparent. A tipTime of 0 starts Update's fade-in, and negative values
    // mean a fade-out.
    tipTime = 0;
    return true;
}

void CTipManager::HideAllTips() {
    if (current == nullptr) return;
    if (window != nullptr && !windowLife.expired()) window->SetVisible(false);
    current = nullptr;
}

void CTipManager::Update(float dt) {
    if (current == nullptr) return;
    const bool alive = balloon != nullptr && !balloonLife.expired();
    if (tipTime < 0) {
        tipTime += dt;
        if (tipTime < 0) {
            // The alpha is -tipTime/fadeTime: with fadeTime 0.5 and tipTime -0.25 the balloon is
            // at half alpha. Once the timer reaches 0, the tip is hidden.
            if (alive) balloon->SetAlpha(-tipTime / fadeTime);
        } else {
            HideAllTips();
        }
        return;
    }
    if (alive) balloon->SetAlpha(tipTime < fadeTime ? tipTime / fadeTime : 1.0f);
    // The timer stops at the first value that reaches closeAnywhereTime + fadeTime, since no later
    // check needs a larger value.
    if (tipTime < closeAnywhereTime + fadeTime) tipTime += dt;
}

bool CTipManager::HandleCloseClick(const GUI::EventArgs& args) {
    if (current == nullptr) return true;
    const GUI::Widget* sender = CDialogBase::SenderOf(args);
    const bool onClose = sender != nullptr && sender == closeButton;
    // The close button works once the fade-in has begun, and a click anywhere works only after
    // closeAnywhereTime beyond the fade. With fadeTime 0.5 and closeAnywhereTime 2, a click on the
    // window at 1.0 is ignored and one at 2.5 closes.
    if (!((onClose && tipTime > 0) || tipTime >= closeAnywhereTime + fadeTime)) return true;
    if (tipTime < 0) return true;  // fading out already
    // Without a fade the tip goes at once: a fade-out from -0 would never
    // end.
    if (fadeTime <= 0) {
        HideAllTips();
        return true;
    }
    // The fade-out starts from the alpha reached. A click at 0.2 with fadeTime 0.5 gives -0.2, so
    // the alpha carries on from 0.4 instead of jumping to 1.
    tipTime = -std::min(tipTime, fadeTime);
    return true;
}

bool CTipManager::HandleCheckboxClick(const GUI::EventArgs&) {
    // The switch toggles only while a tip is shown and its timer is past 0.
    if (current != nullptr && tipTime > 0) Profile::Current.showTips = Profile::Current.showTips != 0 ? 0 : 1;
    // Otherwise the switch stays; a check box that has toggled its own mark
    // gets it back.
    SetCheckMark(Profile::Current.showTips == 0);
    return true;
}

void CTipManager::Reset(bool full) {
    for (auto& [name, tip] : tips) {
        // Each reset restores the showings per level. Only a full reset also restores the level
        // count and enables the tip again.
        tip.timesLeft = static_cast<uint32_t>(tip.timesPerLevel);
        if (!full) continue;
        tip.levelsLeft = static_cast<uint32_t>(tip.levelsCount);
        tip.enabled = true;
    }
}

void CTipManager::OnLevelCompleted() {
    HideAllTips();
    for (auto& [name, tip] : tips) {
        // Only a tip shown during the level spends a level, and its showings come back for the
        // next level.
        if (tip.timesLeft == static_cast<uint32_t>(tip.timesPerLevel)) continue;
        tip.timesLeft = static_cast<uint32_t>(tip.timesPerLevel);
        --tip.levelsLeft;
    }
}

void CTipManager::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    // Records carry no names, and they go out in the map's key order.
    PutValue(out, static_cast<unsigned int>(tips.size()));
    for (const auto& [name, tip] : tips) {
        PutValue(out, tip.enabled);
        PutValue(out, static_cast<unsigned int>(tip.timesLeft));
        PutValue(out, static_cast<unsigned int>(tip.levelsLeft));
    }
}

void CTipManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    uint32_t count = 0;
    if (!in.getCount(count, kStoredTipSize)) return;
    struct Stored {
        bool enabled;
        unsigned int timesLeft;
        unsigned int levelsLeft;
    };
    std::vector<Stored> stored;
    // Records are matched to tips by position, so they land correctly only while the defined names
    // keep the order they had when saved.
    const size_t used = std::min<size_t>(count, tips.size());
    for (size_t i = 0; i < used; ++i) {
        Stored s{};
        // Nothing is applied until every record has been read, so a short read leaves all tips as
        // they were.
        if (!GetValue(in, s.enabled) || !GetValue(in, s.timesLeft) || !GetValue(in, s.levelsLeft)) return;
        stored.push_back(s);
    }
    // Records of tips the file no longer defines are passed over.
    if (!in.skip((count - used) * kStoredTipSize)) return;
    auto tip = tips.begin();
    for (const Stored& s : stored) {
        tip->second.enabled = s.enabled;
        tip->second.timesLeft = s.timesLeft;
        tip->second.levelsLeft = s.levelsLeft;
        ++tip;
    }
}
