/*
 * Plays sound effects through DirectSound. DS_Init creates the device and a primary buffer in the
 * requested format. Each sound is loaded from a wave file into one static buffer plus duplicates
 * that share its memory, so the same effect can overlap itself, and DS_Play takes the copies in
 * turn. Without a device most calls do nothing and the creating calls report success, so the game
 * runs silently. DS_CreateSoundList remembers its list, and DS_Release later frees that list
 * before the primary buffer and the device.
 */
#include "sound/SoundEffects.h"

#include "foundation/ErrorLog.h"
#include "platform/AudioDevice.h"

#include <algorithm>
#include <cstring>
#include <new>

cVector<DSSOUNDDATA> SeList;
cVector<DSSOUNDINFO> SeFileList;

namespace {

LPDIRECTSOUND lpDS = nullptr;
LPDIRECTSOUNDBUFFER lpDSPrimary = nullptr;
HWND hSoundWnd = nullptr;
// The list last given to DS_CreateSoundList; DS_Release frees only the sounds in it.
std::vector<DSSOUNDDATA>* lpKeptList = nullptr;
std::int32_t nKeptVolume = 0;

// Volumes for levels 0 to 10, in DirectSound's hundredths of a decibel of attenuation; -10000 is
// silence and 0 is full volume.
const std::int32_t kVolumeTable[] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

// The name is zero-filled and at most size-1 characters are copied, so it always ends in a
// terminator; null gives an empty name.
void CopySoundName(char (&to)[kSoundNameSize], const char* from) {
    std::memset(to, 0, sizeof to);
    if (from) std::strncpy(to, from, sizeof to - 1);
}

} // namespace

// Levels outside 0..10 are clamped: -3 gives -10000, 4 gives -800, 15 gives 0.
std::int32_t SoundVolumeForLevel(int level) {
    return kVolumeTable[std::clamp(level, 0, 10)];
}

// On a failed device creation, OpenAudioDevice only supplies the reason for the report. Each later
// failure releases the device, so DS_IsRunning stays false.
bool DS_Init(HWND window, DWORD samplesPerSec, WORD bitsPerSample, WORD channels) {
    if (DirectSoundCreate(nullptr, &lpDS, nullptr) != DS_OK) {
        LogError("DIRECTSOUNDCREATE_ERR!");
        std::string why;
        OpenAudioDevice(why);
        ReportPrintf("Sound : no audio device, sound off (%s)", why.c_str());
        return false;
    }
    if (lpDS->SetCooperativeLevel(window, DSSCL_PRIORITY) != DS_OK) {
        LogError("SETCOOPERATIVELEVEL_ERR!");
        SafeRelease(lpDS);
        return false;
    }
    DSBUFFERDESC desc;
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    if (lpDS->CreateSoundBuffer(&desc, &lpDSPrimary, nullptr) != DS_OK) {
        LogError("CREATESOUNDBUFFER_ERR!");
        SafeRelease(lpDS);
        return false;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = samplesPerSec;
    format.wBitsPerSample = bitsPerSample;
    // 16 bits in 2 channels give a block of 4 bytes; at 44100 samples per second that is 176400
    // bytes per second.
    format.nBlockAlign = static_cast<WORD>(bitsPerSample / 8 * channels);
    format.nAvgBytesPerSec = format.nBlockAlign * samplesPerSec;
    lpDSPrimary->SetFormat(&format);
    hSoundWnd = window;
    lpKeptList = nullptr;
    nKeptVolume = 0;
    return true;
}

bool DS_IsRunning() {
    return lpDS != nullptr;
}

// Entries that already have copies are skipped, so a second call only fills the gaps. A nonzero
// volume overrides each entry's own volume, and 0 keeps them.
int DS_CreateSoundList(std::vector<DSSOUNDDATA>& sounds, const std::vector<DSSOUNDINFO>& infos,
                       std::int32_t volume) {
    lpKeptList = &sounds;
    nKeptVolume = volume;
    // A request list shorter than the sounds leaves the rest uncreated.
    const std::size_t count = std::min(sounds.size(), infos.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!sounds[i].Copies.empty()) continue;
        const DSSOUNDINFO& info = infos[i];
        DS_CreateSound(sounds[i], info.szFileName, info.nCopies, volume != 0 ? volume : info.nVolume);
    }
    return 1;
}

