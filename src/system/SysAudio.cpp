// The game's sound buffers mixed on one SDL audio device.
#include "system/SysAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// With frames capped at this many bytes, a frame count shifted left by 32 stays below 2^60, so the
// 32.32 positions and end marks in MixRun cannot overflow 64 bits.
constexpr std::uint32_t MaxBufferBytes = 0x0FFFFFFF;
// The 21 generation bits sit above the 10 slot bits, so an id uses at most 31 bits and never has
// its top bit set; Find rejects negative ids.
constexpr std::uint32_t GenerationMask = 0x1FFFFF;
constexpr int SlotBits = 10;
// One whole frame in 32.32 fixed point, used to round a position up to the next whole frame.
constexpr std::uint64_t FixedOne = std::uint64_t{1} << 32;

// Handles carry the slot's generation, so a stale one finds nothing.
std::uint32_t NextGeneration(std::uint32_t generation) {
  // The counter wraps within the mask and skips 0, so a generation of 0 is never handed out:
  // 0x1FFFFF + 1 masks to 0 and becomes 1.
  const std::uint32_t next = (generation + 1) & GenerationMask;
  return next != 0 ? next : 1;
}

// 8-bit PCM is unsigned with its midpoint at 0x80; 16-bit PCM is signed, so silence is zero.
std::uint8_t SilenceByte(const SysAudioFormat& format) {
  return format.BitsPerSample == 8 ? 0x80 : 0x00;
}

template <int Bits, int Channels>
inline void FrameAt(const std::uint8_t* data, std::uint32_t frame, float& left, float& right) {
  // Bytes per frame: 16-bit stereo gives 4, 8-bit mono gives 1.
  constexpr std::uint32_t stride = Bits / 8 * Channels;
  const std::uint8_t* p = data + std::size_t{frame} * stride;
  if constexpr (Bits == 8) {
    // Recentres the unsigned byte and scales it to the 16-bit range: 0 becomes -32768, 128 becomes
    // 0 and 255 becomes 32512.
    left = static_cast<float>((p[0] - 128) * 256);
    right = Channels == 2 ? static_cast<float>((p[1] - 128) * 256) : left;
  } else {
    // Little-endian signed 16-bit sample, rebuilt byte by byte.
    left = static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
    if constexpr (Channels == 2)
      right = static_cast<float>(static_cast<std::int16_t>(p[2] | (p[3] << 8)));
    else
      right = left;
  }
}

// In and out values of one MixRun call, read back by MixBuffer to move the cursor and fire
// notifications.
struct VoiceRun {
  std::uint64_t Position;   // in: start, out: where the cursor stands
  std::uint64_t Travelled;  // out: distance covered, 32.32 frames
  bool Ended;               // out: a one-shot buffer ran off its end
};

// Linear interpolation between neighbouring frames; with the output's own
// rate the fraction stays 0 and samples pass through unchanged.
template <int Bits, int Channels>
void MixRun(const std::uint8_t* data, std::uint32_t frames, bool looping, std::uint64_t step,
            float gain, float* acc, int count, VoiceRun& run) {
  // The buffer's length in 32.32 frames; a position at or past it has run off the end.
  const std::uint64_t end = std::uint64_t{frames} << 32;
  std::uint64_t pos = run.Position;
  run.Travelled = 0;
  run.Ended = false;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t f = static_cast<std::uint32_t>(pos >> 32);
    std::uint32_t next = f + 1;
    // On the last frame, the interpolation partner is frame 0 when looping, otherwise the frame
    // itself, so a one-shot sound holds its last sample.
    if (next >= frames) next = looping ? 0 : f;
    float l0, r0, l1, r1;
    FrameAt<Bits, Channels>(data, f, l0, r0);
    FrameAt<Bits, Channels>(data, next, l1, r1);
    // The low 32 bits are the fraction between frames: 0x80000000 gives t = 0.5.
    const float t = static_cast<float>(static_cast<std::uint32_t>(pos)) * (1.0f / 4294967296.0f);
    acc[2 * i] += gain * (l0 + (l1 - l0) * t);
    acc[2 * i + 1] += gain * (r0 + (r1 - r0) * t);
    // Step is the source-to-output rate ratio in 32.32, so a source at half the output rate
    // advances 2^31 per output frame and t alternates between 0 and 0.5.
    pos += step;
    run.Travelled += step;
    if (pos >= end) {
      // A one-shot buffer stops mixing here and leaves the rest of the chunk untouched; Ended
      // tells MixBuffer to stop and rewind it.
      if (!looping) {
        run.Ended = true;
        break;
      }
      // Looping wraps but keeps the fractional part, so the pitch stays smooth across the loop
      // point.
      pos %= end;
    }
  }
  run.Position = pos;
}

}  // namespace

