// Makes every sound clip of the game at build time, so that no recorded audio lives in the
// repository. Each clip is a few lines of additive or FM synthesis with soft envelopes: the
// game is played for minutes at a time, so the effects stay short and mellow and the music loops
// are quiet pads under a plucked arpeggio.
//
// Usage: zt_soundsynth OUTPUT_DIR
// Writes OUTPUT_DIR/Effects/<name>.wav and OUTPUT_DIR/Music/<name>.wav (16-bit mono PCM).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// Deterministic noise: the same build always makes the same bytes.
class Noise {
public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

int samplesFor(float seconds) {
    return static_cast<int>(seconds * kRate);
}

float noteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Attack then exponential decay; the short attack keeps clicks out of every onset.
float pluck(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// A fade over the last few milliseconds, so a clip that is cut off ends at silence.
void fadeTail(Samples& s, float seconds = 0.01f) {
    const int n = std::min<int>(samplesFor(seconds), static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

// A one-pole low-pass; cutoff may change per sample for sweeps.
class LowPass {
public:
    float Step(float in, float cutoffHz) {
        const float a = 1.0f - std::exp(-kTau * cutoffHz / kRate);
        y_ += a * (in - y_);
        return y_;
    }

private:
    float y_ = 0.0f;
};

// A tone made of a few harmonics with their own decays: a soft mallet.
void addMallet(Samples& out, float start, float hz, float gain, float decay, bool wrap = false) {
    const int begin = samplesFor(start);
    const int length = samplesFor(decay * 6.0f);
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float v = std::sin(kTau * hz * t) * pluck(t, 0.004f, decay) +
                        0.35f * std::sin(kTau * hz * 2.0f * t) * pluck(t, 0.002f, decay * 0.5f) +
                        0.12f * std::sin(kTau * hz * 4.0f * t) * pluck(t, 0.001f, decay * 0.25f);
        std::size_t index = static_cast<std::size_t>(begin + i);
        if (wrap) {
            index %= out.size();
        } else if (index >= out.size()) {
            break;
        }
        out[index] += gain * v;
    }
}

// A two-operator FM bell: bright at the strike, pure as it fades.
void addBell(Samples& out, float start, float hz, float gain, float decay) {
    const int begin = samplesFor(start);
    const int length = samplesFor(decay * 5.0f);
    for (int i = 0; i < length && begin + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = pluck(t, 0.003f, decay);
        const float index = 2.5f * std::exp(-t / (decay * 0.4f));
        out[static_cast<std::size_t>(begin + i)] +=
            gain * env * std::sin(kTau * hz * t + index * std::sin(kTau * hz * 3.5f * t));
    }
}

// A slow, detuned pad over the whole loop; written with wrap-around so the loop is seamless.
void addPad(Samples& out, float start, float length, float hz, float gain) {
    const int begin = samplesFor(start);
    const int n = samplesFor(length);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::sin(std::numbers::pi_v<float> * t / length); // rises and falls
        const float v = std::sin(kTau * hz * t) + 0.6f * std::sin(kTau * hz * 1.003f * t) +
                        0.25f * std::sin(kTau * hz * 2.0f * t);
        out[static_cast<std::size_t>(begin + i) % out.size()] += gain * env * v;
    }
}

Samples silence(float seconds) {
    return Samples(static_cast<std::size_t>(samplesFor(seconds)));
}

// Scales the clip so its loudest sample sits at the given peak: every clip shares one loudness.
void normalise(Samples& s, float peak) {
    float most = 0.0f;
    for (float v : s) {
        most = std::max(most, std::abs(v));
    }
    if (most > 0.0f) {
        for (float& v : s) {
            v *= peak / most;
        }
    }
}

// ---- effects --------------------------------------------------------------------------------

Samples systemBlip() {
    Samples s = silence(0.12f);
    addMallet(s, 0.0f, noteHz(84), 1.0f, 0.025f);
    return s;
}

Samples popup() {
    Samples s = silence(0.16f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = 320.0f + 900.0f * std::min(1.0f, t / 0.07f);
        phase += kTau * hz / kRate;
        s[i] = std::sin(phase) * pluck(t, 0.003f, 0.035f);
    }
    return s;
}

Samples coin() {
    Samples s = silence(0.45f);
    addMallet(s, 0.0f, noteHz(83), 0.7f, 0.05f);
    addMallet(s, 0.07f, noteHz(88), 1.0f, 0.09f);
    return s;
}

Samples alarm() {
    Samples s = silence(0.6f);
    for (float start : {0.0f, 0.25f}) {
        const int begin = samplesFor(start);
        for (int i = 0; i < samplesFor(0.18f); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Odd harmonics with falling weights: a square wave with its edges sanded off.
            float v = 0.0f;
            for (int h = 1; h <= 7; h += 2) {
                v +=
                    std::sin(kTau * 880.0f * static_cast<float>(h) * t) / static_cast<float>(h * h);
            }
            const float env = std::min(1.0f, t / 0.01f) * std::min(1.0f, (0.18f - t) / 0.03f);
            s[static_cast<std::size_t>(begin + i)] += v * env;
        }
    }
    return s;
}

// Filtered noise with a falling cutoff, over a sine whose pitch drops: a soft thump.
Samples explosion(float seconds, float startHz, float endHz, float brightness, float sparkle) {
    Samples s = silence(seconds);
    Noise noise;
    LowPass filter;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = t / seconds;
        const float hz = startHz + (endHz - startHz) * std::sqrt(k);
        phase += kTau * hz / kRate;
        const float body = std::sin(phase) * pluck(t, 0.004f, seconds * 0.25f);
        const float rumble = filter.Step(noise.Next(), brightness * (1.0f - k) + 150.0f) *
                             pluck(t, 0.002f, seconds * 0.3f);
        s[i] = body + 1.6f * rumble;
    }
    if (sparkle > 0.0f) {
        addBell(s, 0.03f, noteHz(91), sparkle, seconds * 0.2f);
        addBell(s, 0.06f, noteHz(96), sparkle * 0.6f, seconds * 0.15f);
    }
    fadeTail(s);
    return s;
}

// Band-limited noise swept upwards, optionally with a gliding tone: something flying past.
Samples trailer(bool tonal) {
    Samples s = silence(0.45f);
    Noise noise;
    LowPass low;
    LowPass lower;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = t / 0.45f;
        const float cutoff = 300.0f + 1500.0f * k;
        const float n = noise.Next();
        const float band = low.Step(n, cutoff) - lower.Step(n, cutoff * 0.3f);
        const float env = std::sin(std::numbers::pi_v<float> * k);
        float v = 2.5f * band * env;
        if (tonal) {
            phase += kTau * (500.0f + 900.0f * k) / kRate;
            v += 0.35f * std::sin(phase) * env;
        }
        s[i] = v;
    }
    return s;
}

