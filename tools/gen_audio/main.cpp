// gen_audio OUTDIR: synthesises the game's sound clips and music as WAV files
// (mono, 16-bit, 22.05 kHz) so that no binary audio lives in the repository.
// Deterministic: the same build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds each clip as a buffer of float samples nominally within -1..1 and writes it out as one
// WAV file. Tone and NoiseBurst make raw sound, Note wraps Tone for a fixed pitch, and Mix and
// Concat layer or chain the results; Music places many such notes on a bar grid. The table in main
// pairs a file name with a function, and the loop after it runs these one at a time and passes
// each buffer to WriteWav. Noise draws from one global generator, so the order of calls is part of
// the output.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Shared by every noise user and carried from clip to clip: adding, moving or resizing a noisy
// clip changes the bytes of the noisy clips after it, up to the next Music call, which reseeds.
uint32_t g_seed = 12345;
float Noise() {
  g_seed = g_seed * 1664525u + 1013904223u;
  // Bits 8 to 23 give 0..65535, mapped to -1 up to just below 1. Music relies on 1 never being
  // reached.
  return ((g_seed >> 8) & 0xFFFF) / 32768.0f - 1.0f;
}

bool WriteWav(const std::string& path, const Samples& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte prefix: 36 more header bytes plus the data. One second
  // is 44100 data bytes, so 44136.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (float v : s) {
    // Mixed parts can add up to more than 1, so the clamp must come before the cast; a full-scale
    // sample becomes 32000, within int16_t.
    int16_t x = static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f);
    std::fwrite(&x, 2, 1, f);
  }
  // Buffered samples may reach the disk only here, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

// A tone whose frequency and loudness follow functions of time t in 0..1.
Samples Tone(double seconds, const std::function<double(double)>& freq,
             const std::function<double(double)>& amp, const std::function<double(double)>& wave) {
  Samples s(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Progress through the clip, not seconds, so sweeps and envelopes stretch with its length.
    double t = static_cast<double>(i) / s.size();
    // Phase is summed in cycles, sample by sample, so a changing frequency bends the pitch without
    // jumps in the wave. The wave functions get only its fraction, 0 up to 1.
    phase += freq(t) / kRate;
    s[i] = static_cast<float>(wave(phase - std::floor(phase)) * amp(t));
  }
  return s;
}

double Sine(double p) {
  return std::sin(2 * kPi * p);
}
double Square(double p) {
  return p < 0.5 ? 0.6 : -0.6;
}
double Triangle(double p) {
  return 4 * std::abs(p - 0.5) - 1;
}
// With t as progress, k sets how quiet the end is whatever the length: k = 5 ends near 0.7% of
// full level, k = 3 near 5%.
double Decay(double t, double k) {
  return std::exp(-k * t);
}
// The attack is a fraction of the clip: 0.02 in a half-second note is a 10 ms rise. Starting from
// zero avoids a click.
std::function<double(double)> Env(double attack, double k) {
  return [=](double t) { return std::min(1.0, t / attack) * Decay(t, k); };
}

Samples NoiseBurst(double seconds, double k, double lowpass) {
  Samples s(static_cast<size_t>(seconds * kRate));
  float y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / s.size();
    // One-pole low-pass filter: y moves the fraction lowpass towards each new noise value. At 0.9
    // the noise stays bright; at 0.05 it becomes a dull, quieter rumble.
    y += static_cast<float>(lowpass) * (Noise() - y);
    s[i] = static_cast<float>(y * Decay(t, k));
  }
  return s;
}

// The longest part sets the length, and shorter ones simply end early. The gain applies to every
// part.
Samples Mix(std::vector<Samples> parts, float gain = 1) {
  size_t n = 0;
  for (auto& p : parts) n = std::max(n, p.size());
  Samples out(n);
  for (auto& p : parts)
    for (size_t i = 0; i < p.size(); ++i) out[i] += p[i] * gain;
  return out;
}