bool SysAudioFormat::IsPlayable() const {
  // Only tag 1 is accepted, and the block and byte rates must agree with the rest: 16-bit stereo
  // at 22050 Hz needs BlockAlign 4 and AvgBytesPerSec 88200.
  if (FormatTag != 1) return false;
  if (Channels != 1 && Channels != 2) return false;
  if (BitsPerSample != 8 && BitsPerSample != 16) return false;
  if (SamplesPerSec < 100 || SamplesPerSec > 200000) return false;
  if (BlockAlign != Channels * BitsPerSample / 8) return false;
  return AvgBytesPerSec == SamplesPerSec * BlockAlign;
}

float SysGainOf(std::int32_t attenuation) {
  if (attenuation <= SysAttenuationMin) return 0.0f;
  if (attenuation >= SysAttenuationMax) return 1.0f;
  // Attenuation is taken in hundredths of a decibel: -600 gives 10^-0.3, about 0.5; values at or
  // past the bounds give silence or full gain.
  return static_cast<float>(std::pow(10.0, attenuation / 2000.0));
}

struct CSysMixer::Buffer {
  bool InUse = false;
  std::uint32_t Generation = 0;
  // Duplicates share the owner's bytes and leave their own Bytes empty, so every data access goes
  // through Buffers[Owner].
  int Owner = -1;  // the slot whose bytes this buffer plays
  std::unique_ptr<std::uint8_t[]> Bytes;
  std::uint32_t Size = 0;
  std::uint32_t Frames = 0;
  SysAudioFormat Format;
  bool Playing = false;
  bool Looping = false;
  std::uint64_t Position = 0;  // frames, 32.32 fixed point
  std::uint64_t Step = 0;
  float Gain = 1.0f;
  int NotifyCount = 0;
  // Frame indices, not byte offsets; Signalled[i] stays set until TakeNotification or
  // ClearNotifications clears it.
  std::uint32_t NotifyFrames[MaxNotifications] = {};
  bool Signalled[MaxNotifications] = {};
};

CSysMixer::CSysMixer() : Buffers(new Buffer[MaxBuffers]) {}
CSysMixer::~CSysMixer() = default;

CSysMixer::Buffer* CSysMixer::Find(SysBufferId id) {
  if (id < 0) return nullptr;
  // The low 10 bits pick the slot and the rest must match its generation: id 0x1403 is slot 3 in
  // generation 5.
  const int slot = id & ((1 << SlotBits) - 1);
  const std::uint32_t generation = static_cast<std::uint32_t>(id) >> SlotBits;
  if (slot >= MaxBuffers) return nullptr;
  Buffer& b = Buffers[slot];
  if (!b.InUse || b.Generation != generation) return nullptr;
  return &b;
}

const CSysMixer::Buffer* CSysMixer::Find(SysBufferId id) const {
  return const_cast<CSysMixer*>(this)->Find(id);
}

SysBufferId CSysMixer::CreateBuffer(const SysAudioFormat& format, std::uint32_t bytes) {
  if (!format.IsPlayable()) return SysNoBuffer;
  // Rounded down to whole frames: 1001 bytes with BlockAlign 4 become 1000.
  bytes -= bytes % format.BlockAlign;
  if (bytes == 0 || bytes > MaxBufferBytes) return SysNoBuffer;
  // Allocation and fill happen before Lock is taken, so the audio callback, which also takes Lock,
  // is not held up by them.
  std::unique_ptr<std::uint8_t[]> storage(new (std::nothrow) std::uint8_t[bytes]);
  if (!storage) return SysNoBuffer;
  std::memset(storage.get(), SilenceByte(format), bytes);

  std::lock_guard<std::mutex> guard(Lock);
  const int slot = ClaimSlot();
  if (slot < 0) return SysNoBuffer;
  Buffer& b = Buffers[slot];
  b.Owner = slot;
  b.Bytes = std::move(storage);
  b.Size = bytes;
  b.Frames = bytes / format.BlockAlign;
  b.Format = format;
  // Step example: a 22050 Hz buffer mixed at an OutputRate of 44100 gets 2^31, half a frame per
  // output frame.
  b.Step = (std::uint64_t{format.SamplesPerSec} << 32) / OutputRate;
  return IdOf(slot);
}

