// A busy stage: 300 characters and 1,000 flying shots on one screen, run by
// the real play scene's main frame at level 10 (ten sub-steps a frame, as the
// demo's stages play). `Logic` runs without a graphics device (nothing is
// drawn); the faces run the same frame with drawing into a full-screen back
// buffer of their depth, so the difference is the drawing. Not a test; run
// build/brindle_bench --benchmark_filter=BusyStage (goal: the whole frame
// under 1.5 ms on each face).
#include "bench/StageBench.h"
#include "play/ShotObj.h"
#include "play/ShotPatterns.h"
#include "records/EdShot.h"

namespace {

constexpr int kCharas = 300;
constexpr std::size_t kShots = 1000;

// A 20 x 15 screen-sized stage with a floor, the hero at its left and 300
// harmless enemies standing over it.
cStage BusyStage() {
    cStage s = SmallStage(20, 15, 1, 12);
    s.nLevel = 10;
    for (std::int16_t c = 0; c < 20; ++c) s.Blocks.push_back(SolidBlock(c, 14));
    s.Charas[0].mhp = 30000;
    for (int i = 0; i < kCharas; ++i)
        s.Charas.push_back(
            Enemy(static_cast<std::int16_t>(3 + i % 16), static_cast<std::int16_t>(1 + i / 16 % 12), 10, 0));
    return s;
}

// Fills the live shots up to 1,000, fired by the enemies in eight directions
// at one pixel a frame, harmless to everyone.
void FillShots(cPlayScene& play, const cEdShot& record) {
    cList<cNpcChara>& charas = play.scene.CharaList;
    auto user = charas.begin();
    for (std::size_t n = play.scene.LiveShots.size(); n < kShots; ++n) {
        SHOTSPAWN sp;
        sp.nX = static_cast<std::int32_t>(user->dX);
        sp.nY = static_cast<std::int32_t>(user->dY);
        sp.dSpeed = 1;
        sp.dVX = static_cast<double>(static_cast<int>(n % 3) - 1);
        sp.dVY = n % 3 == 1 ? 1 : static_cast<double>(static_cast<int>(n / 3 % 3) - 1);
        cShotSpawner(*user, record).Spawn(sp);
        if (++user == charas.end()) user = charas.begin();
    }
}

void BusyStage(benchmark::State& state, StageFace face) {
    cEdShot record;
    record.sGraphic = 1;
    record.cFaction = 2;
    record.nPower = 0;
    RunStageBench(state, face, BusyStage(), kCharas, [&](cPlayScene& play) { FillShots(play, record); });
}

BENCHMARK_CAPTURE(BusyStage, Logic, kLogicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyStage, DirectDraw16, kDirectDraw16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyStage, Direct3D32, kDirect3D32)->Unit(benchmark::kMillisecond);

} // namespace
