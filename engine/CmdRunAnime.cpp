#include "engine/CmdRunAnime.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "records/AnimeFrame.h"
#include "records/EdCommand.h"

#include <algorithm>

int CmdRunAnime(cChara& chara, cFlowCommand& entry) {
    const cFlow* flow = Scene().pCurFlow;
    const std::int32_t anime = entry.lpCmd->vParam.At(0);
    cQueuedAnime q;
    q.nFlowTag = flow ? flow->nSerial : -1;
    q.nAnime = anime;
    cVector<cVector<ANIMEFRAME>> table;
    table.push_back(AnimeFrameTable.At(anime));
    q.Anime.SetAnimeTable(table);
    cList<cQueuedAnime>& queue = chara.AnimeQueue;
    if (entry.bStarted++) {
        // A later sub-step of the command's wait queues the animation afresh.
        // The instance queued on the sub-step before can never show again:
        // the new one stands in front of it, is shown instead of it and ends
        // no sooner, and the flow pauses, resumes or drops both alike. So it
        // goes, and a long command keeps one instance, not one per sub-step.
        const auto before = std::find_if(queue.begin(), queue.end(), [&](const cQueuedAnime& a) {
            return !a.bPriority && a.nFlowTag == q.nFlowTag && a.nAnime == anime;
        });
        if (before != queue.end()) queue.erase(before);
    }
    queue.push_front(std::move(q));
    queue.front().Anime.SetAnime(0, 1);
    return 0;
}
