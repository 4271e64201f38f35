#include "game/play/CSpyMain.h"

#include "vorn/kernel/aLog.h"

void CSpyMain::ContinuePlay() {
    a_log("CSpyMain: a game is started; play is not built yet, so it returns to the main menu");
    state = STATE_PLAYING;
}

void CSpyMain::FrameMove(float) {
    if (state == STATE_PLAYING) state = STATE_MAIN_MENU;
}
