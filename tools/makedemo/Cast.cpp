#include "tools/makedemo/Cast.h"

#include "tools/makedemo/CommandKit.h"

namespace {

cEdChara Solid(const char* name, std::int16_t graphic) {
    cEdChara c;
    c.Name = name;
    c.GraphicKind = 1;
    c.GraphicIndex = graphic;
    c.Control = 1;
    c.mhp = 1;
    c.Flying = 1;
    c.BlockChara = 1;
    c.Invincible = 2; // nothing hurts it
    return c;
}

cEdItem MakeItem(const char* name, std::int16_t graphic, std::int16_t sound,
                 std::vector<cEdCommand> commands) {
    cEdItem i;
    i.Name = name;
    i.GraphicIndex = graphic;
    i.Sound = sound;
    for (auto& c : commands) i.Commands.push_back(c);
    return i;
}

// The character effect of the record (1 to 16) on the one that runs it.
cEdCommand CharaEffect(std::int32_t record, std::int16_t tenths, bool flow = false) {
    if (flow) return FlowCommand(kRunCharaEffect, {record, 0, 0});
    return Timed(kRunCharaEffect, tenths, {record, 0, 0});
}

} // namespace

// Stands still until the hero lands on it, shivers, then drops out of the stage.
cEdChara FallingFloor() {
    cEdChara c = Solid("落ちる床", 8);
    cEdCommand shiver = Timed(kRunCharaEffect, 0, {6, 0, 0}); // blink
    c.Flows.push_back(
        MakeFlow("落ちる", {shiver, Timed(kWait, 5), Move(kStraightMove, 40, kDown, 40)}, kOnHeroRiding));
    return c;
}

// The last enemy: twice the size, it turns to the hero, jumps, shoots, calls
// bats, charges and vanishes to reappear ahead; its fall shakes the screen and
// takes the bats with it.
cEdChara Boss() {
    cEdChara c;
    c.Name = "魔王";
    c.GraphicKind = 1;
    c.GraphicIndex = 9;
    c.Control = 1;
    c.Faction = 1;
    c.mhp = 12;
    c.power = 1;
    c.getsc = 1000;
    c.CharaScale = 2;
    c.FixedFacing = 0;
    c.ActiveArea = 3; // acts wherever the screen is
    cEdCommand shot = Summon(kShot, 10);
    shot.sSe = kShotSound;
    cEdCommand bats = Summon(kSummonChara, 10);
    bats.pShot->cItemSrc = 1;
    bats.pShot->sItemNo = 4; // the flyer
    cEdCommand warp = Timed(kWarp, 5);
    warp.pMove = boost::make_shared<cEdMove>();
    warp.pMove->cMode = 0;  // a direction and distance from itself
    warp.pMove->cMode2 = 0; // forward
    warp.pMove->sDist = 6;
    cEdCommand hop = Timed(kJumpCommand, 0, {0, 0, 4, 0, 0});
    hop.sSe = kJumpSound;
    c.Flows.push_back(AlwaysFlow("戦う", {Timed(kTurn, 5, {2}), hop, shot, Timed(kWait, 10), bats,
                                          Move(kChargeMove, 10, 0, 40), warp, Timed(kTurn, 5, {2})}));
    cEdCommand fall = Timed(kRunScreenEffect, 0, {2, 0, 0}, true); // shake
    cEdCommand burst = Timed(kRunEffect, 0, {kSparkleEffect, 1, 0, 0, 0, 0, 300, 0}, true);
    cEdCommand boom = Timed(kPlaySound, 0, {kExplodeSound}, true);
    boom.bSeVisibleOnly = 0;
    c.Flows.push_back(MakeFlow(
        "倒れる", {fall, burst, boom, Timed(kDisappear, 0, {2, 0, 1}, true), Timed(kWait, 1)}, kOnDeath));
    return c;
}

// A friend who shows every character effect on himself, one after another,
// and hands the hero a life when he comes by.
cEdChara Magician() {
    cEdChara c;
    c.Name = "魔法使い";
    c.GraphicKind = 1;
    c.GraphicIndex = 10;
    c.Control = 1;
    c.Faction = 0;
    c.mhp = 1;
    c.Flying = 1;
    c.Invincible = 2;
    c.FixedFacing = 0;
    std::vector<cEdCommand> show = {Command(kNoCommand), Timed(kRunAnime, 0, {1}, true)};
    // A command runs on every step of its wait: each effect starts once, then a wait lets it play.
    for (std::int32_t record = 1; record <= kCharaEffectKinds; ++record) {
        show.push_back(CharaEffect(record, 0));
        show.push_back(Timed(kWait, 12));
    }
    // Then he looks at the hero twice.
    show.push_back(Timed(kLoop, 0, {2, 1}));
    show.push_back(Timed(kTurn, 6, {2}));
    c.Flows.push_back(AlwaysFlow("術を見せる", show));
    // Once, when the hero touches him: a life.
    cEdCommand gift = Timed(kTakeItem, 0, {0, kOneUpItem}, true);
    c.Flows.push_back(MakeFlow("贈り物", {gift, StopThisFlow()}, kOnTouch));
    return c;
}