// With no device the sound is left untouched and true is returned. Otherwise the old buffers are
// released first. A copy count below 1 is taken as 1: copies 0 gives one buffer, and copies 3
// gives one loaded buffer plus two duplicates.
bool DS_CreateSound(DSSOUNDDATA& sound, const char* fileName, std::int32_t copies, std::int32_t volume) {
    if (!lpDS) return true;
    DS_ReleaseSound(sound);
    sound = DSSOUNDDATA{};
    // A sound is whole or absent: whatever was made before a failure is released.
    std::vector<LPDIRECTSOUNDBUFFER> made;
    try {
        made.assign(static_cast<std::size_t>(std::max(copies, 1)), nullptr);
    } catch (const std::bad_alloc&) {
        LogError(FormatString(1024, "%sのメモリ確保失敗！", fileName));
        return false;
    }
    auto releaseMade = [&made] {
        // Releases in reverse order, so the duplicates go before the buffer they share.
        for (auto it = made.rbegin(); it != made.rend(); ++it) SafeRelease(*it);
    };
    if (!DS_LoadSoundBuffer(&made[0], fileName)) {
        releaseMade();
        return false;
    }
    for (std::size_t i = 1; i < made.size(); ++i) {
        if (!DS_DuplicateBuffer(&made[i], made[0])) {
            LogError(FormatString(1024, "%sのメモリ共用バッファの生成失敗！", fileName));
            releaseMade();
            return false;
        }
    }
    sound.Copies = std::move(made);
    sound.nCopies = static_cast<std::int32_t>(sound.Copies.size());
    CopySoundName(sound.szFileName, fileName);
    // A volume of 0 leaves the buffers at their created volume.
    if (volume != 0) {
        for (std::int32_t i = 0; i < sound.nCopies; ++i) DS_SetVolume(sound, i, volume, 0);
    }
    return true;
}

// The buffer is static and sized to the sample bytes. The copy takes the smaller of the locked
// size and the sample size.
bool DS_LoadSoundBuffer(LPDIRECTSOUNDBUFFER* out, const char* fileName) {
    if (!lpDS) return true;
    DSWAVE wave;
    if (!DS_ReadWave(fileName, wave)) {
        ReportError("%s の読み込みに失敗しました！", fileName);
        return false;
    }
    DSBUFFERDESC desc;
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN |
                   DSBCAPS_CTRLFREQUENCY | DSBCAPS_STATIC;
    desc.dwBufferBytes = static_cast<DWORD>(wave.Samples.size());
    desc.lpwfxFormat = &wave.Format;
    if (lpDS->CreateSoundBuffer(&desc, out, nullptr) != DS_OK) {
        LogError(FormatString(1024, "%s生成失敗！", fileName));
        return false;
    }
    void* memory = nullptr;
    DWORD bytes = 0;
    if ((*out)->Lock(0, 0, &memory, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER) == DS_OK) {
        std::memcpy(memory, wave.Samples.data(), std::min<std::size_t>(bytes, wave.Samples.size()));
        (*out)->Unlock(memory, bytes, nullptr, 0);
    }
    DS_FreeWave(wave);
    return true;
}

bool DS_DuplicateBuffer(LPDIRECTSOUNDBUFFER* out, LPDIRECTSOUNDBUFFER source) {
    if (!lpDS) return true;
    return lpDS->DuplicateSoundBuffer(source, out) == DS_OK;
}

// Copies are used in turn: with 3 copies, successive plays use 0, 1, 2, 0. The chosen copy is
// stopped and rewound, so a copy still sounding starts over. An out-of-range next index restarts
// at 0.
void DS_Play(DSSOUNDDATA& sound, DWORD flags) {
    if (!lpDS || sound.Copies.empty()) return;
    if (sound.nNextCopy < 0 || sound.nNextCopy >= sound.nCopies) sound.nNextCopy = 0;
    LPDIRECTSOUNDBUFFER copy = sound.Copies[static_cast<std::size_t>(sound.nNextCopy)];
    if (!copy) return;
    copy->Stop();
    copy->SetCurrentPosition(0);
    copy->Play(0, 0, flags);
    if (++sound.nNextCopy >= sound.nCopies) sound.nNextCopy = 0;
}

// With relative 1 the value is added to the current one: a current -500 with -300 gives -800, then
// it is clamped. Returns the volume set, or 0 for a missing copy or no device.
int DS_SetVolume(DSSOUNDDATA& sound, std::int32_t copy, std::int32_t volume, int relative) {
    if (!lpDS || copy < 0 || copy >= sound.nCopies || !sound.Copies[static_cast<std::size_t>(copy)]) return 0;
    if (relative == 1) volume += DS_GetVolume(sound, copy);
    volume = std::clamp(volume, kVolumeMin, kVolumeMax);
    sound.Copies[static_cast<std::size_t>(copy)]->SetVolume(volume);
    return volume;
}

int DS_GetVolume(const DSSOUNDDATA& sound, std::int32_t copy) {
    if (!lpDS || copy < 0 || copy >= sound.nCopies || !sound.Copies[static_cast<std::size_t>(copy)]) return 0;
    LONG volume = 0;
    sound.Copies[static_cast<std::size_t>(copy)]->GetVolume(&volume);
    return volume;
}

// Duplicates are released from last to first, then the original at index 0.
void DS_ReleaseSound(DSSOUNDDATA& sound) {
    if (!lpDS || sound.Copies.empty()) return;
    for (std::size_t i = sound.Copies.size(); i-- > 1;) SafeRelease(sound.Copies[i]);
    SafeRelease(sound.Copies[0]);
    sound.Copies.clear();
    sound.nCopies = 0;
    sound.nNextCopy = 0;
}

// Sounds created outside the kept list are not released here.
void DS_Release() {
    if (!lpDS) return;
    if (lpKeptList) {
        for (DSSOUNDDATA& sound : *lpKeptList) DS_ReleaseSound(sound);
    }
    lpKeptList = nullptr;
    SafeRelease(lpDSPrimary);
    SafeRelease(lpDS);
}
