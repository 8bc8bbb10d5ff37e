/*
 * Draws the demo's sprite sheets into Image objects using only rectangles, circles, lines, single
 * pixels and glyphs. Per-cell painters draw one cell at a given top-left corner: DrawBlock,
 * DrawCharacter and the local DrawItem. The sheet functions call these painters over a grid. Shade
 * and CubeColour derive colours from a base or a number, so most entries need no colour of their
 * own. Nothing is shared between calls: each sheet function builds, fills and returns its own
 * image.
 */
#include "tools/makedemo/Sprites.h"

#include "tools/makedemo/Pictures.h"

namespace {

// Moves every channel by 51 per step and clamps to 0..255; for example {153,102,51} at step -2
// gives {51,0,0}.
Rgb Shade(Rgb c, int step) {
    auto f = [step](std::uint8_t v) {
        int n = v + 51 * step;
        return static_cast<std::uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
    };
    return Rgb{f(c.r), f(c.g), f(c.b)};
}

// A colour of the palette's colour cube, picked by number.
Rgb CubeColour(int n) {
    // Each channel is 51 times one plus a base-5 digit of n, so channels run from 51 to 255 and
    // never reach 0; for example n=35 gives {51,153,102}.
    return Rgb{static_cast<std::uint8_t>(51 * (1 + n % 5)), static_cast<std::uint8_t>(51 * (1 + n / 5 % 5)),
               static_cast<std::uint8_t>(51 * (1 + n / 25 % 5))};
}

void DrawCoin(Image& img, int x, int y, int c, int r, int frame) {
    // Frame 0 draws a coin 2r wide, and frame 1 draws it r wide, both centred on x+c.
    img.FillRect(x + c - (frame ? r / 2 : r), y + c - r, frame ? r : 2 * r, 2 * r, Rgb{255, 204, 0});
    img.FillRect(x + c - 1, y + c - r / 2, 2, r, Rgb{204, 153, 0});
}

void DrawHeart(Image& img, int x, int y, int c, int r, Rgb colour) {
    img.FillCircle(x + c - r / 2, y + c - r / 3, r / 2, colour);
    img.FillCircle(x + c + r / 2, y + c - r / 3, r / 2, colour);
    // Row i is 2(r-i) wide and starts i pixels further right, so the rows stay centred and taper
    // to the heart's point below the two lobes.
    for (int i = 0; i < r; ++i) img.FillRect(x + c - r + i, y + c + i - r / 3, 2 * (r - i), 1, colour);
}

void DrawGem(Image& img, int x, int y, int c, int r, Rgb top, Rgb bottom) {
    // The top half widens downward to row y+c-1 and the bottom half narrows from y+c+1, so row y+c
    // itself stays unpainted.
    for (int i = 0; i < r; ++i) {
        img.FillRect(x + c - i, y + c - r + i, 2 * i + 1, 1, top);
        img.FillRect(x + c - i, y + c + r - i, 2 * i + 1, 1, bottom);
    }
}

// Items by graphic number: 1 coin, 2 heart, 3 star, 4 goal flag, 5 key, 6
// gem, 7 life, 8 scroll, 9 crown, 10 charm; others a potion.
void DrawItem(Image& img, int x, int y, int item, int frame, int size) {
    // For size 32, c=16 and r=12; for size 16, c=8 and r=6, so every shape scales with the cell.
    const int c = size / 2, r = size * 3 / 8;
    const Rgb shine = frame ? Rgb{255, 255, 255} : Rgb{255, 255, 153};
    switch (item) {
    case 0:
        return; // "none"
    case 1:
        DrawCoin(img, x, y, c, r, frame);
        return;
    case 2:
        DrawHeart(img, x, y, c, r, Rgb{255, 51, 102});
        return;
    case 3: // star
        DrawGem(img, x, y, c, r, shine, Rgb{255, 204, 0});
        // The three-row bar crosses the gem's unpainted middle row, which turns the diamond into a
        // star.
        img.FillRect(x + c - r, y + c - 1, 2 * r, 3, Rgb{255, 204, 0});
        return;
    case 4: // goal flag on a pole
        img.FillRect(x + c - r, y + c - r, 2, 2 * r, Rgb{204, 204, 204});
        img.FillRect(x + c - r + 2, y + c - r, r + r / 2, r, frame ? Rgb{255, 51, 51} : Rgb{255, 102, 51});
        return;
    case 5: // key
        img.FillCircle(x + c - r / 2, y + c, r / 2, Rgb{255, 204, 51});
        img.FillRect(x + c - r / 2, y + c - 1, r + r / 2, 3, Rgb{255, 204, 51});
        img.FillRect(x + c + r / 2, y + c, 2, r / 2, Rgb{255, 204, 51});
        return;
    case 6:
        DrawGem(img, x, y, c, r, frame ? Rgb{102, 255, 255} : Rgb{51, 204, 255}, Rgb{51, 153, 204});
        return;
    case 7: // life: a green heart marked 1
        DrawHeart(img, x, y, c, r, Rgb{51, 204, 51});
        // The glyph is drawn only in 32-pixel cells; at 16 pixels it would not fit inside the
        // heart.
        if (size >= 32) img.Glyph(x + c - 2, y + c - 5, '1', 1, Rgb{255, 255, 255});
        return;
    case 8: // scroll
        img.FillRect(x + c - r, y + c - r / 2, 2 * r, r, Rgb{255, 255, 204});
        img.FillRect(x + c - r - 2, y + c - r / 2 - 2, 4, r + 4, Rgb{153, 102, 51});
        img.FillRect(x + c + r - 2, y + c - r / 2 - 2, 4, r + 4, Rgb{153, 102, 51});
        return;
    case 9: // crown
        img.FillRect(x + c - r, y + c, 2 * r, r / 2, Rgb{255, 204, 0});
        for (int k = 0; k < 3; ++k)
            img.FillRect(x + c - r + k * r - (k == 2), y + c - r / 2, 3, r / 2, Rgb{255, 204, 0});
        img.FillCircle(x + c, y + c + r / 4, 2, frame ? Rgb{255, 51, 51} : Rgb{204, 0, 0});
        return;
    case 10: // charm
        img.FillCircle(x + c, y + c, r * 2 / 3, frame ? Rgb{204, 102, 255} : Rgb{153, 51, 204});
        img.FillRect(x + c - 1, y + c - r, 2, r / 2, Rgb{255, 255, 255});
        return;
    default: // a potion
        img.FillRect(x + c - r / 2, y + c - r, r, r / 2, Rgb{204, 204, 204});
        img.FillCircle(x + c, y + c + r / 3, r * 2 / 3, frame ? Rgb{51, 255, 51} : Rgb{51, 204, 51});
    }
}

} // namespace

