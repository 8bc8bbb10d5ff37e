/*
 * Plays Standard MIDI Files through a software synth: OpenDevice builds a sequencer around the
 * synth and the audio mixer, AddListFromFileA turns a file into one encoded event buffer kept
 * under an id, and Play queues that buffer on the sequencer. The open sequencer, the stored lists,
 * the list now playing (current_) and the loop and stopping flags are shared by every call, and
 * each sequencer call is made while holding the mixer lock. OpenDevice must come first; until then
 * every call answers kNoDevice or does nothing. Every public call first closes the device if the
 * synth's output has failed.
 */
#include "sound/Ggs4Library.h"

#include "platform/MidiSynth.h"
#include "sound/MidiEncode.h"
#include "sound/Smf.h"

#include <algorithm>

namespace {

// Result codes: kNoDevice when no sequencer is open, kNoFile when the file gives no image, kNoList
// when the id has no list or only an empty one.
enum : int { kOk = 0, kNoDevice = 1, kNoFile = 2, kNoList = 3 };
// 500000 microseconds per quarter note, the Standard MIDI File default tempo (120 beats per
// minute).
constexpr std::uint32_t kDefaultTempo = 500000;

} // namespace

cGgs4Library::~cGgs4Library() {
    CloseDevice();
}

// A second call while open returns kOk and keeps the existing sequencer; the mode and window
// arguments are not used.
int cGgs4Library::OpenDevice(int, HWND) {
    if (sequencer_) return kOk;
    std::string error;
    std::unique_ptr<cMidiOut> synth = CreateMidiSynth(error);
    if (!synth) return kNoDevice;
    sequencer_ = std::make_unique<cMidiSequencer>(AudioMixer(), std::move(synth), this);
    return kOk;
}

// The stored lists are dropped with the sequencer, so after reopening every file must be added
// again before Play finds it.
void cGgs4Library::CloseDevice() {
    if (!sequencer_) return;
    StopDevice();
    sequencer_.reset();
    lists_.clear();
}

bool cGgs4Library::IsOpen() {
    CloseIfLoadFailed();
    return sequencer_ != nullptr;
}

void cGgs4Library::CloseIfLoadFailed() {
    // The device opened while its SoundFont was still loading; that load failed.
    if (sequencer_ && sequencer_->OutputFailed()) CloseDevice();
}

// Needs an open sequencer. stopping_ is raised around the stop so that OnBufferDone, if reached
// during it, queues nothing again.
void cGgs4Library::StopDevice() {
    auto lock = sequencer_->Mixer().Lock();
    stopping_ = true;
    sequencer_->StopLocked();
    stopping_ = false;
    current_ = nullptr;
}

// The file is read and encoded before the mixer lock is taken. The buffer is sized for the worst
// case: a 1000-byte image reserves 6000 + kStreamEventHead bytes, then it shrinks to what was
// written. If the id being replaced is the one playing, playback stops first, so the sequencer
// never reads a buffer that is being swapped out.
int cGgs4Library::AddListFromFileA(const char* fileName, int, int id) {
    CloseIfLoadFailed();
    if (!sequencer_) return kNoDevice;
    cSmf smf(fileName ? fileName : "");
    if (!smf.HasImage()) return kNoFile;
    // The whole track in one buffer: every image byte gives at most six stream bytes.
    List list;
    list.division = smf.Division();
    list.events.resize(smf.m_Image.size() * 6 + kStreamEventHead);
    std::uint32_t carried = 0;
    const cStreamFill fill = FillStreamBuffer(smf.m_Image, kSmfImageHeader, smf.ImageEnd(),
                                              list.events.data(), list.events.size(), carried);
    list.events.resize(fill.written);
    auto lock = sequencer_->Mixer().Lock();
    if (current_ == &lists_[id]) {
        stopping_ = true;
        sequencer_->StopLocked();
        stopping_ = false;
        current_ = nullptr;
    }
    lists_[id] = std::move(list);
    return kOk;
}

// Bit 0 of option turns looping on: option 1 or 3 loops, option 2 plays once. Whatever is playing
// stops, then division, tempo and events are set before the restart.
int cGgs4Library::Play(int option, int id, int, int, int) {
    CloseIfLoadFailed();
    if (!sequencer_) return kNoDevice;
    auto it = lists_.find(id);
    if (it == lists_.end() || it->second.events.empty()) return kNoList;
    auto lock = sequencer_->Mixer().Lock();
    stopping_ = true;
    sequencer_->StopLocked();
    stopping_ = false;
    current_ = &it->second;
    loop_ = (option & 1) != 0;
    sequencer_->SetDivisionLocked(current_->division);
    sequencer_->SetTempoLocked(kDefaultTempo);
    sequencer_->QueueLocked(current_->events.data(), current_->events.size(), nullptr);
    sequencer_->RestartLocked();
    return kOk;
}

// Takes no lock itself and calls only the Locked methods. The tempo goes back to the default
// because tempo events in the track may have changed it during the last pass.
void cGgs4Library::OnBufferDone(void*) {
    // The end of the music: from its start again when it loops.
    if (stopping_ || !loop_ || !current_) return;
    sequencer_->SetTempoLocked(kDefaultTempo);
    sequencer_->QueueLocked(current_->events.data(), current_->events.size(), nullptr);
}

void cGgs4Library::Stop(int) {
    CloseIfLoadFailed();
    if (sequencer_) StopDevice();
}

void cGgs4Library::Pause() {
    CloseIfLoadFailed();
    if (!sequencer_) return;
    auto lock = sequencer_->Mixer().Lock();
    sequencer_->PauseLocked();
}

void cGgs4Library::SetMasterVolume(int volume) {
    CloseIfLoadFailed();
    if (!sequencer_) return;
    auto lock = sequencer_->Mixer().Lock();
    // Maps -127..0 to a gain of 0..1: -127 gives 0, -64 gives 63/127 (about 0.5), 0 gives 1;
    // values outside the range are clamped first.
    sequencer_->SetGainLocked((std::clamp(volume, -127, 0) + 127) / 127.0f);
}

bool cGgs4Library::IsPlaying() {
    CloseIfLoadFailed();
    if (!sequencer_) return false;
    auto lock = sequencer_->Mixer().Lock();
    // Playing counts only while events are still queued, so a finished non-looping track reports
    // false.
    return sequencer_->IsPlayingLocked() && sequencer_->HasQueuedLocked();
}

cGgs4Library& Ggs4Library() {
    // Never destroyed: the music player is a global that closes the device as
    // the program ends, after a function-local library would already be gone.
    static cGgs4Library* library = new cGgs4Library;
    return *library;
}
