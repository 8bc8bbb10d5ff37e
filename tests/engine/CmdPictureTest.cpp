/*
 * Tests the picture command (kind 32) and the effect command (kind 29) against the command
 * harness. Each test builds commands, runs them once on a character or through a flow over frames,
 * then checks the scene's picture list, the harness's surfaces, its logged requests and its effect
 * placements. The fixture names pictures 1 to 3 "p1" to "p3" and gives effect 1 32 x 32 cells.
 * Shown() and ExpectInStep() check that the picture list and the surfaces hold the same names in
 * the same order after every command. The effect tests reuse the same fixture under the
 * EffectCommand alias.
 */
#include "engine/CmdPicture.h"
#include "fixtures/CommandKit.h"
#include "foundation/Fault.h"

namespace {

class PictureCommand : public CommandTest {
protected:
    // Positions in the command's parameter vector that Picture sets by name; the picture number
    // itself goes first, as the only listed parameter of Command.
    enum { PLACE = 1, SCALE = 7, TIME_MODE = 8, TIME = 9, STOP = 10, ID_SWITCH = 12, ID = 13, SHORT = 14 };

    PictureCommand() {
        // Size 4 so that indexes 1 to 3 are valid; entry 0 gets no file name.
        Database.Picture.resize(4);
        for (int i = 1; i < 4; ++i)
            Database.Picture[static_cast<std::size_t>(i)].strFile = "p" + std::to_string(i);
        // Effect 1: 32 x 32 cells, frames of 2, 2 and 1 tenths.
        Database.Effect.resize(2);
        cEffect& e = Database.Effect[1];
        e.nCellWidth = e.nCellHeight = 32;
        e.Frames.resize(3);
        e.Frames[0].nWait = e.Frames[1].nWait = 2;
        e.Frames[2].nWait = 1;
    }

    static cEdCommand Picture(std::int32_t n, std::initializer_list<std::pair<int, std::int32_t>> set,
                              std::int16_t wait = 0) {
        // Scale is set to 100 before the overrides, so a test that sets nothing gets an unscaled
        // picture; a SCALE pair in `set` still wins, as in StateOfTheShownPicture.
        cEdCommand c = Command(32, {n}, wait);
        c.vParam.At(SCALE) = 100;
        for (auto [i, v] : set) c.vParam.At(i) = v;
        return c;
    }
    static std::pair<int, std::int32_t> WithId(std::int32_t id) { return {ID, id}; }

    // The shown pictures as the picture list sees them and as the surfaces do.
    std::vector<std::string> Shown() const {
        std::vector<std::string> s;
        // Builds "p<id>" from wPictureId, the same form as the file names, so this list compares
        // directly with the surfaces and with "load pN" requests.
        for (const cPictureState& p : harness.state.Pictures) s.push_back("p" + std::to_string(p.wPictureId));
        return s;
    }
    void ExpectInStep() const { EXPECT_EQ(Shown(), harness.surfaces); }
};

TEST_F(PictureCommand, IdsReplaceInPlaceAndEraseOneOrAll) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    const std::pair<int, std::int32_t> on{ID_SWITCH, 1};
    struct Step {
        cEdCommand cmd;
        std::vector<std::string> shown;
    };
    // Trace: p1 with ID 5 is appended; p2 without the switch is appended; p3 with ID 5 replaces p1
    // in place at the front; picture 0 with ID 7 matches nothing; picture 0 with ID 5 removes p3,
    // and a second time finds nothing; plain p1 is appended; plain picture 0 clears everything.
    Step steps[] = {
        {Picture(1, {on, WithId(5)}), {"p1"}},
        {Picture(2, {WithId(5)}), {"p1", "p2"}}, // no ID switch: appended, and never found by ID
        {Picture(3, {on, WithId(5)}), {"p3", "p2"}},
        {Picture(0, {on, WithId(7)}), {"p3", "p2"}},
        {Picture(0, {on, WithId(5)}), {"p2"}},
        {Picture(0, {on, WithId(5)}), {"p2"}},
        {Picture(1, {}), {"p2", "p1"}},
        {Picture(0, {}), {}},
    };
    int n = 0;
    for (Step& s : steps) {
        RunOnce(c, s.cmd);
        EXPECT_EQ(Shown(), s.shown) << "step " << n++;
        ExpectInStep();
    }
}

