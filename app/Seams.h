// The one place where the player installs the real implementations of the
// seams the lower layers declare (ARCHITECTURE.md). Called at the top of
// start-up, before any worker thread starts.
#pragma once

class cPlayHost;
class cSceneMaker;

void InstallSeams();
// Puts the null implementations back in place of every one InstallSeams
// installed: a test that started the player in its own process leaves none of
// the player's seams to the tests after it.
void RemoveSeams();
// What stage play needs of the game object, and the scenes the player makes
// by number (the play scene among them): the ones InstallSeams installs, for
// a test that runs the game's scenes as the player does.
cPlayHost& GamePlayHost();
cSceneMaker& PlayerSceneMaker();
// The input the game reads: the key script the environment names, else the
// live devices. Called once the report is open (the script is reported
// there); false when a script was asked for and could not be read.
bool InstallInputSource();
void RemoveInputSource();