void DrawBlock(Image& img, int x, int y, int block) {
    if (block == 0) return; // block 0 is "none"
    // Block 4 returns early, so the block%4 switch below never sees it; its default case serves
    // only blocks 8, 12, 16 and so on.
    if (block == 4) {       // a bush, drawn over the characters
        for (int i = 0; i < 4; ++i) img.FillCircle(x + 5 + 7 * i, y + 22 - (i % 2) * 5, 9, Rgb{0, 153, 51});
        img.FillRect(x, y + 24, 32, 8, Rgb{0, 102, 0});
        return;
    }
    // Blocks past 4 reuse the four patterns by block%4, coloured by CubeColour(block*7); for
    // example, block 5 becomes grass on a {204,102,102} base.
    Rgb base = block == 1   ? Rgb{153, 102, 51}
               : block == 2 ? Rgb{204, 102, 51}
               : block == 3 ? Rgb{136, 136, 153}
                            : CubeColour(block * 7);
    img.FillRect(x, y, 32, 32, base);
    img.FrameRect(x, y, 32, 32, Shade(base, -2));
    switch (block % 4) {
    case 1: // ground: grass on top
        img.FillRect(x, y, 32, 6, Rgb{51, 204, 51});
        break;
    case 2: // bricks
        for (int row = 0; row < 4; ++row) {
            img.FillRect(x, y + 8 * row, 32, 1, Shade(base, -1));
            // Vertical joints alternate between x+8 and x+24 on each row, which staggers the
            // bricks.
            img.FillRect(x + (row % 2 ? 8 : 24), y + 8 * row, 1, 8, Shade(base, -1));
        }
        break;
    case 3: // stone: a bevel
        img.FillRect(x + 1, y + 1, 30, 2, Shade(base, 1));
        img.FillRect(x + 1, y + 1, 2, 30, Shade(base, 1));
        break;
    default: // a marked block
        img.FillCircle(x + 16, y + 16, 8, Shade(base, 2));
    }
}

