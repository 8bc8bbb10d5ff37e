// A fight stage: N characters of two groups in turn stand in one row, one a
// block, on a stage N + 4 blocks wide, and each keeps 16 shots alive, flying
// left and right along the row for a second and hurting the other group (the
// characters never fall). Most meetings find a character still invincible
// from an earlier hit. Run by the real play scene's main frame at level 10,
// logic alone. The cost of a frame divided by N shows how it grows: at 400
// characters it should be at most 1.3 times the one at 50. Not a test; run
// build/brindle_bench --benchmark_filter=FightStage (goal: 300 characters
// under 4 ms a frame).
#include "bench/StageBench.h"
#include "play/ShotObj.h"
#include "play/ShotPatterns.h"
#include "records/EdShot.h"

namespace {

constexpr std::size_t kShotsPerChara = 16;

// A stage N + 4 blocks wide with a floor; the hero stands at its left and
// the N characters over the floor from column 2 on, groups 1 and 2 in turn.
cStage FightStage(int charas) {
    const std::int16_t columns = static_cast<std::int16_t>(charas + 4);
    cStage s = SmallStage(columns, 15, 0, 13);
    s.nLevel = 10;
    for (std::int16_t c = 0; c < columns; ++c) s.Blocks.push_back(SolidBlock(c, 14));
    s.Charas[0].mhp = 30000;
    for (int i = 0; i < charas; ++i) {
        cEdChara c = Enemy(static_cast<std::int16_t>(2 + i), 13, 30000, 0);
        c.Faction = 1 + i % 2;
        s.Charas.push_back(c);
    }
    return s;
}

// Fills the live shots up to 16 a character, fired by each in turn left or
// right at two pixels a frame for a second, in its own group with a power of 1.
void FillShots(cPlayScene& play, const cEdShot& record, std::size_t total) {
    cList<cNpcChara>& charas = play.scene.CharaList;
    auto user = charas.begin();
    for (std::size_t n = play.scene.LiveShots.size(); n < total; ++n) {
        SHOTSPAWN sp;
        sp.nX = static_cast<std::int32_t>(user->dX);
        sp.nY = static_cast<std::int32_t>(user->dY) + 8;
        sp.dSpeed = 2;
        sp.dVX = n % 2 == 0 ? 2 : -2;
        sp.nValueB = 10; // tenths of a second
        cShotSpawner(*user, record).Spawn(sp);
        if (++user == charas.end()) user = charas.begin();
    }
}

void FightStage(benchmark::State& state) {
    const int charas = static_cast<int>(state.range(0));
    cEdShot record;
    record.sGraphic = 1;
    record.byOpt9 = 1;  // in the user's group
    record.byOpt18 = 1; // with a life
    record.nPower = 1;
    const std::size_t total = kShotsPerChara * static_cast<std::size_t>(charas);
    RunStageBench(state, kLogicOnly, FightStage(charas), static_cast<std::size_t>(charas),
                  [&](cPlayScene& play) { FillShots(play, record, total); });
}

BENCHMARK(FightStage)->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