TEST_F(PictureCommand, AFileThatCannotBeLoadedLeavesTheListsInStep) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    // Only p2 fails to load. "broken" carries ID 5, which matches p1, so p1 goes, nothing takes
    // its place and one close request is raised.
    harness.missingFiles = {"p2"};
    cEdCommand first = Picture(1, {{ID_SWITCH, 1}, WithId(5)});
    cEdCommand plain = Picture(3, {});
    cEdCommand broken = Picture(2, {{ID_SWITCH, 1}, WithId(5)});
    RunOnce(c, first);
    RunOnce(c, plain);
    // Taken after the two good runs, so only the failed load is counted.
    const std::uint64_t closes = MainWindowCloseRequests();
    RunOnce(c, broken);
    EXPECT_EQ(MainWindowCloseRequests(), closes + 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"p3"});
    ExpectInStep();
    // Without an ID a failed load appends nothing, and the list stays {"p3"}.
    cEdCommand brokenAtEnd = Picture(2, {});
    RunOnce(c, brokenAtEnd);
    EXPECT_EQ(Shown(), std::vector<std::string>{"p3"});
    ExpectInStep();
}

TEST_F(PictureCommand, StateOfTheShownPicture) {
    cHeroChara& h = AddHero(Def(), 2, 2);
    cNpcChara& c = AddNpc(Def(), 4, 4);
    struct Case {
        std::int32_t place, time, shortTime;
        std::int32_t charaId, timer;
        const cChara* centre;
    };
    // Place 0 ties the picture to no character; place 1 ties it to the runner c; place 2 ties it
    // to the hero. In these cases the expected timer is six times TIME (10 gives 60, 3 gives 18),
    // and the SHORT flag of case 1 gives 1.
    for (const Case k :
         {Case{0, 10, 0, 0, 60, nullptr}, Case{1, 10, 1, c.nId, 1, &c}, Case{2, 3, 0, h.nId, 18, &h}}) {
        cEdCommand cmd = Picture(
            1, {{PLACE, k.place}, {TIME_MODE, 2}, {TIME, k.time}, {SHORT, k.shortTime}, {SCALE, 150}});
        RunOnce(c, cmd);
        const cPictureState& p = scene().Pictures.back();
        EXPECT_EQ(p.nCharaId, k.charaId) << k.place;
        EXPECT_EQ(p.nTimer, k.timer) << k.place;
        // 40 x 30 at 150 % gives 60 x 45.
        EXPECT_EQ(p.nWidth, 60); // the harness's 40 x 30 picture at 150 %
        EXPECT_EQ(p.nHeight, 45);
        if (k.centre) {
            // The centre is the character's position plus half its size, where the size is halved
            // with a right shift.
            EXPECT_DOUBLE_EQ(p.dCharaX, k.centre->dX + (k.centre->nWidth >> 1));
            EXPECT_DOUBLE_EQ(p.dCharaY, k.centre->dY + (k.centre->nHeight >> 1));
        }
    }
}

