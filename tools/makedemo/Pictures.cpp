#include "tools/makedemo/Pictures.h"

#include "tools/makedemo/Sprites.h"

namespace {

// The 256-colour palette: entry 0 the transparent colour, then the 6x6x6
// colour cube (the colours the sprites are drawn in), then greys.
std::array<Rgb, 256> DemoPalette() {
    std::array<Rgb, 256> p{};
    p[0] = kClear;
    int i = 1;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[i++] = Rgb{static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                             static_cast<std::uint8_t>(b * 51)};
    for (; i < 256; ++i) {
        auto v = static_cast<std::uint8_t>((i - 217) * 255 / 38);
        p[i] = Rgb{v, v, v};
    }
    // Colour 16 fills what a screen change or a screen effect leaves uncovered.
    p[16] = Rgb{0, 0, 0};
    return p;
}

Image PalettePicture() {
    Image img(128, 128, DemoPalette(), 0);
    for (int i = 0; i < 256; ++i)
        img.FillRect((i % 16) * 8, (i / 16) * 8, 8, 8, Rgb{static_cast<std::uint8_t>(i), 0, 0});
    // The true-colour modes take the palette from the pixels of the 16 x 16
    // block at (0, 8), colour i at (i mod 16, 8 + i div 16).
    for (int i = 0; i < 256; ++i) img.Set(i % 16, 8 + i / 16, Rgb{static_cast<std::uint8_t>(i), 0, 0});
    return img;
}

// A little island of ground blocks with someone standing on it.
void Ledge(Image& img, int x, int width, int character, bool mirrored) {
    for (int bx = x; bx < x + width; bx += 32) DrawBlock(img, bx, 416, 1), DrawBlock(img, bx, 448, 2);
    DrawCharacter(img, x + width / 2 - 16, 384, character, 0, mirrored);
}

// The title: the name and the subtitle over a sunset and a far castle; the
// menu's rows (from y 240, x 192 on) stand on the open sky between the two
// ledges of the hero and the boss.
Image TitlePicture() {
    Image img(640, 480, Rgb{0, 51, 102});
    for (int y = 0; y < 480; ++y) {
        const int t = y * 255 / 480;
        img.FillRect(0, y, 640, 1,
                     Rgb{static_cast<std::uint8_t>(51 + t * 3 / 4), static_cast<std::uint8_t>(51 + t / 3),
                         static_cast<std::uint8_t>(153 - t / 3)});
    }
    img.FillCircle(580, 230, 24, Rgb{255, 255, 204});
    // The far castle, between the subtitle and the menu.
    img.FillRect(276, 206, 88, 30, Rgb{51, 51, 102});
    for (int t : {266, 310, 354}) img.FillRect(t, 186, 20, 50, Rgb{51, 51, 102});
    for (int t : {266, 310, 354})
        for (int k = 0; k < 3; ++k) img.FillRect(t + 7 * k, 180, 5, 6, Rgb{51, 51, 102});
    img.Text(110, 24, "BRINDLE", 10, Rgb{255, 255, 102});
    img.Text(112, 26, "BRINDLE", 10, Rgb{204, 102, 0});
    img.Text(185, 120, "DEMO GAME", 5, Rgb{255, 255, 255});
    Ledge(img, 0, 160, 0, false);  // the hero, looking at the menu
    Ledge(img, 480, 160, 9, true); // the boss
    DrawCharacter(img, 60, 384, 1, 2, false);
    DrawCharacter(img, 560, 330, 3, 4, true);
    return img;
}

Image GameModePicture() {
    Image img(256, 224, kClear);
    const char* modes[] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTIONS", "QUIT"};
    for (int n = 0; n < 7; ++n) img.Text(8, 32 * n + 5, modes[n], 3, Rgb{255, 255, 255});
    return img;
}

// The hero's marker on the world map, looking `facing` (0 down, 1 up, 2
// left, 3 right), its second step a little higher.
void DrawMarker(Image& img, int x, int y, int facing, int step) {
    const int lift = step ? -2 : 0;
    img.FillCircle(x + 16, y + 28, 10, Rgb{0, 0, 0});
    img.FillRect(x + 9, y + 12 + lift, 14, 14, Rgb{51, 102, 255});
    img.FrameRect(x + 9, y + 12 + lift, 14, 14, Rgb{0, 0, 153});
    img.FillCircle(x + 16, y + 8 + lift, 7, Rgb{255, 204, 153});
    const int ex[] = {0, 0, -4, 4}, ey[] = {1, -10, 0, 0};
    if (facing != 1) {
        img.FillRect(x + 13 + ex[facing], y + 7 + ey[facing] + lift, 2, 2, Rgb{0, 0, 0});
        img.FillRect(x + 18 + ex[facing], y + 7 + ey[facing] + lift, 2, 2, Rgb{0, 0, 0});
    }
    img.FillRect(x + 9, y + 1 + lift, 14, 3, Rgb{255, 51, 51}); // a red cap
}

Image AccessoryPicture() {
    Image img(256, 192, kClear);
    // Menu cursor (32x32 at 0,0) and list cursor (16x16 at 64,0).
    for (int i = 0; i < 14; ++i) img.FillRect(6 + i, 2 + i, 2, 28 - 2 * i, Rgb{255, 204, 0});
    for (int i = 0; i < 7; ++i) img.FillRect(66 + i, 1 + i, 1, 14 - 2 * i, Rgb{255, 255, 255});
    // Status icons 0-4 in row 32, 16 pixels apart.
    const Rgb icons[] = {{255, 51, 51}, {51, 153, 255}, {255, 204, 0}, {51, 204, 51}, {204, 102, 255}};
    for (int i = 0; i < 5; ++i) img.FillCircle(16 * i + 8, 40, 6, icons[i]);
    // The lives icon (16x16 at 0,48): the hero's face.
    img.FillCircle(8, 56, 6, Rgb{255, 204, 153});
    img.FillRect(2, 49, 12, 3, Rgb{255, 51, 51});
    img.Set(6, 56, Rgb{0, 0, 0});
    img.Set(10, 56, Rgb{0, 0, 0});
    // The world-map marker (32x32): down at (0,64), up at (64,64), left at
    // (64,96), right at (0,96); each with its second step 32 to the right.
    const int at[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
    for (int facing = 0; facing < 4; ++facing)
        for (int step = 0; step < 2; ++step)
            DrawMarker(img, at[facing][0] + 32 * step, at[facing][1], facing, step);
    // Gauge frames (50x16) and fills: normal in row 144, low in row 160.
    for (int x : {0, 64}) {
        img.FillRect(x, 128, 50, 16, Rgb{0, 0, 0});
        img.FrameRect(x, 128, 50, 16, Rgb{255, 255, 255});
        img.FillRect(x, 144, 48, 12, x ? Rgb{51, 153, 255} : Rgb{51, 204, 51});
        img.FillRect(x, 160, 48, 12, Rgb{255, 51, 51});
    }
    return img;
}

// The captions of stage play, each in its row of 32 pixels: the ready caption
// (and the second one at x 160), the replay caption, the clear caption and the
// game-over caption (144 wide); then the digits of the ready caption's number
// and of the countdown.
Image WordPicture() {
    Image img(320, 192, kClear);
    const Rgb yellow{255, 255, 102};
    img.Text(4, 4, "READY", 3, yellow);
    img.Text(164, 4, "GO!", 3, yellow);
    img.Text(4, 36, "REPLAY", 3, yellow);
    img.Text(4, 68, "CLEAR", 3, yellow);
    img.Text(4, 102, "GAME OVER", 2, yellow);
    for (int d = 0; d < 10; ++d) {
        img.Glyph(32 * d + 6, 130, static_cast<char>('0' + d), 4, yellow);
        img.Glyph(32 * d + 6, 162, static_cast<char>('0' + d), 4, Rgb{255, 255, 255});
    }
    return img;
}

Image SymbolPicture() {
    Image img(416, 32, kClear);
    for (int i = 0; i < 26; ++i) {
        Rgb c{static_cast<std::uint8_t>(51 * (i % 6)), static_cast<std::uint8_t>(255 - 51 * (i % 4)), 204};
        img.FillCircle(16 * i + 8, 8, 6, c);
        img.Glyph(16 * i + 6, 5, static_cast<char>('A' + i), 1, Rgb{0, 0, 0});
    }
    return img;
}

Image WindowPicture() {
    Image img(640, 480, Rgb{0, 0, 102});
    for (int y = 0; y < 480; y += 2)
        img.FillRect(0, y, 640, 1, Rgb{0, 0, static_cast<std::uint8_t>(102 + y / 10)});
    return img;
}

Image StatusWindowPicture() {
    Image img(640, 20, Rgb{0, 0, 51});
    img.FillRect(0, 19, 640, 1, Rgb{153, 153, 204});
    return img;
}

// Map chips, five to a row: 0 grass, 1 sea, 2 road, 3 sand, 4 forest; the
// rows below repeat them with flowers, waves and stones.
Image WorldMapChipPicture() {
    Image img(160, 128, kClear);
    const Rgb ground[] = {{51, 153, 51}, {51, 102, 204}, {204, 153, 102}, {230, 210, 140}, {0, 102, 0}};
    for (int chip = 0; chip < 20; ++chip) {
        const int x = 32 * (chip % 5), y = 32 * (chip / 5), kind = chip % 5;
        img.FillRect(x, y, 32, 32, ground[kind]);
        switch (kind) {
        case 0:
            img.Set(x + 8, y + 10, Rgb{102, 204, 102});
            img.Set(x + 22, y + 20, Rgb{102, 204, 102});
            break;
        case 1:
            img.FillRect(x + 6, y + 10, 8, 2, Rgb{102, 153, 255});
            img.FillRect(x + 18, y + 22, 8, 2, Rgb{102, 153, 255});
            break;
        case 2: // a path: its stones
            for (int k = 0; k < 3; ++k)
                img.FillCircle(x + 8 + 8 * k, y + 16 + (k % 2) * 4 - 2, 3, Rgb{153, 102, 51});
            break;
        case 4: // a tree
            img.FillRect(x + 14, y + 20, 4, 10, Rgb{102, 51, 0});
            img.FillCircle(x + 16, y + 14, 10, Rgb{0, 153, 51});
            break;
        default:
            break;
        }
    }
    return img;
}

// Event pictures, one row each: column 0 a stage still to play (a flag with
// its number), column 32 the same stage cleared (a gold star).
Image WorldEventPicture() {
    Image img(64, 256, kClear);
    for (int e = 0; e < 8; ++e) {
        const int y = 32 * e;
        img.FillRect(6, y + 4, 3, 26, Rgb{255, 255, 255});
        img.FillRect(9, y + 4, 20, 14, Rgb{255, 51, 51});
        img.Glyph(15, y + 7, static_cast<char>('1' + e), 1, Rgb{255, 255, 255});
        img.FillCircle(48, y + 16, 13, Rgb{255, 204, 0});
        img.FrameRect(35, y + 3, 26, 26, Rgb{255, 255, 255});
        img.Glyph(45, y + 12, static_cast<char>('1' + e), 1, Rgb{102, 51, 0});
    }
    return img;
}

// The open sea around the world map.
Image WorldBackPicture() {
    Image img(640, 480, Rgb{51, 102, 204});
    for (int y = 8; y < 480; y += 32)
        for (int x = (y / 32 % 2) * 16; x < 640; x += 32) img.FillRect(x + 6, y, 8, 2, Rgb{102, 153, 255});
    return img;
}

Image BackgroundPicture(int n) {
    Image img(320, 240, Rgb{102, 153, 255});
    for (int i = 0; i < 5; ++i) img.FillCircle(40 + 64 * i, 200 - 20 * ((i + n) % 3), 50, Rgb{51, 153, 102});
    img.FillCircle(250, 50 + 20 * n, 20, Rgb{255, 255, 204});
    return img;
}

// A sky from `top` to `bottom` colour.
Image Gradient(int width, int height, Rgb top, Rgb bottom) {
    Image img(width, height, top);
    for (int y = 0; y < height; ++y) {
        auto mix = [y, height](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(a + (b - a) * y / height);
        };
        img.FillRect(0, y, width, 1, Rgb{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
    }
    return img;
}

// The stages' background layers: for each look a far picture drawn plainly,
// a near one and one in front of the characters, both see-through.
std::vector<NamedPicture> StageBackgrounds() {
    std::vector<NamedPicture> out;
    Image meadow = Gradient(640, 480, Rgb{102, 153, 255}, Rgb{204, 229, 255});
    meadow.FillCircle(520, 90, 36, Rgb{255, 255, 204});
    for (int i = 0; i < 4; ++i) meadow.FillCircle(80 + 170 * i, 110 + 30 * (i % 2), 24, Rgb{255, 255, 255});
    out.push_back({"bmp/bg/Meadow.bmp", meadow});
    Image hills(640, 480, kClear);
    for (int i = 0; i < 6; ++i) hills.FillCircle(60 + 120 * i, 470 - 40 * (i % 3), 140, Rgb{51, 153, 102});
    for (int i = 0; i < 8; ++i) hills.FillRect(30 + 80 * i, 300 + 20 * (i % 3), 6, 30, Rgb{102, 51, 0});
    out.push_back({"bmp/bg/Hills.bmp", hills});
    Image leaves(640, 480, kClear);
    for (int i = 0; i < 10; ++i) leaves.FillCircle(64 * i + 20, 6 + 8 * (i % 3), 14, Rgb{0, 102, 51});
    out.push_back({"bmp/bg/Leaves.bmp", leaves});

    Image sky = Gradient(640, 480, Rgb{0, 102, 204}, Rgb{153, 204, 255});
    sky.FillCircle(100, 80, 40, Rgb{255, 255, 204});
    out.push_back({"bmp/bg/Sky.bmp", sky});
    Image clouds(640, 480, kClear);
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
            clouds.FillCircle(70 + 130 * i + 24 * k, 200 + 60 * (i % 3), 26, Rgb{255, 255, 255});
    out.push_back({"bmp/bg/Clouds.bmp", clouds});
    Image mist(640, 480, kClear);
    for (int i = 0; i < 4; ++i) mist.FillRect(160 * i + 10, 30 + 16 * (i % 2), 90, 4, Rgb{229, 242, 255});
    out.push_back({"bmp/bg/Mist.bmp", mist});

    Image cave = Gradient(640, 480, Rgb{25, 20, 40}, Rgb{60, 45, 70});
    out.push_back({"bmp/bg/Cave.bmp", cave});
    Image rocks(640, 480, kClear);
    for (int i = 0; i < 8; ++i) rocks.FillCircle(40 + 85 * i, 430 - 50 * (i % 2), 70, Rgb{90, 70, 90});
    for (int i = 0; i < 6; ++i)
        rocks.FillCircle(100 * i + 30, 120 + 40 * (i % 3), 5, Rgb{153, 255, 204}); // crystals
    out.push_back({"bmp/bg/Rocks.bmp", rocks});
    Image drips(640, 480, kClear);
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 12; ++k)
            drips.FillRect(54 * i + 10 + k / 2, 0, 12 - k, 2 * k + 4, Rgb{70, 55, 80});
    out.push_back({"bmp/bg/Drips.bmp", drips});

    Image night = Gradient(640, 480, Rgb{10, 10, 50}, Rgb{80, 40, 100});
    for (int i = 0; i < 40; ++i) night.Set((i * 97) % 640, (i * 53) % 300, Rgb{255, 255, 255});
    night.FillCircle(480, 90, 30, Rgb{255, 255, 204});
    night.FillCircle(492, 84, 28, Rgb{10, 10, 50});
    out.push_back({"bmp/bg/Night.bmp", night});
    Image castle(640, 480, kClear);
    castle.FillRect(0, 260, 640, 220, Rgb{70, 60, 90});
    for (int i = 0; i < 20; ++i) castle.FillRect(32 * i, 244, 18, 16, Rgb{70, 60, 90});
    for (int i = 0; i < 5; ++i) castle.FillRect(60 + 128 * i, 300, 16, 28, Rgb{255, 204, 102}); // windows
    out.push_back({"bmp/bg/Castle.bmp", castle});
    Image chains(640, 480, kClear);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k) chains.FrameRect(200 * i + 90, 8 * k, 6, 9, Rgb{153, 153, 153});
    out.push_back({"bmp/bg/Chains.bmp", chains});
    return out;
}

// The signpost picture that stage directors and the scroll show.
Image SignPicture() {
    Image img(256, 96, kClear);
    img.FillRect(4, 4, 248, 68, Rgb{153, 102, 51});
    img.FrameRect(4, 4, 248, 68, Rgb{102, 51, 0});
    img.Text(24, 22, "GO RIGHT", 4, Rgb{255, 255, 204});
    img.FillRect(120, 72, 16, 24, Rgb{102, 51, 0});
    return img;
}

// The ending: the hero with the crown and the words.
Image EndingPicture() {
    Image img(320, 160, Rgb{0, 0, 51});
    img.FrameRect(0, 0, 320, 160, Rgb{255, 204, 0});
    img.Text(70, 20, "THE END", 5, Rgb{255, 255, 102});
    img.Text(52, 70, "THANK YOU FOR", 2, Rgb{255, 255, 255});
    img.Text(100, 90, "PLAYING", 2, Rgb{255, 255, 255});
    DrawCharacter(img, 144, 116, 0, 0, false);
    return img;
}

// The sparkle effect: four 32x32 cells, a star growing and fading.
Image EffectPicture() {
    Image img(128, 32, kClear);
    for (int cell = 0; cell < 4; ++cell) {
        const int r = 4 + 3 * cell;
        const Rgb c{255, 255, static_cast<std::uint8_t>(204 - 40 * cell)};
        img.FillRect(32 * cell + 16 - r, 15, 2 * r, 2, c);
        img.FillRect(32 * cell + 15, 16 - r, 2, 2 * r, c);
        img.FillCircle(32 * cell + 16, 16, 3, Rgb{255, 255, 255});
    }
    return img;
}

Image DebugPicture() {
    Image img(256, 16, kClear);
    for (int d = 0; d < 16; ++d)
        img.Glyph(
            16 * d + 4, 4, "0123456789ABCDEF" [d], 1, Rgb { 255, 255, 255 });
    return img;
}

} // namespace

std::vector<NamedPicture> SystemPictures() {
    std::vector<NamedPicture> out;
    out.push_back({"bmp/plt/Palette.bmp", PalettePicture()});
    out.push_back({"bmp/Debug.bmp", DebugPicture()});
    out.push_back({"bmp/Block.bmp", BlockSheet()});
    for (int sheet = 0; sheet < 2; ++sheet)
        out.push_back({"bmp/Character" + std::to_string(sheet + 1) + ".bmp", CharacterSheet(sheet)});
    out.push_back({"bmp/Shot.bmp", ShotSheet()});
    out.push_back({"bmp/Item.bmp", ItemSheet()});
    out.push_back({"bmp/Item_Mini.bmp", SmallItemSheet()});
    out.push_back({"bmp/Mark.bmp", MarkSheet()});
    out.push_back({"bmp/Window.bmp", WindowPicture()});
    out.push_back({"bmp/StatusWindow.bmp", StatusWindowPicture()});
    out.push_back({"bmp/Title.bmp", TitlePicture()});
    out.push_back({"bmp/GameMode.bmp", GameModePicture()});
    out.push_back({"bmp/Accessory.bmp", AccessoryPicture()});
    out.push_back({"bmp/Symbol.bmp", SymbolPicture()});
    out.push_back({"bmp/Word.bmp", WordPicture()});
    out.push_back({"bmp/WorldMapChip.bmp", WorldMapChipPicture()});
    out.push_back({"bmp/WorldEvent.bmp", WorldEventPicture()});
    out.push_back({"bmp/WorldBack.bmp", WorldBackPicture()});
    // Two of the eight optional background pictures, named as the player names them.
    out.push_back({reinterpret_cast<const char*>(u8"背景その1.bmp"), BackgroundPicture(0)});
    out.push_back({reinterpret_cast<const char*>(u8"背景その2.bmp"), BackgroundPicture(1)});
    for (NamedPicture& p : StageBackgrounds()) out.push_back(std::move(p));
    out.push_back({"bmp/Sign.bmp", SignPicture()});
    out.push_back({"bmp/Ending.bmp", EndingPicture()});
    out.push_back({"bmp/Effect.bmp", EffectPicture()});
    return out;
}