// The goal of the sky road: standing on it clears the stage.
cEdChara GoalPedestal() {
    cEdChara c = Solid("ゴール台", 11);
    cEdCommand chime = Timed(kPlaySound, 0, {9}, true);
    chime.bSeVisibleOnly = 0;
    c.Flows.push_back(
        MakeFlow("クリア", {chime, CharaEffect(11, 0), Command(kStageClearCommand, {0})}, kOnHeroRiding));
    return c;
}

cEdChara Door() {
    cEdChara c = Solid("扉", 12);
    c.Faction = kDoorFaction;
    return c;
}

// Every door of the stage vanishes.
cEdItem Key() {
    return MakeItem("カギ", 5, kItemSound, {FlowCommand(kDisappear, {0, kDoorFaction, 1})});
}

cEdItem Gem() {
    return MakeItem(
        "宝石", 6, kCoinSound,
        {AddToSystemValue(3, 500, true), FlowCommand(kRunEffect, {kSparkleEffect, 2, 0, 0, 0, 0, 100, 0})});
}

cEdItem OneUp() {
    return MakeItem("1UP", 7, kItemSound, {AddToSystemValue(4, 1, true), CharaEffect(6, 0, true)});
}

// The old scroll: what the hero reads in it, a picture, the screen waving and
// turning to evening, the far hills hidden, and the hero striking a pose.
cEdItem Scroll() {
    return MakeItem("巻物", 8, kItemSound,
                    {StoryMessage("巻物には こう書いてある。\n「魔王は 城の奥に いる」", 30, true),
                     ShowPicture(kSignPicture, 30, 2, true), FlowCommand(kRunScreenEffect, {6, 0, 0}),
                     FlowCommand(kScreenColour, {255, 153, 51, 40, 1, 30, 0, 0}),
                     FlowCommand(kChangeBackground, {2, 2}), FlowCommand(kChangeAnimeSet, {0}),
                     FlowCommand(kRunAnime, {1}), FlowCommand(kChangeGraphic, {1, 0, 0})});
}

// The end of the story: the ending picture and words, the title tune, and the world cleared.
cEdItem Crown() {
    return MakeItem("王冠", 9, kItemSound,
                    {ShowPicture(kEndingPicture, 60, 3, true), StoryMessage("おしまい", 60, true),
                     FlowCommand(kPlayMusic, {kTitleMusic, 0}), FlowCommand(kStageClearCommand, {3})});
}

// A charm of many small wonders: the hero stands still a moment, hops ahead,
// gets a life, gains time, and hears a chime three times.
cEdItem Charm() {
    cEdCommand warp = FlowCommand(kWarp);
    warp.pMove = boost::make_shared<cEdMove>();
    warp.pMove->cMode = 0;
    warp.pMove->cMode2 = 6; // up
    warp.pMove->sDist = 2;
    cEdCommand code = FlowCommand(kRunCode);
    code.strText = "sys.time = sys.time + 30";
    return MakeItem("お守り", 10, kItemSound,
                    {Command(kNoCommand, {}, true), FlowCommand(kGameWait, {2}), warp,
                     FlowCommand(kStatusFlag, {0, 2, 0}), FlowCommand(kTakeItem, {0, kOneUpItem}), code,
                     FlowCommand(kArrange, {35, 0, 1, 2, 1}), FlowCommand(kLoop, {3, 1}),
                     FlowCommand(kPlaySound, {kCoinSound}),
                     FlowCommand(kSetTarget, {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})});
}

cEdChara Director(std::vector<cEdCommand> opening) {
    cEdChara c;
    c.Name = "語り手";
    c.GraphicKind = 1;
    c.GraphicIndex = 0;
    c.Control = 1;
    c.Faction = 0;
    c.mhp = 1;
    c.Flying = 1;
    c.Transparent = 1; // never drawn
    c.Invincible = 2;
    c.ActiveArea = 3;
    opening.push_back(StopThisFlow());
    c.Flows.push_back(AlwaysFlow("語る", opening));
    return c;
}
