// The project's record files under default\: made with the player's own
// record classes and saved through their own writers.
#include "tools/makedemo/DemoFolder.h"

#include "tools/makedemo/Cast.h"
#include "tools/makedemo/Pictures.h"
#include "tools/makedemo/Stages.h"

#include "app/GameRecordContext.h"
#include "project/CommonPalette.h"
#include "project/Database.h"
#include "project/Stage.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

#include <array>
#include <cstdio>

namespace {

// The demo's music: record 0 is "none"; the title plays the MIDI tune, the stages the Ogg track.
void FillMusic(cDatabase& db) {
    db.Bgm.resize(3);
    db.Bgm[1].strName = "タイトル";
    db.Bgm[1].strFile = "bgm\\Title.mid";
    db.Bgm[2].strName = "ステージ";
    db.Bgm[2].strFile = "bgm\\Stage.ogg";
    db.Bgm[2].nTrackValue = 80;
}

void FillSounds(cDatabase& db) {
    const std::vector<std::string>& names = DemoSoundNames();
    db.Sound.resize(names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        db.Sound[i + 1].strName = names[i];
        db.Sound[i + 1].strFile = "wave\\" + names[i] + ".wav";
        db.Sound[i + 1].nNumber = static_cast<std::int32_t>(i + 1);
    }
}

void FillPictures(cDatabase& db) {
    db.Picture.resize(5);
    db.Picture[1].strName = "タイトル";
    db.Picture[1].strFile = "bmp\\Title.bmp";
    db.Picture[2].strName = "背景";
    db.Picture[2].strFile = "背景その1.bmp";
    db.Picture[kSignPicture].strName = "看板";
    db.Picture[kSignPicture].strFile = "bmp\\Sign.bmp";
    db.Picture[kEndingPicture].strName = "エンディング";
    db.Picture[kEndingPicture].strFile = "bmp\\Ending.bmp";
}

// A sparkle of four cells, each shown for a tenth of a second.
void FillEffects(cDatabase& db) {
    db.Effect.resize(2);
    cEffect& e = db.Effect[kSparkleEffect];
    e.strName = "きらめき";
    e.strFile = "bmp\\Effect.bmp";
    e.Frames.clear();
    for (std::int32_t cell = 0; cell < 4; ++cell) {
        cEffectFrame f;
        f.nCell = cell;
        f.nWait = 1;
        e.Frames.push_back(f);
    }
}

// One record of each character-effect kind and each screen-effect kind,
// record n of kind n; the time first, then the kind's own values.
void FillCharaAndScreenEffects(cDatabase& db) {
    const std::array<std::int32_t, 5> chara[kCharaEffectKinds] = {
        {10, 0, 16},     {10, 0, 8, 4}, {10, 0, 8, 4}, {10, 0, 6, 2, 2}, {10, 0, 6, 2, 2}, {10, 4},
        {10, 0, 360},    {10, 0, 360},  {10, 0, 100},  {10, 24, 4, 2},   {10, 32, 64},     {10, 0, 16},
        {10, 0, 200, 1}, {10, 4},       {10, 1, 8},    {10, 1, 4}};
    const char* charaNames[kCharaEffectKinds] = {
        "破裂",   "横に分かれる", "縦に分かれる", "横の波", "縦の波",     "点滅",   "回る",     "回る2",
        "裏返る", "丸く",         "大きく",       "レンズ", "色が変わる", "半透明", "モザイク", "ぼかし"};
    db.CharaEffect.resize(kCharaEffectKinds + 1);
    for (int k = 1; k <= kCharaEffectKinds; ++k) {
        db.CharaEffect[k].strName = charaNames[k - 1];
        db.CharaEffect[k].nKind = k;
        for (int p = 0; p < 5; ++p) db.CharaEffect[k].nParam[p] = chara[k - 1][static_cast<std::size_t>(p)];
    }
    const std::array<std::int32_t, 5> screen[kScreenEffectKinds] = {
        {10, 0, 0, 64, 0}, {10, 8, 6},         {10, 8, 6}, {10, 0, 32, 16}, {10, 0, 32, 16},
        {20, 0, 12, 3, 8}, {10, 0, 12, 3, 10}, {10, 6},    {10, 0, 360},    {30, 40, 400, 8},
        {10, 640, 960},    {10, 0, 32, 0, 0},  {10, 16, 1}};
    const char* screenNames[kScreenEffectKinds] = {
        "ずれる", "横ゆれ", "縦ゆれ",         "横に分かれる", "縦に分かれる", "横の波",  "縦の波",
        "点滅",   "回る",   "スポットライト", "ズーム",       "レンズ",       "モザイク"};
    db.ScrEffect.resize(kScreenEffectKinds + 1);
    for (int k = 1; k <= kScreenEffectKinds; ++k) {
        db.ScrEffect[k].strName = screenNames[k - 1];
        db.ScrEffect[k].nKind = k;
        for (int p = 0; p < 5; ++p) db.ScrEffect[k].nParam[p] = screen[k - 1][static_cast<std::size_t>(p)];
    }
}

void FillSystemData(cSystemData& sys) {
    sys.SetDefaults();
    sys.GameTitle = "ブリンドル デモ";
    const std::vector<std::string>& names = DemoSoundNames();
    for (std::size_t i = 0; i < sys.SystemSounds.size(); ++i)
        sys.SystemSounds[i] = "wave\\" + names[i % names.size()] + ".wav";
    // The menus' own: the cursor, a choice, a refusal and a step back.
    const char* menus[] = {"select", "decide", "select", "cancel", "cancel"};
    for (std::size_t i = 0; i < 5 && i < sys.SystemSounds.size(); ++i)
        sys.SystemSounds[i] = std::string("wave\\") + menus[i] + ".wav";
    for (std::size_t i = 0; i < sys.ScreenMusic.size(); ++i) sys.ScreenMusic[i] = 1;
    sys.nChallengeStages = 2;
    // The key colour the pictures are drawn with, for pictures converted to 16 bits.
    sys.TransparentColour[0] = kClear.r;
    sys.TransparentColour[1] = kClear.g;
    sys.TransparentColour[2] = kClear.b;
}

// A record as the player keeps it: saved, read back through the player's
// loader (which fills in templates, clamps and pads), and saved again.
template <class T> bool Settle(T& record, const char* what) {
    std::vector<std::uint8_t> first = record.SaveToBytes();
    if (!record.LoadFromBytes(first)) {
        std::fprintf(stderr, "makedemo: the player refuses its own %s\n", what);
        return false;
    }
    return true;
}

bool WritePlayContent(const std::filesystem::path& root) {
    CommonPalette = cCommonPalette();
    BuildCommonPalette(CommonPalette);
    BindPalettesToDefaultContext();
    if (!Settle(CommonPalette, "common palette") ||
        !WriteDemoFile(root, "default/CommonPalette.cplt4", CommonPalette.SaveToBytes()))
        return false;
    for (const DemoStage& layout : DemoStages()) {
        cStage stage;
        BuildStage(layout, stage);
        if (!Settle(stage, layout.file.c_str()) ||
            !WriteDemoFile(root, "default/stg4/" + layout.file, stage.SaveToBytes()))
            return false;
    }
    cWorldMap map;
    BuildWorldMap(map);
    return Settle(map, "world map") && WriteDemoFile(root, "default/WorldMap.dat", map.SaveToBytes());
}

} // namespace

