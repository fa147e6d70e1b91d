// Clips and their lengths, sources on the silent backend (what would be
// heard, and for how long), and what the system asks of a device.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf {
namespace {

// The tests fill this by position, so the order of the fields matters. The defaults describe one
// second of sound.
struct WavFormat {
  int rate = 8000;
  int channels = 1;
  int bits = 16;
  int frames = 8000;
  bool oddChunkFirst = false;  // a LIST chunk of odd size before the sound
  bool unsetDataSize = false;  // as streaming writers leave it
};

// Writes a WAV of silence; returns its path.
std::string WriteWav(const std::string& name, const WavFormat& s) {
  // The file lands in the test temp folder, and the caller has to remove it.
  std::string path = ::testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  // WAV numbers are little-endian. Writing them byte by byte, lowest first, gives the same file
  // whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 255));
  };
  auto u16 = [&](uint32_t v) {
    out.put(static_cast<char>(v & 255));
    out.put(static_cast<char>((v >> 8) & 255));
  };
  // Bytes per frame, that is one sample for every channel: stereo 16-bit has 2 * 16 / 8 = 4, so
  // 22050 frames take 88200 bytes.
  uint32_t block = static_cast<uint32_t>(s.channels * s.bits / 8);
  uint32_t data = block * static_cast<uint32_t>(s.frames);
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header make 36, plus the sound itself. The LIST chunk adds its 8-byte header
  // and 4 bytes of content with padding.
  u32(36 + data + (s.oddChunkFirst ? 8 + 4 : 0));
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(static_cast<uint32_t>(s.channels));
  u32(static_cast<uint32_t>(s.rate));
  u32(static_cast<uint32_t>(s.rate) * block);
  u16(block);
  u16(static_cast<uint32_t>(s.bits));
  if (s.oddChunkFirst) {
    out.write("LIST", 4);
    // The declared size is 3, but chunks are padded to an even length. A reader that skips exactly
    // 3 bytes lands on the pad byte and misses the "data" chunk.
    u32(3);
    out.write("abc\0", 4);  // three bytes and the pad byte
  }
  out.write("data", 4);
  // With this value in the size field, a reader has to work out the length from the bytes really
  // present in the file.
  u32(s.unsetDataSize ? 0xffffffffu : data);
  std::vector<char> zeros(data, 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return path;
}

// The length is frames divided by rate, whatever the sample size or channel count: 12000 / 8000 =
// 1.5 s. For the unset data size, 2000 stereo frames at 8000 Hz must still come out as 0.25 s. No
// Engine is created here, so loading a clip cannot depend on one.
TEST(AudioClip, KnowsItsLengthWithoutADevice) {
  struct Case {
    const char* what;
    WavFormat format;
    float seconds;
  };
  const Case cases[] = {
      {"mono 16-bit", {8000, 1, 16, 12000}, 1.5f},
      {"stereo 16-bit", {44100, 2, 16, 22050}, 0.5f},
      {"8-bit", {11025, 1, 8, 11025}, 1},
      {"a chunk of odd size before the sound", {8000, 1, 16, 4000, true}, 0.5f},
      {"data size left unset", {8000, 2, 16, 2000, false, true}, 0.25f},
  };
  for (const Case& c : cases) {
    std::string path = WriteWav("hf_clip.wav", c.format);
    auto clip = AudioClip::LoadFile(path);
    // The file goes before the checks: what they ask for has to be known once LoadFile returns.
    std::remove(path.c_str());
    EXPECT_TRUE(clip->valid()) << c.what;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6f) << c.what;
    EXPECT_EQ(clip->channels(), c.format.channels) << c.what;
    EXPECT_EQ(clip->frequency(), c.format.rate) << c.what;
    EXPECT_EQ(clip->name(), "hf_clip") << c.what;
  }

  auto ogg = AudioClip::LoadFile(HF_TEST_DIR "/engine/audio/data/tone.ogg");
  EXPECT_TRUE(ogg->valid());
  EXPECT_NEAR(ogg->length(), 0.75f, 1e-3f);
  EXPECT_EQ(ogg->frequency(), 8000);
  EXPECT_EQ(ogg->channels(), 1);
}

