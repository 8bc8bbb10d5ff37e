// The message command: a text window shown during stage play, found again
// by its id, optionally holding the game until the player goes on or its
// time runs out.
#pragma once

class cChara;
class cFlowCommand;

// "メッセージ" (character kind 19, flow kind 4). Like every command body it
// acts on each call while the command's wait lasts: a message with an id is
// found and set up again, one without is added again. A message with the stop
// switch hands the game to the pause runner (a key wait, or its frames for
// the timed mode) and is gone when the command returns.
int CmdMessage(cChara& chara, cFlowCommand& entry);