Samples traceCandy(bool combo) {
    Samples s = silence(combo ? 0.35f : 0.25f);
    addMallet(s, 0.0f, noteHz(79), 1.0f, 0.06f);
    if (combo) {
        addMallet(s, 0.06f, noteHz(84), 0.8f, 0.07f);
        addMallet(s, 0.12f, noteHz(88), 0.7f, 0.08f);
    }
    return s;
}

Samples traceSpace(bool combo) {
    Samples s = silence(combo ? 0.5f : 0.35f);
    addBell(s, 0.0f, noteHz(76), 1.0f, 0.08f);
    if (combo) {
        addBell(s, 0.05f, noteHz(83), 0.7f, 0.09f);
        addBell(s, 0.10f, noteHz(88), 0.6f, 0.1f);
    }
    return s;
}

// ---- music ----------------------------------------------------------------------------------

struct Song {
    float beat;                         // seconds per beat
    std::vector<std::vector<int>> bars; // one chord (MIDI notes) per bar, four beats each
    int arpeggioOctave;                 // added to the chord notes for the plucked line
    float padGain;
    float pluckGain;
    bool bells; // bells instead of mallets for the line
};

Samples music(const Song& song) {
    const float bar = 4.0f * song.beat;
    Samples s = silence(bar * static_cast<float>(song.bars.size()));
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const auto& chord = song.bars[b];
        const float start = bar * static_cast<float>(b);
        for (int note : chord) {
            // The pads overlap into the next bar; wrapping carries the last bar's tail into the
            // start of the loop so it repeats without a seam.
            addPad(s, start, bar * 1.5f, noteHz(note), song.padGain);
        }
        for (int step = 0; step < 8; ++step) {
            const int note = chord[static_cast<std::size_t>(step) % chord.size()] +
                             song.arpeggioOctave + (step >= 4 ? 12 : 0);
            const float when = start + song.beat * 0.5f * static_cast<float>(step);
            if (song.bells) {
                addBell(s, when, noteHz(note), song.pluckGain, 0.18f);
            } else {
                addMallet(s, when, noteHz(note), song.pluckGain, 0.16f, true);
            }
        }
    }
    return s;
}

