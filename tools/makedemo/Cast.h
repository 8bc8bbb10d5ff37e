// The demo's cast beyond the first stages' enemies: the platforms, the boss,
// the magician who shows the character effects, the goal pedestal, the door
// and the items for score, lives, keys, the story and the ending; and the
// stage directors, who tell each stage's story and run its screen effects.
#pragma once

#include "records/EdChara.h"
#include "records/EdItem.h"

#include <string>
#include <vector>

// Records of the demo's Picture, Effect and music databases that commands name.
enum DemoPicture { kTitlePicture = 1, kSignPicture = 3, kEndingPicture = 4 };
enum DemoMusic { kTitleMusic = 1, kStageMusic = 2 };
constexpr std::int32_t kSparkleEffect = 1;
// Sound effects by their place in the Sound database.
enum DemoSound {
    kJumpSound = 1,
    kCoinSound = 2,
    kHitSound = 3,
    kShotSound = 4,
    kExplodeSound = 5,
    kItemSound = 11
};
constexpr std::int32_t kScreenEffectKinds = 13, kCharaEffectKinds = 16;
// The common palette's life item, which the magician and the charm give.
constexpr std::int32_t kOneUpItem = 7;
// The faction of the doors, which a key makes vanish.
constexpr std::uint8_t kDoorFaction = 2;

cEdChara FallingFloor();
cEdChara Boss();
cEdChara Magician();
cEdChara GoalPedestal();
cEdChara Door();

cEdItem Key();
cEdItem Gem();
cEdItem OneUp();
cEdItem Scroll();
cEdItem Crown();
cEdItem Charm();

// A stage's director: an unseen character that runs `opening` once when the
// stage begins.
cEdChara Director(std::vector<cEdCommand> opening);