SysBufferId CSysMixer::Duplicate(SysBufferId source) {
  std::lock_guard<std::mutex> guard(Lock);
  const Buffer* from = Find(source);
  if (!from) return SysNoBuffer;
  const int slot = ClaimSlot();
  if (slot < 0) return SysNoBuffer;
  Buffer& b = Buffers[slot];
  // Copying the source's Owner, not its slot, keeps a duplicate of a duplicate pointing at the
  // slot that actually holds the bytes.
  b.Owner = from->Owner;
  b.Size = from->Size;
  b.Frames = from->Frames;
  b.Format = from->Format;
  b.Step = from->Step;
  b.Gain = from->Gain;
  return IdOf(slot);
}

// A free slot made ready under a new generation, so that ids of its former
// buffer no longer find it; -1 when every slot is taken. Called under Lock.
int CSysMixer::ClaimSlot() {
  for (int slot = 0; slot < MaxBuffers; ++slot) {
    Buffer& b = Buffers[slot];
    if (b.InUse) continue;
    const std::uint32_t generation = NextGeneration(b.Generation);
    // Assigning a fresh Buffer drops any bytes still held and resets playback, gain and
    // notifications.
    b = Buffer{};
    b.InUse = true;
    b.Generation = generation;
    return slot;
  }
  return -1;
}

SysBufferId CSysMixer::IdOf(int slot) const {
  // The inverse of the decoding in Find: generation shifted above the slot bits.
  return static_cast<SysBufferId>((Buffers[slot].Generation << SlotBits) | static_cast<std::uint32_t>(slot));
}

void CSysMixer::ReleaseSlot(int slot) {
  Buffer& b = Buffers[slot];
  const std::uint32_t generation = b.Generation;
  // Read before the reset, which sets Owner back to -1.
  const bool owner = b.Owner == slot;
  b = Buffer{};
  // The generation survives the reset, so ClaimSlot moves it forward and earlier ids for this slot
  // stay dead.
  b.Generation = generation;
  if (!owner) return;
  // Releasing an owner also releases every duplicate reading its bytes; a duplicate never owns
  // itself, so the recursion goes one level deep.
  for (int other = 0; other < MaxBuffers; ++other) {
    if (Buffers[other].InUse && Buffers[other].Owner == slot) ReleaseSlot(other);
  }
}

void CSysMixer::Release(SysBufferId id) {
  std::lock_guard<std::mutex> guard(Lock);
  if (Find(id)) ReleaseSlot(id & ((1 << SlotBits) - 1));
}

void CSysMixer::ReleaseAll() {
  std::lock_guard<std::mutex> guard(Lock);
  for (int slot = 0; slot < MaxBuffers; ++slot) {
    if (Buffers[slot].InUse) ReleaseSlot(slot);
  }
}

int CSysMixer::BufferCount() const {
  std::lock_guard<std::mutex> guard(Lock);
  int count = 0;
  for (int slot = 0; slot < MaxBuffers; ++slot) count += Buffers[slot].InUse ? 1 : 0;
  return count;
}

std::uint32_t CSysMixer::Size(SysBufferId id) const {
  std::lock_guard<std::mutex> guard(Lock);
  const Buffer* b = Find(id);
  return b ? b->Size : 0;
}

