#include "tools/makedemo/Stages.h"

#include "tools/makedemo/Cast.h"
#include "tools/makedemo/CommandKit.h"

namespace {

constexpr std::uint8_t kFromCommonPalette = 1;
constexpr std::uint8_t kEnemyFaction = 1;

cEdBlock PaletteBlock(const char* name, std::int16_t graphic, std::uint8_t solid = 1,
                      std::uint8_t layer = 0) {
    cEdBlock b;
    b.Name = name;
    b.GraphicIndex = graphic;
    b.Solid = solid;
    b.Layer = layer;
    return b;
}

cEdChara PaletteChara(const char* name, std::int16_t graphic, std::uint8_t control, std::int32_t hp) {
    cEdChara c;
    c.Name = name;
    c.GraphicKind = 1;
    c.GraphicIndex = graphic;
    c.Control = control;
    c.mhp = hp;
    c.Facing = 0;
    // Enemies are of a faction of their own, so that they and the hero hurt each other.
    if (control == 1) {
        c.Faction = kEnemyFaction;
        c.power = 1;
    }
    return c;
}

cEdItem PaletteItem(const char* name, std::int16_t graphic) {
    cEdItem i;
    i.Name = name;
    i.GraphicIndex = graphic;
    return i;
}

template <class T> T Placement(std::int16_t index, int column, int row) {
    T p;
    p.PaletteSource = kFromCommonPalette;
    p.PaletteIndex = index;
    p.InheritFlags.assign(p.InheritFlags.size(), 1); // everything from the palette entry
    p.Column = static_cast<std::int16_t>(column);
    p.Row = static_cast<std::int16_t>(row);
    return p;
}

// The hero: walks while left or right is held and jumps with button 1
// (higher the longer it is held); an enemy it runs into takes 3 points.
cEdChara Hero() {
    cEdChara c = PaletteChara("主人公", 0, 0, 10);
    c.power = 3;
    c.FixedFacing = 0;
    cEdCommand right = Move(kStraightMove, 1, kRight);
    right.pMove->sAmount = 30;
    cEdCommand left = Move(kStraightMove, 1, kLeft);
    left.pMove->sAmount = 30;
    cEdCommand jump = Timed(kJumpCommand, 0, {1, 0, 9, 0, 0}); // variable height, up to 9 half-blocks
    jump.sSe = 1;
    c.Flows = {KeyFlow("右へ歩く", kRightKey, true, {right}), KeyFlow("左へ歩く", kLeftKey, true, {left}),
               KeyFlow("ジャンプ", kButton1, false, {jump})};
    // It glows when a power-up starts its flow of id 1 (started only by a flow change).
    cEdCommand chime = Timed(35, 0, {1}, true);
    chime.bSeVisibleOnly = 0;
    cEdFlow glow = AlwaysFlow("光る", {chime, Timed(30, 0, {0, 0, 0}, true), Timed(1, 10)});
    glow.cTrigger = 22;
    glow.bySet1 = 1;
    c.Flows.push_back(glow);
    // Button 2 swings the sword.
    cEdCommand sword = Summon(kSword, 3);
    sword.pShot->cMotion = 0; // the first sword type
    sword.pShot->nPower = 2;
    sword.sSe = kHitSound;
    c.Flows.push_back(KeyFlow("剣", kButton2, false, {sword}));
    return c;
}

// A solid character that carries the hero to and fro over a pit: a platform
// to ride, which nothing hurts.
cEdChara Lift() {
    cEdChara c = PaletteChara("動く床", 7, 1, 1);
    c.Faction = 0;
    c.power = 0;
    c.Flying = 1;
    c.BlockChara = 1;
    c.Invincible = 2;
    cEdCommand there = Move(kStraightMove, 20, kRight);
    cEdCommand back = Move(kStraightMove, 20, kLeft);
    c.Flows.push_back(AlwaysFlow("往復", {there, back}));
    return c;
}

// A flying enemy that goes through every kind of move: straight (by a
// direction and by an angle, and to a point), circles, charges and homes in
// on the hero (its target 1), keeps on screen, stops, turns and jumps.
cEdChara Flyer() {
    cEdChara c = PaletteChara("飛ぶ敵", 3, 1, 4);
    c.Flying = 1;
    c.FixedFacing = 0;
    cEdCommand angled = Move(2, 10, 0);
    angled.pMove->sAngle = 30;
    cEdCommand toPoint = Move(2, 10, 0);
    toPoint.pMove->cMode = 1;
    toPoint.pMove->cCoordMode = 0; // back toward where it was placed
    cEdCommand circle = Move(4, 20, 0);
    circle.pMove->sDist = 3;
    circle.pMove->sTargetXDot = 360;
    cEdCommand homing = Move(6, 20, 0);
    homing.pMove->sHoming = 2;
    c.Flows.push_back(
        AlwaysFlow("飛ぶ", {Move(2, 10, 4), angled, circle, Move(5, 10, 0), homing, toPoint, Move(7, 10, 0),
                            Move(3, 5, 0), Timed(8, 1), Timed(9, 1, {2}), Timed(10, 1, {0, 0, 2, 0, 0})}));
    return c;
}

// The eleven choices of the set-target command into target `slot` + 1, then
// the nearest character of the hero's faction kept there.
std::vector<std::vector<std::int32_t>> TargetChoices(std::int32_t slot) {
    std::vector<std::vector<std::int32_t>> all;
    for (std::int32_t choice = 0; choice <= 10; ++choice)
        all.push_back({slot, choice, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    all.push_back({slot, 2, 0, 0, 0, 1});
    return all;
}

// A power-up: the three flow changes on the hero (start what may start, start
// flow 1, switch to flow 1), then every target choice of the hero's target 2
// and a sound.
cEdItem PowerUp() {
    cEdItem i = PaletteItem("パワーアップ", 3);
    i.Commands = {Command(1, {0, 0}, true), Command(1, {1, 1}, true), Command(1, {2, 1}, true)};
    constexpr std::int8_t kFlowSetTarget = 6, kFlowSound = 20;
    for (const auto& params : TargetChoices(1)) i.Commands.push_back(Command(kFlowSetTarget, params, true));
    i.Commands.push_back(Command(kFlowSound, {1}, true));
    return i;
}

// An enemy that stands, turns to the hero, shoots and swings a sword; its second flow walks
// every choice of the set-target command into target 2, then keeps the
// nearest character of the hero's faction there.
cEdChara Turret() {
    cEdChara c = PaletteChara("砲台", 4, 1, 6);
    cEdCommand shot = Summon(11, 20);
    shot.sSe = 1;
    cEdCommand sword = Summon(12, 10);
    sword.pShot->cMotion = 0; // the first sword type
    c.Flows.push_back(AlwaysFlow("撃つ", {Timed(9, 1, {2}), shot, sword}));
    std::vector<cEdCommand> choices;
    for (const auto& params : TargetChoices(1)) choices.push_back(Timed(21, 0, params, true));
    choices.back().bParallel = 0;
    choices.back().sWait = 10;
    c.Flows.push_back(AlwaysFlow("狙う", choices));
    return c;
}

// An enemy that summons a walker, a block and a coin, steers its other flows
// with every flow operation, and uses the shared bodies on itself.
cEdChara Summoner() {
    cEdChara c = PaletteChara("召喚する敵", 5, 1, 8);
    cEdCommand charas = Summon(14, 30);
    charas.pShot->cItemSrc = 1;
    charas.pShot->sItemNo = kWalker;
    cEdCommand items = Summon(15, 10);
    items.pShot->cItemSrc = 1;
    items.pShot->sItemNo = kCoin;
    auto op = [](std::int32_t operation, std::int32_t which, std::int32_t id) {
        return Timed(16, 0, {operation, which, id, 0}, true);
    };
    cEdFlow main = AlwaysFlow("召喚", {charas, Summon(13, 10), items, op(0, 2, 2), op(2, 2, 2), op(3, 2, 2),
                                       op(1, 2, 2), op(5, 2, 3), op(4, 2, 4), Timed(1, 10)});
    main.bySet1 = 1;
    cEdFlow pulse = AlwaysFlow("鼓動", {Timed(23, 0, {0, 1, 0}, true), Timed(26, 0, {1, 5, 0}, true),
                                        Timed(27, 0, {0}, true), Timed(30, 0, {0, 0, 0}, true),
                                        Timed(31, 0, {0, 0, 0}, true), Timed(35, 0, {1}, true),
                                        Timed(38, 0, {35, 0, 1, 2, 1}, true), Timed(35, 10, {1})});
    pulse.cTrigger = 22; // only when the main flow starts it
    pulse.bySet1 = 2;
    cEdFlow spare = AlwaysFlow("予備", {Timed(1, 10)});
    spare.cTrigger = 22;
    spare.bySet1 = 3;
    cEdFlow dropped = spare;
    dropped.bySet1 = 4;
    c.Flows = {main, pulse, spare, dropped};
    return c;
}

} // namespace

namespace {

// The pictures of a stage's background layers: the far one (drawn plainly),
// the near one and the one in front of the objects (both see-through).
struct Look {
    const char* far;
    const char* near;
    const char* front;
    double farSpeed, nearSpeed, frontSpeed;
    bool frontDrifts; // the front layer drifts by itself
};

const Look kLooks[] = {
    {"bmp\\bg\\Meadow.bmp", "bmp\\bg\\Hills.bmp", "bmp\\bg\\Leaves.bmp", 0.1, 0.4, 1.3, false},
    {"bmp\\bg\\Sky.bmp", "bmp\\bg\\Clouds.bmp", "bmp\\bg\\Mist.bmp", 0.05, 0.3, 1.5, true},
    {"bmp\\bg\\Cave.bmp", "bmp\\bg\\Rocks.bmp", "bmp\\bg\\Drips.bmp", 0.1, 0.5, 1.2, false},
    {"bmp\\bg\\Night.bmp", "bmp\\bg\\Castle.bmp", "bmp\\bg\\Chains.bmp", 0.05, 0.4, 1.4, false},
};

std::vector<cEdBackground> Backgrounds(DemoLook look) {
    const Look& l = kLooks[look];
    auto layer = [](const char* file, std::int32_t front, double speed) {
        cEdBackground b;
        b.FileName = file;
        b.Layer = front;
        b.SpeedX = speed;
        b.SpeedY = speed / 2;
        return b;
    };
    std::vector<cEdBackground> out = {layer(l.far, 0, l.farSpeed), layer(l.near, 0, l.nearSpeed),
                                      layer(l.front, 1, l.frontSpeed)};
    if (l.frontDrifts) {
        out[2].AutoScrollX = 1;
        out[2].SpeedX = 0.5;
    }
    return out;
}

cEdCommand Music(std::int32_t track) {
    return Timed(kPlayMusic, 0, {track, 0}, true);
}
// Screen effects started one after another, each given its time: a command
// runs on every step of its own wait, so the effect starts once and a wait follows.
std::vector<cEdCommand> ScreenEffects(std::initializer_list<std::pair<std::int32_t, std::int16_t>> effects) {
    std::vector<cEdCommand> all;
    for (const auto& [record, tenths] : effects) {
        all.push_back(Timed(kRunScreenEffect, 0, {record, 0, 0}));
        all.push_back(Timed(kWait, tenths));
    }
    return all;
}

std::vector<cEdCommand> Join(std::vector<cEdCommand> a, const std::vector<cEdCommand>& b) {
    for (const cEdCommand& c : b) a.push_back(c);
    return a;
}

// What each stage's director does as the stage begins.
std::vector<cEdCommand> Opening(const char* story, std::vector<cEdCommand> more) {
    std::vector<cEdCommand> all = {Timed(kMessage, 0, {}, true)};
    all[0] = StoryMessage(story, 40);
    all[0].bParallel = 1;
    for (auto& c : more) all.push_back(c);
    return all;
}

// Every screen effect in turn, then the time counted up by a status
// operation and by code, with a short stand-still between.
std::vector<cEdCommand> GalleryOfScreenEffects() {
    std::vector<cEdCommand> all;
    for (std::int32_t record = 1; record <= kScreenEffectKinds; ++record)
        all = Join(all, ScreenEffects({{record, 15}}));
    all.push_back(Timed(kGameWait, 0, {3}));
    cEdCommand time = Command(kStatusOperation, {0, 0, 0, 5, 0, 1, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    cEdCommand code = Command(kRunCode);
    code.strText = "sys.time = sys.time + 30";
    all.push_back(time);
    all.push_back(code);
    return all;
}

} // namespace

const std::vector<DemoStage>& DemoStages() {
    static const std::vector<DemoStage> stages = {
        {"c01-1.stg4_818",
         "チャレンジ1",
         2,
         kMeadow,
         {},
         {"S                                      S", "S                                      S",
          "S                                      S", "S                                      S",
          "S                                      S", "S                    c c c     F       S",
          "S                   BBBBBBB            S", "S      F                               S",
          "S          c c             L       c   S", "S         BBBBB                   BBB  S",
          "S                                      S", "S  H   P     W   T     J    M  W     G S",
          "S######################   #############S", "S######################   #############S",
          "S######################   #############S"}},
        {"w01-1.stg4_818",
         "はじめのステージ",
         2,
         kMeadow,
         Opening("魔王が 村の宝を うばっていった。\n右へ進んで 城をめざそう！",
                 {Music(kStageMusic), Timed(kChangeBackground, 0, {3, 0}, true)}),
         {"S                              S", "S                              S",
          "S                              S", "S                              S",
          "S                              S", "S                              S",
          "S                              S", "S                 c c c        S",
          "S                BBBBBBB       S", "S                              S",
          "S       c           L          S", "S H    BBB      W        h   G S",
          "S##############################S", "S##############################S",
          "S##############################S"}},
        {"w02-1.stg4_818",
         "ふたつめのステージ",
         2,
         kMeadow,
         Opening("丘の向こうから 風が吹いてくる。", ScreenEffects({{6, 20}})),
         {"S                                            S", "S                                            S",
          "S                                            S", "S                                            S",
          "S                            c               S", "S                           BBB              S",
          "S                  c                         S", "S                 BBB              J         S",
          "S          c                      SSSS       S", "S         BBB                                S",
          "S                        L                   S", "S H            W      J         W          G S",
          "S#########   ##########  ####################S", "S#########   ##########  ####################S",
          "S#########   ##########  ####################S"}},
        {"w03-1.stg4_818",
         "空の道",
         2,
         kSky,
         Opening("雲の上の道。落ちる床に 気をつけて。\nカギを取れば 扉が開く。",
                 Join({ShowPicture(kSignPicture, 30, 1)}, ScreenEffects({{1, 10}, {4, 10}, {5, 10}}))),
         {
             "S                                                          S",
             "S                                                          S",
             "S                                                          S",
             "S                                                          S",
             "S                          c c c                           S",
             "S                         BBBBBBB          F               S",
             "S          F                                               S",
             "S                      L                        T D        S",
             "S                                              BBBBB       S",
             "S                             BBBBBBBBBBBBBBB              S",
             "S                                                          S",
             "S H     W                  g      K           u            S",
             "S##########VV##########################################EE##S",
             "S##########  ##############################################S",
             "S##########  ##############################################S",
         }},
        {"w04-1.stg4_818",
         "洞窟",
         2,
         kCave,
         Opening("暗い洞窟。明かりは 足もとだけ。",
                 Join({Timed(kScreenColour, 0, {0, 0, 102, 30, 1, 30, 0, 0}, true)},
                      ScreenEffects({{10, 30}, {12, 10}, {13, 10}, {7, 10}}))),
         {
             "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
             "S                                                    S",
             "S                                                    S",
             "S                                                    S",
             "S                                  c c c             S",
             "S                                 BBBBBBB            S",
             "S                                                    S",
             "S            c c                                     S",
             "S           BBBBB         M                  a       S",
             "S                        BBB                BBB      S",
             "S                                                    S",
             "S H    s   ff   W   J  ff      W  ff   J        ff G S",
             "S####################################################S",
             "S####################################################S",
             "S####################################################S",
         }},
        {"w05-1.stg4_818",
         "魔王の城",
         1,
         kCastle,
         Opening("魔王の城に ついた。\n魔王を たおして 王冠を取りもどせ！",
                 Join({Music(kTitleMusic)}, ScreenEffects({{3, 10}, {9, 10}, {11, 10}, {8, 10}}))),
         {
             "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
             "S                                          S",
             "S                                          S",
             "S                                          S",
             "S                                          S",
             "S                                          S",
             "S                                          S",
             "S                                          S",
             "S                         g                S",
             "S                        BBB               S",
             "S              h                           S",
             "S H                         X          C   S",
             "S##########################################S",
             "S##########################################S",
             "S##########################################S",
         }},
        {"c02-1.stg4_818",
         "エフェクトの館",
         2,
         kCastle,
         Opening("エフェクトの館へ ようこそ。\n魔法使いが 術を見せてくれる。", GalleryOfScreenEffects()),
         {
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S                                                  S",
             "S           Z                                      S",
             "S H                                              G S",
             "S##################################################S",
             "S##################################################S",
             "S##################################################S",
         }},
    };
    return stages;
}
void BuildCommonPalette(cCommonPalette& palette) {
    palette.Blocks = {cEdBlock(), PaletteBlock("地面", 1), PaletteBlock("レンガ", 2), PaletteBlock("石", 3),
                      PaletteBlock("草むら", 4, 0, 1)}; // drawn over the characters, walked through

    cEdChara walker = PaletteChara("歩く敵", 1, 1, 3);
    cEdCommand walk = Command(kTurnAtLedgesMove);
    walk.pMove = boost::make_shared<cEdMove>();
    walk.sWait = 10;
    walker.Flows.push_back(AlwaysFlow("歩く", {walk}));

    cEdChara hopper = PaletteChara("跳ねる敵", 2, 1, 5);
    cEdCommand jump = Command(kJumpCommand);
    jump.sWait = 20;
    hopper.Flows.push_back(AlwaysFlow("跳ねる", {jump, Command(1)}));

    // The first seven are the first stages' cast; the others follow, so that their numbers stay.
    palette.Charas = {cEdChara(), Hero(),         walker, hopper,     Flyer(),        Turret(), Summoner(),
                      Lift(),     FallingFloor(), Boss(), Magician(), GoalPedestal(), Door()};
    for (cEdChara& c : palette.Charas)
        if (c.Control == 1 && c.Faction == kEnemyFaction && c.getsc == 0) c.getsc = 100;

    cEdItem goal = PaletteItem("ゴール", 4);
    goal.Commands.push_back(Command(kStageClearCommand));
    palette.Items = {cEdItem(),
                     PaletteItem("コイン", 1),
                     PaletteItem("ハート", 2),
                     goal,
                     PowerUp(),
                     Key(),
                     Gem(),
                     OneUp(),
                     Scroll(),
                     Crown(),
                     Charm()};
    palette.Items[1].Sound = kCoinSound;
    // A taken item's icon shows at the hero for half a second, not until a key is pressed.
    for (cEdItem& i : palette.Items) {
        i.MessageTimeMode = 2;
        i.MessageTime = 5;
    }
    palette.Normalize();
}

void BuildStage(const DemoStage& layout, cStage& stage) {
    stage.Init();
    stage.nMapHeight = static_cast<std::int32_t>(layout.rows.size());
    stage.nMapWidth = static_cast<std::int32_t>(layout.rows.front().size());
    stage.nBgm = layout.bgm;
    stage.strText = layout.title;
    stage.Backgrounds.clear();
    for (const cEdBackground& b : Backgrounds(layout.look)) stage.Backgrounds.push_back(b);
    static const std::pair<char, DemoBlock> blocks[] = {
        {'#', kGround}, {'B', kBrick}, {'S', kStone}, {'f', kBush}};
    static const std::pair<char, std::int16_t> charas[] = {
        {'H', kHero}, {'W', kWalker},  {'J', kHopper}, {'F', kFlyer},    {'T', kTurret},   {'M', kSummoner},
        {'L', kLift}, {'V', kFalling}, {'X', kBoss},   {'Z', kMagician}, {'E', kPedestal}, {'D', kDoor}};
    static const std::pair<char, std::int16_t> items[] = {
        {'c', kCoin}, {'h', kHeart}, {'G', kGoal},   {'P', kPower}, {'K', kKey},
        {'g', kGem},  {'u', kOneUp}, {'s', kScroll}, {'C', kCrown}, {'a', kCharm}};
    for (int row = 0; row < stage.nMapHeight; ++row) {
        const std::string& line = layout.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            const char ch = line[static_cast<std::size_t>(column)];
            for (const auto& [mark, block] : blocks)
                if (ch == mark) stage.Blocks.push_back(Placement<cEdBlock>(block, column, row));
            for (const auto& [mark, chara] : charas)
                if (ch == mark) stage.Charas.push_back(Placement<cEdChara>(chara, column, row));
            for (const auto& [mark, item] : items)
                if (ch == mark) stage.Items.push_back(Placement<cEdItem>(item, column, row));
        }
    }
    if (!layout.opening.empty()) {
        // The director stands unseen in the stage's top-left corner, on screen when the stage begins.
        cEdChara director = Director(layout.opening);
        director.Column = 1;
        director.Row = 1;
        stage.Charas.push_back(director);
    }
    for (cEdChara& c : stage.Charas) c.CarriedItem = -1; // carries nothing
    stage.Normalize();
}

void BuildWorldMap(cWorldMap& map) {
    map.SetDefaults();
    map.SetSize(30, 15);
    map.strName = "デモワールド";
    map.bBackPicture = 1; // the sea around the map
    map.strText2 = "bmp\\WorldBack.bmp";
    // Chips: 0 sea (blocked), 1 grass, 2 road, 3 sand, 4 forest (blocked); their pictures are chips 1, 0, 2,
    // 3, 4.
    map.Chips.clear();
    const char* names[] = {"海", "草原", "道", "砂浜", "森"};
    const std::int32_t pictures[] = {1, 0, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        cWorldChip chip;
        chip.nChipValue = pictures[i];
        chip.nChipIndex = i;
        chip.bBlocked = i == 0 || i == 4;
        chip.strChipName = names[i];
        map.Chips.push_back(chip);
    }
    // The road: east along row 7 from the start to the third stage, then up
    // to the cave and east again to the castle.
    auto road = [](int x, int y) {
        return (y == 7 && x >= 5 && x <= 19) || (x == 19 && y >= 3 && y <= 7) ||
               (y == 3 && x >= 19 && x <= 25);
    };
    for (std::int32_t y = 0; y < map.nHeight; ++y)
        for (std::int32_t x = 0; x < map.nWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == map.nWidth - 1 || y == map.nHeight - 1;
            std::int32_t chip = edge ? 0 : road(x, y) ? 2 : (x + 2 * y) % 7 == 0 ? 4 : (y >= 11 ? 3 : 1);
            if (!edge && (x <= 2 || y >= 13)) chip = 3;
            map.Cells.At(map.CellIndex(x, y)) = chip;
        }
    map.nStartX = 5;
    map.nStartY = 7;
    struct Stop {
        int x, y;
        const char* file;
        const char* caption;
        std::int32_t endMode;
    };
    const Stop stops[] = {
        {9, 7, "data\\stg4\\w01-1.stg4", "はじめのステージ", 0},
        {14, 7, "data\\stg4\\w02-1.stg4", "ふたつめのステージ", 0},
        {19, 7, "data\\stg4\\w03-1.stg4", "空の道", 0},
        {19, 3, "data\\stg4\\w04-1.stg4", "洞窟", 0},
        {25, 3, "data\\stg4\\w05-1.stg4", "魔王の城", 2}, // the end of the story: back to the title
    };
    for (int i = 0; i < 5; ++i) {
        cWorldEvent event;
        event.nX = stops[i].x;
        event.nY = stops[i].y;
        event.strEventName = stops[i].caption;
        cWorldEntry& entry = event.Entries.At(0);
        entry.nKind = 0;
        entry.nParams[0] = i;     // picture row
        entry.nParams[1] = i + 1; // stage-clear flag
        entry.nParams[3] = 1;     // may be played again
        entry.nParams[4] = i;     // each needs the one before cleared
        entry.nParam209 = stops[i].endMode;
        entry.strCaption = stops[i].caption;
        entry.strFile = stops[i].file;
        map.Events.push_back(event);
    }
    map.Normalize();
}
