// The game side's sound and music requests and the main window's answers:
// what each request sends, sounds and music chosen by number, and numbers
// outside the lists reported without closing the program.
#include "app/SoundMessages.h"
#include "../sound/MusicFixture.h"
#include "fixtures/GameGlobals.h"
#include "foundation/Fault.h"
#include "project/Database.h"
#include "project/SystemData.h"
#include "sound/BgmPlayer.h"
#include "sound/SoundRequests.h"

#include <gtest/gtest.h>

namespace {

// One message the recording window saw, as its id and both parameters; the defaulted equality lets
// a whole sequence be compared with one EXPECT_EQ.
struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
};
// Shared by RecordingProc and the test, and cleared right before the requests, so it holds only
// what those calls sent.
std::vector<Sent> sent;

// Only ids at or above WM_USER are kept, so the system messages that creating and destroying the
// window bring never enter the list; every message still goes on to DefWindowProcA.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) sent.push_back({message, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(SoundRequests, EachRequestSendsItsMessage) {
    cGameGlobalsGuard globals;
    ASSERT_TRUE(RegisterWindowClass("SoundRequestsTest", RecordingProc));
    HWND window = CreateWindowA("SoundRequestsTest", "");
    // The requests send to hMainWnd, so it is pointed at the recording window here and its old
    // handle is put back before the window is destroyed.
    const HWND before = hMainWnd.exchange(window);
    sent.clear();
    PlaySe(3);
    PlayDbSe(0);
    PlayDbSe(1);
    PlayBgm(5, 1);
    // Four calls give three messages: the sound number passes straight through as wParam, and one
    // of the two database sound calls sends nothing at all.
    EXPECT_EQ(sent, (std::vector<Sent>{{WM_USER + 5, 3, 0}, {WM_USER + 5, 17, 0}, {WM_USER + 6, 4, 5}}));
    EXPECT_EQ(PlayData.nBgm, 5) << "the play data keeps the music asked for";
    EXPECT_EQ(PlayData.bBgmLoop, 1) << "and its loop flag";
    hMainWnd = before;
    DestroyWindow(window);
    UnregisterWindowClass("SoundRequestsTest");
}

// Swaps in a small music list, screen music table and slot arrays for each test and puts the saved
// ones back in TearDown, after the player is released.
class MainWindowSound : public ::testing::Test {
protected:
    cGameGlobalsGuard globals;
    void SetUp() override {
        savedSystem = SystemData.ScreenMusic;
        savedFlags = SystemData.ScreenMusicFlags;
        savedBgm = Database.Bgm;
        // Entry 0 is left without a file; entry 1 is a MIDI piece, entry 2 an Ogg piece.
        Database.Bgm.resize(3);
        Database.Bgm[1].strFile = "bgm\\Title.mid";
        Database.Bgm[2].strFile = "bgm\\Stage.ogg";
        // Screen to music number: screen 0 plays 1 (the MIDI), screen 1 plays 0, screen 2 plays 2
        // (the Ogg) and screen 3 plays 1 again.
        SystemData.ScreenMusic = cVector<std::int32_t>{1, 0, 2, 1};
        SystemData.ScreenMusicFlags = cVector<std::uint8_t>{1, 1, 1, 1};
        std::memcpy(savedOgg, BgmSlotOgg, sizeof savedOgg);
        std::memcpy(savedMidi, BgmSlotMidi, sizeof savedMidi);
        ASSERT_EQ(BgmPlayer.Init(1, BgmSlotOgg, BgmSlotMidi, kBgmSlotCount), 1);
    }
    void TearDown() override {
        BgmPlayer.Release();
        std::memcpy(BgmSlotOgg, savedOgg, sizeof savedOgg);
        std::memcpy(BgmSlotMidi, savedMidi, sizeof savedMidi);
        SystemData.ScreenMusic = savedSystem;
        SystemData.ScreenMusicFlags = savedFlags;
        Database.Bgm = savedBgm;
    }
    MusicFolder folder;
    cVector<std::int32_t> savedSystem;
    cVector<std::uint8_t> savedFlags;
    cVector<cBgm> savedBgm;
    BGMSLOTOGG savedOgg[kBgmSlotCount];
    BGMSLOTMIDI savedMidi[kBgmSlotCount];
};

TEST_F(MainWindowSound, MusicRequestsPlayTheirSlotOrStop) {
    // Screen 0's music is number 1, the MIDI file, so slot 0 becomes a MIDI slot.
    OnMusicRequest(0, 0);
    EXPECT_EQ(BgmPlayer.CurrentSlot(), 0);
    EXPECT_EQ(BgmPlayer.SlotType(0), cBgmPlayer::SLOT_MIDI);
    OnMusicRequest(2, 0);
    EXPECT_EQ(BgmPlayer.CurrentSlot(), 2);
    EXPECT_EQ(BgmPlayer.Ogg().CurrentIndex(), 0) << "the challenge screen's music is the Ogg piece";
    OnMusicRequest(1, 0); // that screen has no music: the music stops
    EXPECT_EQ(BgmPlayer.Ogg().CurrentIndex(), -1);
    OnMusicRequest(5, 0); // no such slot: nothing
    EXPECT_EQ(BgmPlayer.CurrentSlot(), 2);
    // Slot 4 has no screen entry; its music number comes from the second argument, 2, the Ogg
    // piece, which is why the Ogg player's index becomes 0.
    PlayData.bBgmLoop = 0;
    OnMusicRequest(4, 2);
    EXPECT_EQ(BgmPlayer.CurrentSlot(), 4);
    EXPECT_EQ(BgmPlayer.Ogg().CurrentIndex(), 0);
    const auto closes = MainWindowCloseRequests();
    OnMusicRequest(4, 9);
    EXPECT_EQ(BgmPlayer.Ogg().CurrentIndex(), -1) << "an unknown number stops the music";
    EXPECT_EQ(MainWindowCloseRequests(), closes + 1) << "and closes the program";
    // The report names the bad number 9 and the size of the music list, 3 here.
    EXPECT_NE(folder.Report().find("err V[9] ( " + std::to_string(Database.Bgm.size()) + " ,"),
              std::string::npos);
}

TEST(MainWindowSoundEffects, ASoundNumberOutsideTheListIsReportedAndClosesTheProgram) {
    MemoryAudio audio;
    ReportFolder folder;
    // Seventeen sounds: 0 to 16 are in the list and 17 is the first number past it.
    SeList.assign(17, DSSOUNDDATA{});
    const auto closes = MainWindowCloseRequests();
    EXPECT_EQ(OnPlaySoundRequest(16), 0);
    EXPECT_EQ(MainWindowCloseRequests(), closes) << "the last sound of the list plays";
    EXPECT_EQ(OnPlaySoundRequest(17), 0);
    EXPECT_EQ(MainWindowCloseRequests(), closes + 1);
    EXPECT_NE(folder.Report().find("err V[17] ( 17 ,"), std::string::npos);
    // An all-ones WPARAM is reported as -1, so the number is read as signed before the range
    // check.
    EXPECT_EQ(OnPlaySoundRequest(static_cast<WPARAM>(-1)), 0);
    EXPECT_EQ(MainWindowCloseRequests(), closes + 2);
    EXPECT_NE(folder.Report().find("err V[-1] ( 17 ,"), std::string::npos);
    SeList.clear();
}

} // namespace