bool CSysMixer::Write(SysBufferId id, std::uint32_t offset, const std::uint8_t* bytes,
                      std::uint32_t count) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  // Writes wrap round the end like a ring: with Size 1000, offset 900 and count 300, 100 bytes
  // land at 900 and 200 at 0.
  if (!b || offset >= b->Size || count > b->Size || (count && !bytes)) return false;
  std::uint8_t* data = Buffers[b->Owner].Bytes.get();
  const std::uint32_t first = std::min(count, b->Size - offset);
  std::memcpy(data + offset, bytes, first);
  std::memcpy(data, bytes + first, count - first);
  return true;
}

bool CSysMixer::WriteSilence(SysBufferId id, std::uint32_t offset, std::uint32_t count) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  // Same wrapping rule as Write, with the format's silence byte instead of caller data.
  if (!b || offset >= b->Size || count > b->Size) return false;
  std::uint8_t* data = Buffers[b->Owner].Bytes.get();
  const std::uint8_t silence = SilenceByte(b->Format);
  const std::uint32_t first = std::min(count, b->Size - offset);
  std::memset(data + offset, silence, first);
  std::memset(data, silence, count - first);
  return true;
}

bool CSysMixer::Read(SysBufferId id, std::uint32_t offset, std::uint8_t* bytes,
                     std::uint32_t count) const {
  std::lock_guard<std::mutex> guard(Lock);
  const Buffer* b = Find(id);
  // Same wrapping rule as Write, copying out of the shared bytes.
  if (!b || offset >= b->Size || count > b->Size || (count && !bytes)) return false;
  const std::uint8_t* data = Buffers[b->Owner].Bytes.get();
  const std::uint32_t first = std::min(count, b->Size - offset);
  std::memcpy(bytes, data + offset, first);
  std::memcpy(bytes + first, data, count - first);
  return true;
}

bool CSysMixer::SetNotificationPositions(SysBufferId id, const std::uint32_t* offsets,
                                         int count) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  // Every offset is checked before anything changes, so a failed call leaves the old notifications
  // in place.
  if (!b || count < 0 || count > MaxNotifications || (count && !offsets)) return false;
  for (int i = 0; i < count; ++i) {
    if (offsets[i] >= b->Size) return false;
  }
  b->NotifyCount = count;
  for (int i = 0; i < MaxNotifications; ++i) {
    // Offsets become frame indices rounded down; unused entries are zeroed and all pending signals
    // are cleared.
    b->NotifyFrames[i] = i < count ? offsets[i] / b->Format.BlockAlign : 0;
    b->Signalled[i] = false;
  }
  return true;
}

int CSysMixer::TakeNotification(SysBufferId id) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  if (!b) return -1;
  // Returns the lowest signalled index and clears it, so repeated calls drain pending
  // notifications one by one; -1 when none are pending.
  for (int i = 0; i < b->NotifyCount; ++i) {
    if (b->Signalled[i]) {
      b->Signalled[i] = false;
      return i;
    }
  }
  return -1;
}

void CSysMixer::ClearNotifications(SysBufferId id) {
  std::lock_guard<std::mutex> guard(Lock);
  if (Buffer* b = Find(id)) {
    for (bool& s : b->Signalled) s = false;
  }
}

bool CSysMixer::SetVolume(SysBufferId id, std::int32_t attenuation) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  if (!b) return false;
  b->Gain = SysGainOf(attenuation);
  return true;
}

bool CSysMixer::SetCurrentPosition(SysBufferId id, std::uint32_t offset) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  if (!b || offset >= b->Size) return false;
  // The cursor lands on a frame boundary with no fraction: offset 1002 with BlockAlign 4 gives
  // frame 250.
  b->Position = std::uint64_t{offset / b->Format.BlockAlign} << 32;
  return true;
}

bool CSysMixer::GetCurrentPosition(SysBufferId id, std::uint32_t& offset) const {
  std::lock_guard<std::mutex> guard(Lock);
  const Buffer* b = Find(id);
  if (!b) return false;
  // Reports the whole frame as a byte offset, dropping the fraction.
  offset = static_cast<std::uint32_t>(b->Position >> 32) * b->Format.BlockAlign;
  return true;
}

bool CSysMixer::Play(SysBufferId id, bool looping) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  if (!b) return false;
  // Play leaves the position where it is, so playback resumes from the current cursor.
  b->Playing = true;
  b->Looping = looping;
  return true;
}