TEST_F(PictureCommand, StopSwitchHoldsTheGameWhileThePictureShows) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    cEdCommand other = Picture(2, {{ID_SWITCH, 1}, WithId(5)});
    cEdCommand tail = Picture(3, {});
    struct Case {
        std::int32_t timeMode, withId;
        const char* hold;
    };
    // TIME_MODE 2 holds for 60 frames with no key; modes 0 and 1 wait for a key with 0 frames.
    const Case cases[] = {
        {2, 0, "hold 3 key 0 frames 60 delay 0"},
        {0, 0, "hold 3 key 1 frames 0 delay 0"},
        {1, 0, "hold 3 key 1 frames 0 delay 0"},  // sets no job of its own: waits for the key
        {2, 1, "hold 3 key 0 frames 60 delay 0"}, // put in place of the picture with its ID
    };
    for (const Case& k : cases) {
        // Each case starts from {"p2", "p3"}, where p2 holds ID 5 and p3 has no ID.
        cEdCommand clear = Picture(0, {});
        RunOnce(c, clear);
        RunOnce(c, other);
        RunOnce(c, tail);
        harness.requests.clear();
        std::vector<std::string> during;
        // Snapshot taken while the game is held, when p1 is still shown: appended at the end
        // without the switch, or in p2's slot with it.
        harness.onHold = [&] { during = Shown(); };
        cEdCommand cmd =
            Picture(1, {{STOP, 1}, {TIME_MODE, k.timeMode}, {TIME, 10}, {ID_SWITCH, k.withId}, WithId(5)});
        RunOnce(c, cmd);
        EXPECT_TRUE(harness.Asked(k.hold)) << k.timeMode;
        EXPECT_EQ(during, k.withId ? (std::vector<std::string>{"p1", "p3"})
                                   : (std::vector<std::string>{"p2", "p3", "p1"}));
        // After the hold p1 is gone again. With the switch, p2 was already replaced, so only p3 is
        // left.
        EXPECT_EQ(Shown(),
                  k.withId ? std::vector<std::string>{"p3"} : (std::vector<std::string>{"p2", "p3"}));
        ExpectInStep();
    }
}

// A command that lasts shows its picture again on each sub-step of its
// wait: appended each time without an ID, replaced in place with one.
TEST_F(PictureCommand, ALongCommandShowsItsPictureAgainOnEverySubStep) {
    // One load per sub-step across 5 frames; a wait of 10 outlasts them, so every sub-step counts.
    const auto steps = static_cast<std::ptrdiff_t>(5 * Stage.nSubSteps);
    WithFlow({Picture(1, {}, 10)});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(std::count(harness.requests.begin(), harness.requests.end(), "load p1"), steps);
    EXPECT_EQ(std::ssize(Shown()), steps);
    ExpectInStep();

    harness.requests.clear();
    harness.state.Pictures.clear();
    harness.surfaces.clear();
    // With the switch and ID 4 each sub-step replaces the previous p2, so there are as many loads
    // as in the first half but one shown copy.
    WithFlow({Picture(2, {{ID_SWITCH, 1}, WithId(4)}, 10)}, 8, 5);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(std::count(harness.requests.begin(), harness.requests.end(), "load p2"), steps);
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "p2"), 1);
}

TEST_F(PictureCommand, NothingWhileTheProgramCloses) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    // With nQuit set, neither the picture nor the effect command sends any request or places
    // anything.
    scene().nQuit = 1;
    cEdCommand cmd = Picture(1, {});
    RunOnce(c, cmd);
    // Effect parameters: effect number first, scale at index 6, stop at index 7.
    cEdCommand fx = Command(29, {1, 0, 0, 0, 0, 0, 100, 1});
    RunOnce(c, fx);
    EXPECT_TRUE(harness.requests.empty());
    EXPECT_TRUE(harness.effects.empty());
}

using EffectCommand = PictureCommand;

