/*
 * Draws the ranking screens with the system font. DrawRankTable shows one table of a rank set with
 * its title, numbered rows of names and values, an optional hint and a row marker. DrawResultPanel
 * lists each shown result and draws one mark for each table with a place. Genre labels and the
 * hint come from the system word list, where a missing word draws as empty text. Table 2 holds
 * times and is printed through FormatTime instead of as a number.
 */
#include "gui/RankingDraw.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "project/IniSetting.h"
#include "project/SystemData.h"

#include <algorithm>

namespace {

constexpr int kFirstGenreWord = 5;
constexpr int kSwitchHintWord = 25;
constexpr int kClearTimeTable = 2;

// An index outside the word list gets a static empty string, so callers can take c_str without a
// check.
const std::string& Word(int n) {
    static const std::string none;
    return SystemData.Words.InRange(n) ? SystemData.Words[static_cast<std::size_t>(n)] : none;
}

} // namespace

void DrawRankTable(DDSURFACEDATA* dst, int x, int y, const cRankSet& set, int table, int highlight,
                   std::int32_t gameKind) {
    if (!DDIsRunning() || !set.Tables.InRange(table)) return;
    const cRankTable& t = set.Tables[static_cast<std::size_t>(table)];
    SysFont[1].DrawTextSurface(dst, x + 1, y + 1, 270, 350);
    SysFont[1].DrawTextF(dst, x, y, IniSetting.English ? "Ranking     %s" : "ランキング    %s",
                         Word(kFirstGenreWord + table).c_str());
    // Values are right-aligned to the digit count of the first entry, which is taken as the
    // widest: with width 5, a 3-digit value starts at x + 16 × 11, which is x + 176.
    const int width =
        table == kClearTimeTable ? 8 : (t.Entries.empty() ? 1 : CountDigits(t.Entries[0].nValue));
    for (std::size_t r = 0; r < t.Entries.size(); ++r) {
        const cRankEntry& e = t.Entries[r];
        if (!e.bUsed) continue;
        const int row = y + 16 * (static_cast<int>(r) + 1);
        SysFont[1].DrawTextF(dst, x + 16, row, "%d", static_cast<int>(r) + 1);
        SysFont[1].DrawTextF(dst, x + 64, row, "%s", e.strName.c_str());
        if (table == kClearTimeTable)
            SysFont[1].DrawTextF(dst, x + 144, row, "%s", FormatTime(e.nValue).c_str());
        else
            SysFont[1].DrawTextF(dst, x + 16 * (width - CountDigits(e.nValue) + 9), row, "%d", e.nValue);
    }
    // The hint to switch tables appears only when more than one flag of this game kind is set. At
    // 8 pixels per character, it ends at x + 136, one row below the last entry.
    if (SystemData.CountSetFlags(gameKind) > 1) {
        const std::string& hint = Word(kSwitchHintWord);
        SysFont[1].DrawText(dst, x + 136 - 8 * GetCharCount(hint.c_str()),
                            y + 16 * (cRankTable::kEntries + 1), hint.c_str(), 1);
    }
    if (highlight >= 0)
        DDBltFast(dst, x, y + 16 * (highlight + 1), 16, 16, &SystemSD[kAccessoryPicture], 16, 48, 1);
}

void DrawResultPanel(DDSURFACEDATA* dst, int x, int y, const cResultValues& result,
                     const int (&places)[cRankSet::kTables]) {
    if (!DDIsRunning()) return;
    int rows = 0, label = 1, value = 1;
    for (int k = 0; k < cRankSet::kTables; ++k) {
        if (!result.shown[k]) continue;
        ++rows;
        label = std::max(label, GetCharCount(Word(kFirstGenreWord + k).c_str()));
        value = std::max(value, k == kClearTimeTable ? 8 : CountDigits(result.values[k]));
    }
    // When no result is shown, nothing is drawn, not even the background.
    if (rows == 0) return;
    SysFont[1].DrawTextSurface(dst, x, y, 16 * (value + 3 + label), 16 * rows);
    int row = 0;
    for (int k = 0; k < cRankSet::kTables; ++k) {
        if (!result.shown[k]) continue;
        const int top = y + 16 * row++;
        SysFont[1].DrawText(dst, x + 16, top, Word(kFirstGenreWord + k).c_str(), 1);
        const int valueX = x + 16 * (label + 2);
        if (k == kClearTimeTable)
            SysFont[1].DrawTextF(dst, valueX, top, "%s", FormatTime(result.values[k]).c_str());
        else
            SysFont[1].DrawTextF(dst, valueX, top, "%d", result.values[k]);
    }
    int mark = 0;
    for (int k = 0; k < cRankSet::kTables; ++k)
        if (places[k] != -1)
            DDBltFast(dst, x, y + 16 * mark++, 16, 16, &SystemSD[kAccessoryPicture], 16, 48, 1);
}