bool CSysMixer::Stop(SysBufferId id) {
  std::lock_guard<std::mutex> guard(Lock);
  Buffer* b = Find(id);
  if (!b) return false;
  b->Playing = false;
  return true;
}

bool CSysMixer::GetPlaying(SysBufferId id, bool& playing) const {
  std::lock_guard<std::mutex> guard(Lock);
  const Buffer* b = Find(id);
  if (!b) return false;
  playing = b->Playing;
  return true;
}

void CSysMixer::MixBuffer(Buffer& b, int frames) {
  const std::uint8_t* data = Buffers[b.Owner].Bytes.get();
  VoiceRun run{b.Position, 0, false};
  const std::uint64_t start = b.Position;
  const bool stereo = b.Format.Channels == 2;
  if (b.Format.BitsPerSample == 16) {
    if (stereo)
      MixRun<16, 2>(data, b.Frames, b.Looping, b.Step, b.Gain, Accumulator, frames, run);
    else
      MixRun<16, 1>(data, b.Frames, b.Looping, b.Step, b.Gain, Accumulator, frames, run);
  } else {
    if (stereo)
      MixRun<8, 2>(data, b.Frames, b.Looping, b.Step, b.Gain, Accumulator, frames, run);
    else
      MixRun<8, 1>(data, b.Frames, b.Looping, b.Step, b.Gain, Accumulator, frames, run);
  }

  // A notification fires when the cursor reaches its frame: frames k with
  // start <= k < start + travelled, counted round the buffer.
  const std::uint64_t reach = start + run.Travelled;
  // Rounds the start up to a whole frame: 5.25 frames gives 6, exactly 5 gives 5.
  const std::uint64_t first = (start + FixedOne - 1) >> 32;  // first whole frame at or after start
  for (int i = 0; i < b.NotifyCount; ++i) {
    const std::uint64_t k = b.NotifyFrames[i];
    // Distance from first forward to k, counting round the buffer: with 100 frames, first 98 and k
    // 3, ahead is 5, so frame 103 is tested against reach.
    const std::uint64_t ahead = (k + b.Frames - first % b.Frames) % b.Frames;
    if (((first + ahead) << 32) < reach) b.Signalled[i] = true;
  }

  b.Position = run.Position;
  // A one-shot that ran off its end stops and rewinds to 0, ready to be played again.
  if (run.Ended) {
    b.Playing = false;
    b.Position = 0;
  }
}

void CSysMixer::Mix(std::int16_t* out, int frames) {
  std::lock_guard<std::mutex> guard(Lock);
  while (frames > 0) {
    // Works in chunks of at most MixChunk frames, since the accumulator is cleared and read for 2
    // * count interleaved floats each pass.
    const int count = std::min(frames, MixChunk);
    std::fill(Accumulator, Accumulator + 2 * count, 0.0f);
    for (int slot = 0; slot < MaxBuffers; ++slot) {
      Buffer& b = Buffers[slot];
      if (b.InUse && b.Playing) MixBuffer(b, count);
    }
    for (int i = 0; i < 2 * count; ++i) {
      // The summed voices are clamped to the 16-bit range before rounding to nearest.
      const float v = std::clamp(Accumulator[i], -32768.0f, 32767.0f);
      out[i] = static_cast<std::int16_t>(std::lrint(v));
    }
    out += 2 * count;
    frames -= count;
  }
}

namespace {

void SDLCALL MixerCallback(void* user, Uint8* stream, int length) {
  // SDL gives the length in bytes; at 16-bit stereo each frame is 4 bytes.
  static_cast<CSysMixer*>(user)->Mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

}  // namespace

bool CSysAudioDevice::Open(CSysMixer& mixer) {
  // A second Open while a device is open keeps the existing device.
  if (Device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = CSysMixer::OutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &MixerCallback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (Device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device starts paused; unpausing starts the callbacks into Mix.
  SDL_PauseAudioDevice(Device, 0);
  return true;
}

void CSysAudioDevice::Close() {
  if (Device == 0) return;
  // At exit SDL may already be down, devices and all.
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
    SDL_CloseAudioDevice(Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Reset in either case, so a later Open starts again.
  Device = 0;
}
