// The demo's playable content: the common palette of blocks, characters and
// items, the stages drawn as text maps over it, and the world map that leads
// to the story stages.
#pragma once

#include "project/CommonPalette.h"
#include "project/Stage.h"
#include "project/WorldMap.h"
#include "records/EdCommand.h"

#include <string>
#include <vector>

// Palette entries, by index in the common palette (0 is "none" in each table).
enum DemoBlock { kGround = 1, kBrick = 2, kStone = 3, kBush = 4 };
enum DemoChara {
    kHero = 1,
    kWalker = 2,
    kHopper = 3,
    kFlyer = 4,
    kTurret = 5,
    kSummoner = 6,
    kLift = 7,
    kFalling = 8,
    kBoss = 9,
    kMagician = 10,
    kPedestal = 11,
    kDoor = 12
};
enum DemoItem {
    kCoin = 1,
    kHeart = 2,
    kGoal = 3,
    kPower = 4,
    kKey = 5,
    kGem = 6,
    kOneUp = 7,
    kScroll = 8,
    kCrown = 9,
    kCharm = 10
};
// The stages' looks: each a set of background pictures.
enum DemoLook { kMeadow = 0, kSky = 1, kCave = 2, kCastle = 3 };

struct DemoStage {
    std::string file; // under stg4\, with the version extension
    std::string title;
    std::int32_t bgm;
    DemoLook look;
    // What the stage's director does when the stage begins (no director when empty).
    std::vector<cEdCommand> opening;
    // Rows of the map, top first: '#' ground, 'B' brick, 'S' stone, 'f' a
    // bush in front of the characters; 'H' the hero, 'W' a walker, 'J' a
    // hopper, 'F' a flyer, 'T' a turret, 'M' a summoner, 'L' a moving
    // platform, 'V' a falling floor, 'X' the boss, 'Z' the magician, 'E' the
    // goal pedestal, 'D' a door; 'c' a coin, 'h' a heart, 'P' a power-up, 'G'
    // the goal, 'K' a key, 'g' a gem, 'u' a life, 's' a scroll, 'C' the
    // crown, 'a' a charm.
    std::vector<std::string> rows;
};

const std::vector<DemoStage>& DemoStages();

void BuildCommonPalette(cCommonPalette& palette);
void BuildStage(const DemoStage& layout, cStage& stage);
void BuildWorldMap(cWorldMap& map);