bool WriteDemoRecords(const std::filesystem::path& root) {
    cDatabase& db = Database;
    db.SetDefaults();
    FillMusic(db);
    FillSounds(db);
    FillPictures(db);
    FillEffects(db);
    FillCharaAndScreenEffects(db);
    db.ClearFirstEffectKinds(); // as the player keeps them: the "none" effects play nothing
    const std::pair<eDatabase, const char*> files[] = {
        {eDatabase::AnimeSet, "AnimeSet.dat"},
        {eDatabase::Anime, "Anime.dat"},
        {eDatabase::Bmp_CharaExc, "Bmp_CharaExc.dat"},
        {eDatabase::SwordType, "SwordType.dat"},
        {eDatabase::Effect, "Effect.dat"},
        {eDatabase::CharaEffect, "CharaEffect.dat"},
        {eDatabase::ScrEffect, "ScrEffect.dat"},
        {eDatabase::Picture, "Picture.dat"},
        {eDatabase::Sound, "Sound.dat"},
        {eDatabase::Bgm, "Bgm.dat"},
    };
    for (const auto& [which, name] : files)
        if (!WriteDemoFile(root, std::string("default/database/") + name, db.FileBytes(which))) return false;

    // The records' references are checked against the demo's own databases,
    // as the player checks them when it loads the files.
    SetRecordContext(&GameRecordContext());
    // The music-number check on saving reads the global database's Bgm size.
    cSystemData& sys = SystemData;
    FillSystemData(sys);
    return WriteDemoFile(root, "default/System.dat", sys.SaveToBytes()) && WritePlayContent(root);
}