TEST(AudioClip, MissingAndBrokenFilesGiveOneErrorAndSilence) {
  std::string junk = ::testing::TempDir() + "hf_junk.wav";
  // The file starts like a WAV but holds no usable chunk. The temporary stream is closed at the
  // end of this statement, so the text is on disk before it is loaded.
  std::ofstream(junk) << "RIFF....WAVEnot a chunk";
  LogCapture log;
  Log::SetStderrEnabled(false);
  auto broken = AudioClip::LoadFile(junk);
  auto missing = AudioClip::Load("no_such_clip");
  auto again = AudioClip::Load("no_such_clip");
  Log::SetStderrEnabled(true);
  std::remove(junk.c_str());

  EXPECT_EQ(log.Count(LogLevel::Error, "hf_junk"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_clip"), 1) << "a miss is reported once";
  // Both loads return the same object, which shows that a failed lookup is remembered too. Such a
  // clip is an object with length 0 rather than null, so callers can use it without a check.
  EXPECT_EQ(missing, again);
  for (const auto& clip : {broken, missing}) {
    EXPECT_FALSE(clip->valid());
    EXPECT_EQ(clip->length(), 0);
  }

  Engine engine;
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = missing;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

// Plays a clip from a component's Update, as game code does.
class Player : public Component {
 public:
  bool playInUpdate = false;
  void Update() override {
    // The flag is cleared right after, so the sound starts in one Update and is not restarted in
    // the following frames.
    if (playInUpdate) GetComponent()->Play();
    playInUpdate = false;
  }
  AudioSource* GetComponent() { return gameObject().GetComponent<AudioSource>(); }
};

// Playback must take the clip's 1.5 s of frame time, unaffected by the time scale. At 60 fps that
// is 90 frames: the sound ends in the 90th, so 89 still report playing. At 10 fps it is 15 frames
// and so 14. Starting it within an Update must not shorten it by the frame in progress.
TEST(AudioSource, PlaysForTheClipsLengthOfRealTime) {
  std::string path = WriteWav("hf_timing.wav", {8000, 1, 16, 12000});  // 1.5 s
  auto clip = AudioClip::LoadFile(path);
  std::remove(path.c_str());
  struct Case {
    const char* what;
    double frame;
    float timeScale;
    bool fromUpdate;
    int framesPlaying;  // frames after the one of Play that still report playing
  };
  const Case cases[] = {
      {"60 fps", 1.0 / 60, 1, false, 89},
      {"10 fps", 0.1, 1, false, 14},
      {"played in an Update", 1.0 / 60, 1, true, 89},
      {"time scale 0", 1.0 / 60, 0, false, 89},
      {"time scale 2", 1.0 / 60, 2, false, 89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Runner runner(engine, c.frame);
    Time::SetTimeScale(c.timeScale);
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<Player>();
    source->clip = clip;
    runner.Step();
    if (c.fromUpdate) {
      player->playInUpdate = true;
      runner.Step();
    } else {
      source->Play();
    }
    EXPECT_TRUE(source->isPlaying());
    int frames = 0;
    // The limit turns a sound that never ends into a failed check instead of a test that hangs.
    while (source->isPlaying() && frames < 1000) {
      runner.Step();
      // Asked again after the step, so the frame in which the sound ends is not counted.
      if (source->isPlaying()) ++frames;
    }
    EXPECT_EQ(frames, c.framesPlaying);
    EXPECT_EQ(source->time(), 0);
  }
}

// The clip lasts 0.5 s and a frame 0.125 s, so it ends after four frames. That step is exact in
// binary, so adding up frames brings no rounding error into the times.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = WriteWav("hf_half.wav", {8000, 1, 16, 4000});  // 0.5 s
    clip = AudioClip::LoadFile(path);
    std::remove(path.c_str());
    speaker = GameObject::Create("Speaker");
    source = speaker->AddComponent<AudioSource>();
    source->clip = clip;
  }
  // Turns seconds into frames; adding 0.5 before the cast rounds to the nearest whole number, so
  // 0.75 s gives 6 frames.
  void Run(double seconds) { runner.RunFrames(static_cast<int>(seconds / 0.125 + 0.5)); }

  Engine engine;
  Runner runner{engine, 0.125};
  std::shared_ptr<AudioClip> clip;
  GameObject* speaker;
  AudioSource* source;
};

TEST_F(AudioSourceTest, LoopsPausesAndStops) {
  source->loop = true;
  source->Play();
  // After 0.75 s the 0.5 s loop has wrapped once and stands at 0.25.
  Run(0.75);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f);

  source->Pause();
  Run(1);
  // A paused source counts as not playing, so isPlaying alone cannot tell a pause from the end;
  // its position is kept for UnPause.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
  source->UnPause();
  Run(0.125);
  EXPECT_NEAR(source->time(), 0.375f, 1e-6f);

  source->Play();  // restarts
  EXPECT_EQ(source->time(), 0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stopping must also release the sound in the system, not just change what the source reports.
  EXPECT_EQ(AudioSystem::Get().playingCount(), 0);
}

// The flag is set after the component was added, so it takes effect the next time the source
// becomes enabled. That happens both through the object's active state and through the component's
// own switch, and either one stops the sound when turned off.
TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingOrDestroyingStops) {
  source->playOnAwake = true;
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  speaker->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  // The sound is running again when its object is destroyed. The extra frame at the end runs with
  // the source gone, when the system must no longer refer to it.
  source->SetEnabled(true);
  Destroy(speaker);
  runner.Step();
  EXPECT_EQ(AudioSystem::Get().playingCount(), 0);
  runner.Step();
}

// The clip is given by asset name, and loading the scene resolves it. The missing one still yields
// a named clip, so the field is not null, but playOnAwake has nothing to play. One error is
// allowed for it.
TEST_F(AudioSourceTest, ReadsItsFieldsFromSceneData) {
  Scene* scene = engine.scenes().CreateScene("AudioScene");
  LogCapture log;
  Log::SetStderrEnabled(false);
  ASSERT_TRUE(SceneFile::LoadJson(Json::parse(R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "no_such_music", "volume": 0.25, "loop": true,
       "mute": true, "playOnAwake": true}]}]})"),
                                  *scene, "scenes/AudioScene.json"));
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_music"), 1);
  GameObject* music = scene->FindRoot("Music");
  ASSERT_TRUE(music);
  auto* s = music->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->clip->name(), "no_such_music");
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  EXPECT_TRUE(s->loop && s->mute && s->playOnAwake);
  EXPECT_FALSE(s->isPlaying()) << "a missing clip plays nothing";
}