TEST_F(EffectCommand, SizeScaledFlagAndHold) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    struct Case {
        std::int32_t scale, stop;
        std::int32_t size, scaled;
        bool held;
    };
    // Scale 150 gives 32 * 150 / 100 = 48 with the scaled flag on; scale 100 keeps 32 with the
    // flag off; stop 1 also asks for a hold.
    for (const Case k : {Case{150, 0, 48, 1, false}, Case{100, 0, 32, 0, false}, Case{100, 1, 32, 0, true}}) {
        harness.requests.clear();
        cEdCommand cmd = Command(29, {1, 0, 0, 0, 0, 0, k.scale, k.stop});
        RunOnce(c, cmd);
        const cEffectPlacement& e = harness.effects.back();
        EXPECT_EQ(e.sEffect, 1);
        EXPECT_EQ(e.nWidth, k.size);
        EXPECT_EQ(e.nHeight, k.size);
        EXPECT_EQ(e.bScaled, k.scaled);
        EXPECT_EQ(e.bStop, k.stop);
        EXPECT_EQ(harness.Asked("hold 2 key 0 frames 30 delay 0"), k.held) << k.scale;
    }
    // Each run adds one placement and none is removed.
    EXPECT_EQ(harness.effects.size(), 3u); // a held effect stays afterwards
}

TEST_F(EffectCommand, EffectZeroRemovesEveryEffectHitEffectsToo) {
    cNpcChara& c = AddNpc(Def(), 4, 4);
    // A bare placement stands for a hit effect; effect 0 removes it along with the placed one.
    harness.effects.push_back(cEffectPlacement{}); // a hit effect
    cEdCommand place = Command(29, {1, 0, 0, 0, 0, 0, 100, 0});
    RunOnce(c, place);
    cEdCommand clear = Command(29, {0});
    RunOnce(c, clear);
    EXPECT_TRUE(harness.effects.empty());
}

TEST_F(EffectCommand, ALongCommandPlacesItsEffectAgainOnEverySubStep) {
    WithFlow({Command(29, {1, 0, 0, 0, 0, 0, 100, 0}, 10)});
    for (int i = 0; i < 5; ++i) Frame();
    // One placement per sub-step over 5 frames, because the wait of 10 outlasts them.
    EXPECT_EQ(std::ssize(harness.effects), 5 * Stage.nSubSteps);
}

TEST_F(EffectCommand, PositionByPlacement) {
    cHeroChara& h = AddHero(Def(), 2, 2);
    cNpcChara& c = AddNpc(Def(), 4, 4);
    c.nScrLeft = 50, c.nScrTop = 60, c.nScrWidth = 32, c.nScrHeight = 40;
    h.nScrLeft = 10, h.nScrTop = 20, h.nScrWidth = 16, h.nScrHeight = 16;
    scene().ScrollX.dPos = 100;
    scene().ScrollY.dPos = 40;
    scene().nViewCol = 10;
    scene().nViewRow = 2;
    struct Case {
        std::int32_t mode, cellX, cellY, ox, oy;
        double x, y;
    };
    // Worked numbers for mode 1: c's centre 50 + 16 = 66, plus scroll 100, minus half the width 32
    // gives 134; in y, 60 + 20 + 40 - 24 = 96. Mode 2 uses the hero's centre 18 and adds the
    // offset: 18 + 100 - 32 + 1 = 87. Modes 0 and 7 both use the base 388, 256, and mode 0 adds
    // its offset of 5 and -5.
    const Case cases[] = {
        {0, 0, 0, 5, -5, 393, 251}, // screen centre
        {1, 0, 0, 0, 0, 134, 96},   // the subject's drawn centre
        {2, 0, 0, 1, 1, 87, 45},    // the hero's
        {3, 2, 1, 1, 1, 165, 73},   // screen cells
        {4, 3, 4, 0, 8, 416, 200},  // stage cells from the view origin
        {7, 0, 0, 0, 0, 388, 256},  // an unknown mode: the screen centre
    };
    for (const Case& k : cases) {
        double x = 0, y = 0;
        CalcEffectPosition(x, y, 64, 48, c, k.mode, k.cellX, k.cellY, k.ox, k.oy);
        EXPECT_DOUBLE_EQ(x, k.x) << k.mode;
        EXPECT_DOUBLE_EQ(y, k.y) << k.mode;
    }
}

} // namespace