namespace {

// The characters that are things, not people: true when `character` is one (and it was drawn).
bool DrawThing(Image& img, int x, int y, int character, int cell) {
    // Only characters 7, 8, 11 and 12 are drawn here. Every other number returns false, and the
    // caller then draws a figure.
    switch (character) {
    case 7: // a moving platform: planks on a frame
        img.FillRect(x, y + 4, 32, 12, Rgb{204, 153, 51});
        img.FrameRect(x, y + 4, 32, 12, Rgb{102, 51, 0});
        for (int k = 1; k < 4; ++k) img.FillRect(x + 8 * k, y + 4, 1, 12, Rgb{153, 102, 51});
        img.FillRect(x + 4, y + 16, 24, 3, Rgb{153, 153, 153});
        return true;
    case 8: // a falling floor: cracked stone
        img.FillRect(x, y, 32, 32, Rgb{153, 153, 204});
        img.FrameRect(x, y, 32, 32, Rgb{51, 51, 102});
        img.Line(x + 6, y, x + 14, y + 16, Rgb{51, 51, 102});
        img.Line(x + 14, y + 16, x + 10, y + 31, Rgb{51, 51, 102});
        img.Line(x + 14, y + 16, x + 26, y + 20, Rgb{51, 51, 102});
        return true;
    case 11: // the goal pedestal: gold with a star
        img.FillRect(x, y, 32, 32, Rgb{255, 204, 51});
        img.FrameRect(x, y, 32, 32, Rgb{153, 102, 0});
        img.FillCircle(x + 16, y + 14, 6 + (cell % 2), Rgb{255, 255, 204});
        return true;
    case 12: // a door: planks with a lock
        img.FillRect(x + 2, y, 28, 32, Rgb{153, 102, 51});
        for (int k = 1; k < 4; ++k) img.FillRect(x + 2 + 7 * k, y, 1, 32, Rgb{102, 51, 0});
        img.FillRect(x + 2, y + 6, 28, 3, Rgb{102, 102, 102});
        img.FillRect(x + 2, y + 24, 28, 3, Rgb{102, 102, 102});
        img.FillCircle(x + 16, y + 16, 4, Rgb{255, 204, 51});
        return true;
    default:
        return false;
    }
}

} // namespace