// Records what the system asks of a device.
class FakeDevice : public AudioBackend {
 public:
  // The log is shared: the engine outlives the test body and stops sounds as it goes.
  explicit FakeDevice(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  // Voices are numbered from 0 in the order they start, so the number in a log line tells which
  // source it concerns.
  int Start(const AudioClip& clip, bool loop, float volume) override {
    log_->push_back(fmt::format("start {} {} {} {:.2f}", next_, clip.name(), loop, volume));
    return next_++;
  }
  void Stop(int v) override { log_->push_back(fmt::format("stop {}", v)); }
  void Pause(int v) override { log_->push_back(fmt::format("pause {}", v)); }
  void Resume(int v) override { log_->push_back(fmt::format("resume {}", v)); }
  void SetVolume(int v, float volume) override {
    // Two decimals keep float rounding out of the compared text.
    log_->push_back(fmt::format("volume {} {:.2f}", v, volume));
  }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
  int next_ = 0;
};

// The device gets the source volume times the listener volume: 0.8 * 0.5 = 0.40 and 0.6 * 0.5 =
// 0.30. Muting sends 0, and a volume of 3 is limited to 1, giving 0.50. Calls are expected only
// when something changes, so a frame with steady volumes adds no line.
TEST_F(AudioSourceTest, TheDeviceHearsVolumesPausesAndEnds) {
  auto device = std::make_shared<std::vector<std::string>>();
  AudioSystem& audio = AudioSystem::Get();
  // The backend has to be in place before the first Play, or the start calls would go to the one
  // it replaces.
  audio.UseBackend(std::make_unique<FakeDevice>(device));
  audio.SetListenerVolume(0.5f);
  auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
  other->clip = clip;
  other->loop = true;
  other->volume = 0.6f;

  source->volume = 0.8f;
  source->Play();
  other->Play();
  runner.Step();
  source->mute = true;
  other->volume = 3;  // clamped
  runner.Step();
  // This voice is paused by the game before PauseAll. The log must show no second pause for it and
  // no resume afterwards.
  other->Pause();
  audio.PauseAll();  // focus lost
  Run(1);
  EXPECT_TRUE(source->isPlaying()) << "held, not stopped";
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f) << "held sounds do not run on";
  audio.ResumeAll();
  EXPECT_TRUE(other->isPaused()) << "what the game paused stays paused";
  // Two frames ran before the hold, so 0.25 s of the clip is left and it ends here, which sends
  // "stop 0".
  Run(0.25);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(*device, (std::vector<std::string>{
                         "start 0 hf_half false 0.40", "start 1 hf_half true 0.30", "volume 0 0.00",
                         "volume 1 0.50", "pause 1", "pause 0", "resume 0", "stop 0"}));
}

}  // namespace
}  // namespace hf

