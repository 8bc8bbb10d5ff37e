// What the demo shows of the player, read from its own databases and stage
// files: between them its stages use every character-command kind, every
// flow-command kind, every screen-effect kind and every character-effect
// kind. A stage uses what its placed characters and items run, what they
// summon, and the items they hand over.
#include "app/GameRecordContext.h"
#include "demo/DemoProject.h"
#include "fixtures/GameGlobals.h"
#include "fixtures/TempDir.h"

#include "project/Stage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace fs = std::filesystem;

// Character and flow kinds are checked from 0 to count - 1; screen and character effects are
// checked from 1 to count.
constexpr int kCharaKinds = 40, kFlowKinds = 25, kScreenEffectKinds = 13, kCharaEffectKinds = 16;

// The kinds found in one walk over the stages.
struct Used {
    // The kind sets gather over all stages. The two seen sets are cleared for each stage, so each
    // palette entry is walked once a stage, and a chain of summons that leads back to itself ends.
    std::set<int> charaKinds, flowKinds, screenEffects, charaEffects;
    std::set<std::pair<int, int>> charasSeen, itemsSeen; // (palette source, index) already walked
};

class Walker {
public:
    Walker(const cStage& stage, Used& used) : stage_(stage), used_(used) {}

    void Chara(const cEdChara& c) {
        for (const cEdFlow& f : c.Flows) Commands(f.vCmd);
        if (c.PaletteSource != 0) PaletteChara(c.PaletteSource, c.PaletteIndex);
    }
    void Item(const cEdItem& i) {
        Commands(i.Commands);
        if (i.PaletteSource != 0) PaletteItem(i.PaletteSource, i.PaletteIndex);
    }

private:
    void PaletteChara(int source, int index) {
        if (!used_.charasSeen.insert({source, index}).second) return;
        // Source 1 is the common palette and any other source is the stage's own; an index out of
        // range is skipped.
        const cVector<cEdChara>& table = source == 1 ? CommonPalette.Charas : stage_.PaletteCharas;
        if (table.InRange(index)) Chara(table[static_cast<std::size_t>(index)]);
    }
    void PaletteItem(int source, int index) {
        if (!used_.itemsSeen.insert({source, index}).second) return;
        const cVector<cEdItem>& table = source == 1 ? CommonPalette.Items : stage_.PaletteItems;
        if (table.InRange(index)) Item(table[static_cast<std::size_t>(index)]);
    }
    void Commands(const cVector<cEdCommand>& commands) {
        for (const cEdCommand& c : commands) {
            // A flow command of kind 2 or more is the character command of kind + 15.
            const int kind = c.IsFlow() ? (c.cKind >= 2 ? c.cKind + 15 : -1) : c.cKind;
            (c.IsFlow() ? used_.flowKinds : used_.charaKinds).insert(c.cKind);
            if (kind == 30 && Database.CharaEffect.InRange(c.Param(0)))
                used_.charaEffects.insert(Database.CharaEffect[static_cast<std::size_t>(c.Param(0))].nKind);
            if (kind == 31 && Database.ScrEffect.InRange(c.Param(0)))
                used_.screenEffects.insert(Database.ScrEffect[static_cast<std::size_t>(c.Param(0))].nKind);
            // Parameter 0 chooses the palette: 0 hands over from the common palette (source 1),
            // and anything else from the stage's own (source 2).
            if (kind == 25) PaletteItem(c.Param(0) == 0 ? 1 : 2, c.Param(1));
            // A shot may carry a palette entry: command kind 14 summons a character, and kind 15
            // hands over an item.
            if (!c.IsFlow() && c.pShot && c.pShot->cItemSrc != 0) {
                if (c.cKind == 14) PaletteChara(c.pShot->cItemSrc, c.pShot->sItemNo);
                if (c.cKind == 15) PaletteItem(c.pShot->cItemSrc, c.pShot->sItemNo);
            }
            // Flows nested in a command are walked the same way, to any depth.
            for (const cEdFlow& f : c.vFlow) Commands(f.vCmd);
        }
    }

    const cStage& stage_;
    Used& used_;
};

// The range is inclusive at both ends, and each missing kind fails on its own line.
template <class F> void ExpectAll(const std::set<int>& used, int from, int to, F what) {
    for (int k = from; k <= to; ++k) EXPECT_TRUE(used.count(k)) << "no demo stage uses " << what(k);
}

} // namespace

TEST(DemoCoverage, ItsStagesUseEveryCommandKindScreenEffectAndCharacterEffect) {
    cGameGlobalsGuard globals;
    cKeptProject kept;
    cScopedRecordContext context(GameRecordContext());
    TempDir dir;
    std::string error;
    ASSERT_TRUE(OpenDemoProject(dir.path(), error)) << error;

    Used used;
    int stages = 0;
    for (const auto& entry : fs::directory_iterator("data/stg4")) {
        cStage stage;
        // The loader is given the backslash path form, with the file name taken from the folder
        // listing.
        ASSERT_TRUE(stage.LoadFromFile("data\\stg4\\" + entry.path().filename().string())) << entry.path();
        used.charasSeen.clear();
        used.itemsSeen.clear();
        Walker walk(stage, used);
        for (const cEdChara& c : stage.Charas) walk.Chara(c);
        for (const cEdItem& i : stage.Items) walk.Item(i);
        ++stages;
    }
    // At least seven stage files must be found, so an empty folder cannot pass.
    EXPECT_GE(stages, 7);
    ExpectAll(used.charaKinds, 0, kCharaKinds - 1,
              [](int k) { return "character-command kind " + std::to_string(k); });
    ExpectAll(used.flowKinds, 0, kFlowKinds - 1,
              [](int k) { return "flow-command kind " + std::to_string(k); });
    ExpectAll(used.screenEffects, 1, kScreenEffectKinds,
              [](int k) { return "a screen effect of kind " + std::to_string(k); });
    ExpectAll(used.charaEffects, 1, kCharaEffectKinds,
              [](int k) { return "a character effect of kind " + std::to_string(k); });
}