Samples Concat(std::vector<Samples> parts) {
  Samples out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Samples Note(double freq, double seconds, double (*wave)(double), double k = 4) {
  return Tone(
      seconds, [=](double) { return freq; }, Env(0.02, k), wave);
}

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz.
double Midi(int n) {
  return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// A loop of `bars` bars in 4/4: a bass line, chords and a melody from a seed.
Samples Music(int bars, double bpm, const std::vector<int>& roots, uint32_t seed,
              double brightness) {
  // Reseeding makes a track independent of the clips made before it. Drums and melody then share
  // the sequence, so changing the drum bursts also changes the tune.
  g_seed = seed;
  double beat = 60.0 / bpm;
  // For 8 bars at 100 bpm a beat is 0.6 s, giving 19.2 s. The add helper cuts off whatever runs
  // past this, so the loop length stays exact.
  size_t total = static_cast<size_t>(bars * 4 * beat * kRate);
  Samples out(total);
  auto add = [&](const Samples& s, double at, float gain) {
    size_t start = static_cast<size_t>(at * kRate);
    for (size_t i = 0; i < s.size() && start + i < total; ++i) out[start + i] += s[i] * gain;
  };
  const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  for (int bar = 0; bar < bars; ++bar) {
    // The roots repeat when there are more bars than entries, so four roots play twice in 8 bars.
    // The list must not be empty.
    int root = roots[bar % roots.size()];
    double t0 = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) {
      add(Note(Midi(root - 12), beat * 0.9, Triangle, 3), t0 + b * beat, 0.35f);
      // Counting from 0, odd beats get a brighter, softer burst and even beats a duller, louder
      // one.
      add(NoiseBurst(0.05, 30, b % 2 ? 0.9 : 0.3), t0 + b * beat, b % 2 ? 0.12f : 0.2f);
    }
    // A major triad on the root, held for the whole bar.
    for (int c : {0, 4, 7}) add(Note(Midi(root + c), beat * 4, Sine, 1.2), t0, 0.08f);
    for (int e = 0; e < 8; ++e) {
      // About a third of the eighth notes become rests. A rest draws one random number and a
      // played note two.
      if (Noise() < -0.3) continue;
      // Noise() + 1 stays below 2, so the product stays below 7.98 and the index within 0..7, the
      // eight entries of scale.
      int degree = static_cast<int>((Noise() + 1) * 3.99);
      // Brightness changes only the melody's volume, not its tone.
      add(Note(Midi(root + 12 + scale[degree]), beat * 0.45, Square, 6), t0 + e * beat * 0.5,
          static_cast<float>(0.1 * brightness));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_audio OUTDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  struct Clip {
    const char* name;
    std::function<Samples()> make;
  };
  std::vector<Clip> clips = {
      {"launch",
       [] {
         return Tone(
             0.35, [](double t) { return 300 + 900 * t; }, Env(0.01, 5), Triangle);
       }},
      {"bounce",
       [] {
         return Tone(
             0.3, [](double t) { return 180 + 420 * std::sin(kPi * t); }, Env(0.005, 7), Sine);
       }},
      {"balloon",
       [] {
         return Tone(
             0.25, [](double t) { return 600 - 300 * t; }, Env(0.005, 9), Sine);
       }},
      {"glove",
       [] {
         return Mix({NoiseBurst(0.18, 18, 0.25), Note(90, 0.18, Sine, 12)});
       }},
      {"ring",
       [] {
         return Mix({Note(1320, 0.6, Sine, 5), Note(1980, 0.6, Sine, 7)}, 0.6f);
       }},
      {"ringless",
       [] {
         return Mix({NoiseBurst(0.35, 8, 0.6), Note(520, 0.35, Triangle, 9)}, 0.7f);
       }},
      {"saw",
       [] {
         // The sine takes radians: 60 over the clip is about 9.5 wobbles between 120 and 160 Hz.
         return Tone(
             0.5, [](double t) { return 140 + 20 * std::sin(60 * t); }, Env(0.01, 3), Square);
       }},
      {"wind", [] { return NoiseBurst(0.9, 2, 0.05); }},
      {"portal_in",
       [] {
         return Tone(
             0.45, [](double t) { return 900 - 700 * t; }, Env(0.02, 2), Sine);
       }},
      {"portal_out",
       [] {
         return Tone(
             0.45, [](double t) { return 200 + 700 * t; }, Env(0.02, 3), Sine);
       }},
      {"coin",
       [] {
         return Concat({Note(Midi(83), 0.07, Square, 12), Note(Midi(88), 0.3, Square, 7)});
       }},
      {"explosion",
       [] {
         return Mix({NoiseBurst(1.1, 4, 0.12), Tone(
                                                   0.6, [](double t) { return 70 - 40 * t; },
                                                   Env(0.005, 5), Sine)});
       }},
      {"popup",
       [] {
         return Concat({Note(660, 0.08, Sine, 8), Note(990, 0.16, Sine, 6)});
       }},
      {"hit_0",
       [] {
         return Mix({NoiseBurst(0.12, 25, 0.2), Note(110, 0.12, Sine, 15)});
       }},
      {"hit_1",
       [] {
         return Mix({NoiseBurst(0.14, 22, 0.15), Note(85, 0.14, Sine, 14)});
       }},
      {"hit_2",
       [] {
         return Mix({NoiseBurst(0.1, 30, 0.3), Note(140, 0.1, Sine, 16)});
       }},
      {"button", [] { return Note(880, 0.07, Square, 20); }},
      {"menu",
       [] {
         return Concat({Note(523, 0.07, Square, 14), Note(784, 0.12, Square, 10)});
       }},
      {"close",
       [] {
         return Concat({Note(784, 0.07, Square, 14), Note(523, 0.12, Square, 10)});
       }},
      {"buy",
       [] {
         return Concat(
             {Note(988, 0.06, Sine, 10), Note(1319, 0.06, Sine, 10), Note(1976, 0.2, Sine, 6)});
       }},
      {"flipper", [] { return Note(1500, 0.03, Square, 40); }},
      {"star_1",
       [] {
         return Mix({Note(Midi(76), 0.5, Sine, 5), Note(Midi(88), 0.5, Sine, 7)});
       }},
      {"star_2",
       [] {
         return Mix({Note(Midi(79), 0.5, Sine, 5), Note(Midi(91), 0.5, Sine, 7)});
       }},
      {"star_3",
       [] {
         return Mix({Note(Midi(84), 0.7, Sine, 4), Note(Midi(96), 0.7, Sine, 6)});
       }},
      {"score_1",
       [] {
         return Concat({Note(Midi(72), 0.12, Triangle, 6), Note(Midi(76), 0.3, Triangle, 5)});
       }},
      {"score_2",
       [] {
         return Concat({Note(Midi(72), 0.1, Triangle, 6), Note(Midi(76), 0.1, Triangle, 6),
                        Note(Midi(79), 0.35, Triangle, 5)});
       }},
      {"score_3",
       [] {
         return Concat({Note(Midi(72), 0.1, Triangle, 6), Note(Midi(76), 0.1, Triangle, 6),
                        Note(Midi(79), 0.1, Triangle, 6), Note(Midi(84), 0.45, Triangle, 4)});
       }},
      {"intro_bgm",
       [] {
         return Music(8, 100, {60, 57, 65, 67}, 7, 0.8);
       }},
      {"game_bgm",
       [] {
         return Music(8, 124, {62, 65, 60, 67}, 11, 1.0);
       }},
  };
  int failures = 0;
  for (const Clip& c : clips) {
    std::string path = dir + "/" + c.name + ".wav";
    // A failure does not stop the loop, so one run names every clip that could not be written. The
    // output folder must already exist, as nothing here creates it.
    if (!WriteWav(path, c.make())) {
      std::fprintf(stderr, "gen_audio: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
