/*
 * Each request is a SendMessageA to the main window, so the caller waits until the UI thread has
 * handled it.
 */
#include "sound/SoundRequests.h"

#include "foundation/Fault.h"
#include "project/PlayData.h"

LRESULT PlaySe(int n) {
    return SendMessageA(hMainWnd.load(), WM_PLAY_SOUND, static_cast<WPARAM>(n), 0);
}

LRESULT PlayDbSe(std::uint16_t n) {
    if (n == 0) return 0;
    // Entry 1 becomes sound number 17.
    return SendMessageA(hMainWnd.load(), WM_PLAY_SOUND, static_cast<WPARAM>(n + kFirstDatabaseSound), 0);
}

LRESULT PlayBgm(int music, int loop) {
    PlayData.nBgm = music;
    PlayData.bBgmLoop = loop;
    return SendMessageA(hMainWnd.load(), WM_PLAY_MUSIC, kStageMusicSlot, music);
}