void DrawCharacter(Image& img, int x, int y, int character, int cell, bool mirrored) {
    // Character 0 has no poses from cell 10 on, so those cells stay clear.
    if (character == 0 && cell >= 10) return;
    // Mirrored cells skip this check, so those four numbers are drawn as figures when mirrored.
    if (!mirrored && DrawThing(img, x, y, character, cell)) return;
    Rgb body = character == 0 ? Rgb{51, 102, 255} : CubeColour(character * 11 + 3);
    // Cells 0 to 3 are walking poses: odd cells move the front leg right by 3 and even cells move
    // it left. Cells 4 and 5 raise the figure by 4, which also shortens the legs to 4 pixels.
    int step = cell < 4 ? (cell % 2 ? 3 : -3) : 0;
    int lift = (cell == 4 || cell == 5) ? -4 : 0;
    int dir = mirrored ? -1 : 1;
    // This branch comes before the boss and magician colours, so a defeated one lies in its
    // CubeColour body.
    if (cell == 9) { // defeated: lying down
        img.FillRect(x + 4, y + 22, 24, 8, Shade(body, -1));
        img.FillCircle(x + (mirrored ? 26 : 6), y + 24, 5, Rgb{255, 204, 153});
        return;
    }
    if (character == 9) body = Rgb{153, 0, 51};    // the boss: dark red, with horns
    if (character == 10) body = Rgb{102, 51, 204}; // the magician: purple, with a hat
    // Cell 8 turns the body red whatever the character.
    if (cell == 8) body = Rgb{255, 51, 51};
    img.FillRect(x + 10, y + 12 + lift, 12, 12, body);                        // body
    img.FillRect(x + 11 + step, y + 24 + lift, 4, 8 + lift, Shade(body, -1)); // legs
    img.FillRect(x + 17 - step, y + 24 + lift, 4, 8 + lift, Shade(body, -1));
    img.FillCircle(x + 16, y + 8 + lift, 6, character == 9 ? Rgb{204, 153, 153} : Rgb{255, 204, 153}); // head
    if (character == 9) {
        img.Line(x + 11, y + 4 + lift, x + 8, y + lift, Rgb{255, 255, 204});
        img.Line(x + 21, y + 4 + lift, x + 24, y + lift, Rgb{255, 255, 204});
    }
    if (character == 10)
        for (int k = 0; k < 7; ++k) img.FillRect(x + 10 + k, y + 3 - k + lift, 12 - 2 * k, 1, body);
    img.Set(x + 16 + 3 * dir, y + 7 + lift, Rgb{0, 0, 0}); // eye
    // Cell 6 places the bar 6 pixels out from the centre and cell 7 places it 10 out, on the side
    // given by dir.
    if (cell == 6 || cell == 7)
        img.FillRect(x + 16 + dir * (cell == 6 ? 6 : 10) - 2, y + 16, 8, 3, Rgb{204, 204, 204});
}

Image BlockSheet() {
    Image img(320, 480, kClear);
    // Blocks fill 10 columns of 15 from top to bottom; for example, block 17 lands at (32,64).
    for (int n = 0; n < 150; ++n) DrawBlock(img, 32 * (n / 15), 32 * (n % 15), n);
    return img;
}

Image CharacterSheet(int sheet) {
    Image img(32 * kCharacterCells, 480, kClear);
    for (int row = 0; row < 15; ++row)
        for (int cell = 0; cell < kCharacterCells; ++cell)
            DrawCharacter(img, 32 * cell, 32 * row, sheet * 15 + row, cell % 10, false);
    return img;
}

Image ShotSheet() {
    Image img(256, 480, kClear);
    // Starting at 1 leaves slot 0 blank. Each shot takes a 32×16 slot holding two 16-pixel frames;
    // for example, n=45 sits at (32,240) and is drawn as a bar because 45%3 is 0.
    for (int n = 1; n < 240; ++n) {
        int x = 32 * (n / 30), y = 16 * (n % 30);
        Rgb c = CubeColour(n * 3 + 1);
        for (int frame = 0; frame < 2; ++frame) {
            if (n % 3 == 0)
                img.FillRect(x + 16 * frame + 2, y + 6, 12, 4, c); // bar
            else
                img.FillCircle(x + 16 * frame + 8, y + 8, frame ? 5 : 4, c); // ball
        }
    }
    return img;
}

Image ItemSheet() {
    Image img(640, 480, kClear);
    for (int n = 0; n < 150; ++n)
        for (int frame = 0; frame < 2; ++frame)
            DrawItem(img, 64 * (n / 15) + 32 * frame, 32 * (n % 15), n, frame, 32);
    return img;
}

Image SmallItemSheet() {
    Image img(320, 240, kClear);
    // Only frame 0 is drawn, and each 16-pixel item takes the left half of a 32-pixel column.
    for (int n = 0; n < 150; ++n) DrawItem(img, 32 * (n / 15), 16 * (n % 15), n, 0, 16);
    return img;
}

Image MarkSheet() {
    Image img(256, 256, kClear);
    for (int n = 0; n < 64; ++n) {
        int x = 32 * (n % 8), y = 32 * (n / 8);
        Rgb c = CubeColour(n * 5 + 2);
        img.FrameRect(x + 2, y + 2, 28, 28, c);
        // The glyph is chosen from the eight-character string by n%8, so every column shows the
        // same glyph, and it is drawn at scale 2.
        img.Glyph(x + 11, y + 9, "!?XO+-<>"[n % 8], 2, c);
    }
    return img;
}