namespace hf {
namespace {

// Without a sound device or server, opening the device says so in one line of
// ours; the sound libraries add nothing of their own on stderr (no ALSA
// configuration errors, no complaint about XDG_RUNTIME_DIR).
TEST(MixerDevice, NoDeviceIsOneLineOfOursAndNoLibraryNoise) {
  // Looks for signs of a usable ALSA device: a system-wide configuration, or an entry in /dev/snd
  // whose name starts with "pcmC". With the error code, a missing folder ends the search instead
  // of throwing. On a machine with a device the test would prove nothing, so it is skipped.
  std::error_code ec;
  bool alsaDevice = std::filesystem::exists("/etc/asound.conf");
  for (auto it = std::filesystem::directory_iterator("/dev/snd", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    alsaDevice = alsaDevice || it->path().filename().string().rfind("pcmC", 0) == 0;
  if (alsaDevice) GTEST_SKIP() << "this machine has a sound device";
  test::TempFolder empty;
  test::ScopedEnv driver("SDL_AUDIODRIVER", nullptr), pulse("PULSE_SERVER", nullptr);
  // Both folders are bare, so no sound server socket and no user configuration is found through
  // them.
  test::ScopedEnv runtime("XDG_RUNTIME_DIR", empty.Path().c_str()),
      home("HOME", empty.Path().c_str());
  const std::filesystem::path errFile = empty.Path() / "stderr.txt";
  // Text still in the buffer belongs to the real stderr, so it is flushed before the switch. The
  // descriptor itself is redirected, because C libraries write to it directly and a log capture
  // would not see that.
  std::fflush(stderr);
  int saved = dup(2);
  int file = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Checked before dup2, so a failure to open the file leaves stderr as it was.
  ASSERT_GE(file, 0);
  dup2(file, 2);
  bool opened;
  int warnings;
  {
    LogCapture log;
    Engine engine;
    opened = AudioSystem::Get().OpenDevice(4);
    warnings = log.Count(LogLevel::Warning, "runs without sound");
  }
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  EXPECT_FALSE(opened);
  EXPECT_EQ(warnings, 1);
  std::ifstream in(errFile);
  std::string line;
  // Each line that reached stderr must be the expected warning. An empty file would pass this
  // loop, which is why the count above is checked too.
  while (std::getline(in, line))
    EXPECT_NE(line.find("runs without sound"), std::string::npos) << "noise: " << line;
}

// SDL's dummy driver stands in for a sound card: the mixer backend opens,
// decodes both formats and keeps the same timing.
TEST(MixerDevice, PlaysWavAndOggOnTheSameClock) {
  // SDL reads the variable when audio is opened, so it has to be set before OpenDevice.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string path = WriteWav("hf_device.wav", {8000, 1, 16, 2000});  // 0.25 s
  auto wav = AudioClip::LoadFile(path);  // the device decodes it on first play
  auto ogg = AudioClip::LoadFile(HF_TEST_DIR "/engine/audio/data/tone.ogg");
  LogCapture log;
  {
    // The block ends the engine before the file is removed and the errors are counted, so problems
    // on closing count too.
    Engine engine;
    Runner runner(engine, 0.125);
    ASSERT_TRUE(AudioSystem::Get().OpenDevice(4));
    auto* a = GameObject::Create("A")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("B")->AddComponent<AudioSource>();
    a->clip = wav;
    b->clip = ogg;
    a->Play();
    b->Play();
    // Two frames are 0.25 s, the full length of the WAV. The Ogg lasts 0.75 s and needs the four
    // frames below as well, 6 * 0.125 in all.
    runner.RunFrames(2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    runner.RunFrames(4);
    EXPECT_FALSE(b->isPlaying());
  }
  std::remove(path.c_str());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The environment belongs to the whole process, so the setting is dropped for the tests that
  // follow.
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace hf