Samples musicCandy() {
    return music(
        {0.4f, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 12, 0.12f, 0.35f, false});
}

Samples musicSpace() {
    return music(
        {0.55f, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, 12, 0.16f, 0.25f, true});
}

Samples musicBlack() {
    return music(
        {0.5f, {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}}, 12, 0.14f, 0.3f, false});
}

// ---- output ---------------------------------------------------------------------------------

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const char byte = static_cast<char>((v >> (8 * i)) & 0xFF);
        out.write(&byte, 1);
    }
}

bool writeWav(const std::filesystem::path& path, Samples samples, float peak) {
    normalise(samples, peak);
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "zt_soundsynth: cannot write %s\n", path.string().c_str());
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float v : samples) {
        const float clamped = std::clamp(v, -1.0f, 1.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped * 32767.0f)));
    }
    return static_cast<bool>(out);
}

struct Clip {
    const char* path; // below the output folder, without ".wav"
    std::function<Samples()> make;
    float peak;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zt_soundsynth OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Clip> clips = {
        {"Effects/system", systemBlip, 0.5f},
        {"Effects/popup_candy", popup, 0.55f},
        {"Effects/coin", coin, 0.5f},
        {"Effects/alarm", alarm, 0.3f},
        {"Effects/explosion_candy", [] { return explosion(0.35f, 320, 90, 1800, 0.25f); }, 0.6f},
        {"Effects/explosion_space", [] { return explosion(0.7f, 180, 45, 1200, 0.35f); }, 0.6f},
        {"Effects/explosion", [] { return explosion(0.5f, 220, 60, 2400, 0.0f); }, 0.6f},
        {"Effects/trailer_candy", [] { return trailer(true); }, 0.45f},
        {"Effects/trailer", [] { return trailer(false); }, 0.45f},
        {"Effects/traceline_candy", [] { return traceCandy(false); }, 0.5f},
        {"Effects/traceline_candy_combo", [] { return traceCandy(true); }, 0.5f},
        {"Effects/traceline_space", [] { return traceSpace(false); }, 0.5f},
        {"Effects/traceline_space_combo", [] { return traceSpace(true); }, 0.5f},
        {"Music/hoshinomatataki_edited", musicCandy, 0.4f},
        {"Music/moon", musicSpace, 0.4f},
        {"Music/bird_edited", musicBlack, 0.4f},
    };
    bool ok = true;
    for (const Clip& clip : clips) {
        const std::filesystem::path file = root / (std::string(clip.path) + ".wav");
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        Samples samples = clip.make();
        // An effect may be cut off by its own length: end it at silence so it does not click.
        // The music loops wrap around and must not be faded.
        if (std::string_view(clip.path).starts_with("Effects/")) {
            fadeTail(samples, 0.015f);
        }
        ok = writeWav(file, std::move(samples), clip.peak) && ok;
    }
    return ok ? 0 : 1;
}
