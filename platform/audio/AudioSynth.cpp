// Additive synthesis of the game's sounds. Notes are sums of sine partials under an envelope
// (smooth attack, exponential decay, linear release to zero), written into a canvas that either
// stops at its end (effects) or wraps around (music, so the loop point has no seam).
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>
#include <span>
#include <string>
#include <utility>

#include "platform/os/ThreadSupport.h"

namespace vexlo::platform {

namespace {

// Renders sounds into a Canvas of float samples and turns each canvas into an AudioClip. Tonal
// sounds go through Canvas::AddNote, which shapes summed partials with EnvelopeAt, while Touch and
// Slide compute their own samples and pass them to Canvas::Add. Both routes end in Mix, which adds
// to what is already there, so overlapping notes sum and their levels matter only relative to each
// other. Finish then scales the loudest sample to the wanted peak and moves the samples out, so it
// has to be the last call on a canvas.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kRate = AudioClip::kDefaultSampleRate;

// Note 69 gives 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz.
double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Partial {
    double ratio;  // of the note's frequency
    double amp;
};

// tau 0 means no decay (a held pad). release is the fade to zero at the note's end.
struct Envelope {
    double attack;
    double tau;
    double release;
};

// Multiplies three independent factors, so in a short note the release may already fade it while
// the attack still rises. The decay counts from the end of the attack, which keeps the curve free
// of a jump there.
double EnvelopeAt(const Envelope& e, double t, double length) {
    double a = 1;
    if (t < e.attack) {
        // A squared sine leaves zero and reaches one with no slope: halfway through the attack s
        // is 0.707 and the gain 0.5.
        const double s = std::sin(0.5 * std::numbers::pi * t / e.attack);
        a = s * s;
    }
    const double d = (e.tau > 0 && t > e.attack) ? std::exp(-(t - e.attack) / e.tau) : 1.0;
    const double left = length - t;
    const double r = (e.release > 0 && left < e.release) ? std::max(0.0, left / e.release) : 1.0;
    return a * d * r;
}

struct Note {
    double start;      // seconds
    double length;     // seconds, release included
    double frequency;  // Hz
    float amp;
    float pan = 0;  // -1 left .. 1 right (stereo canvases only)
};

class Canvas {
  public:
    Canvas(double seconds, int channels, bool wrap)
        : frames_(static_cast<int>(std::lround(seconds * kRate))),
          channels_(channels),
          wrap_(wrap),
          data_(static_cast<std::size_t>(frames_) * channels, 0.0f) {}

    void AddNote(const Note& n, std::span<const Partial> partials, const Envelope& env) {
        const int first = static_cast<int>(std::lround(n.start * kRate));
        double length = n.length;
        // A note reaching past the end of a non-wrapping canvas is shortened rather than cut off.
        // EnvelopeAt gets the shortened length, so the release still comes down to zero at the
        // canvas end.
        if (!wrap_) length = std::min(length, double(frames_ - first) / kRate);
        const int count = static_cast<int>(length * kRate);
        // One rotating phasor per partial: much cheaper than sin() per sample.
        std::vector<std::pair<double, double>> phase(partials.size(), {1.0, 0.0});
        std::vector<std::pair<double, double>> step;
        for (const Partial& p : partials) {
            // The angle the partial turns per sample; its cosine and sine form the rotation
            // applied in the loop below.
            const double w = kTwoPi * n.frequency * p.ratio / kRate;
            step.emplace_back(std::cos(w), std::sin(w));
        }
        const auto [gl, gr] = PanGains(n.pan);
        for (int i = 0; i < count; ++i) {
            double v = 0;
            for (std::size_t k = 0; k < partials.size(); ++k) {
                // The sine is read before the phasor turns, so a note begins at exactly zero.
                v += partials[k].amp * phase[k].second;
                auto& [c, s] = phase[k];
                // Complex multiplication by the step. The new cosine waits in nc because the
                // sine's formula still needs the old one.
                const double nc = c * step[k].first - s * step[k].second;
                s = c * step[k].second + s * step[k].first;
                c = nc;
            }
            // Rounding slowly changes a phasor's length, and with it the loudness, so the length
            // is set back to 1 after each 1024 samples.
            if ((i & 1023) == 1023) Renormalise(phase);
            const double e = EnvelopeAt(env, double(i) / kRate, length);
            Mix(first + i, static_cast<float>(v * e * n.amp), gl, gr);
        }
    }

    // A sample written straight in (for noise and swept tones).
    void Add(int frame, float value) { Mix(frame, value, 1.0f, 1.0f); }
    int frames() const { return frames_; }

    AudioClip Finish(std::string name, float peak) && {
        float maxAbs = 0;
        for (float s : data_) maxAbs = std::max(maxAbs, std::abs(s));
        // A silent canvas is left alone, since dividing by a zero maximum would turn its samples
        // into NaN.
        if (maxAbs > 0) {
            const float gain = peak / maxAbs;
            for (float& s : data_) s *= gain;
        }
        AudioClip clip;
        clip.name = std::move(name);
        clip.sampleRate = kRate;
        clip.channels = channels_;
        clip.samples = std::move(data_);
        return clip;
    }

  private:
    // Equal-power panning scaled so that the centre has gain 1 on both sides: pan 0 gives an angle
    // of 45 degrees and 0.707 * 1.414 = 1. Pan -1 gives 1.414 left and 0 right.
    static std::pair<float, float> PanGains(float pan) {
        const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
        return {static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
                static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
    }
    static void Renormalise(std::vector<std::pair<double, double>>& phase) {
        for (auto& [c, s] : phase) {
            const double n = std::sqrt(c * c + s * s);
            c /= n;
            s /= n;
        }
    }
    void Mix(int frame, float v, float gl, float gr) {
        if (wrap_) {
            // Frames past the end land at the start again. The remainder of a negative frame stays
            // negative, so a wrapping canvas needs frames of 0 or more.
            frame %= frames_;
        } else if (frame < 0 || frame >= frames_) {
            return;
        }
        // Stereo samples are interleaved, left before right; a mono canvas ignores the pan gains.
        const std::size_t at = static_cast<std::size_t>(frame) * channels_;
        if (channels_ == 1) {
            data_[at] += v;
        } else {
            data_[at] += v * gl;
            data_[at + 1] += v * gr;
        }
    }

    int frames_;
    int channels_;
    bool wrap_;
    std::vector<float> data_;
};

// Small deterministic noise source (the sounds must be identical on every run).
class Noise {
  public:
    float Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, and
        // subtracting 1 moves that to -1 up to just under 1.
        return static_cast<float>((state_ >> 40) & 0xFFFFFF) / float(0x800000) - 1.0f;
    }

  private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

constexpr Partial kBell[] = {{1, 1.0}, {2, 0.3}, {3, 0.1}, {4.2, 0.04}};
constexpr Partial kPluck[] = {{1, 1.0}, {2, 0.25}, {3, 0.08}};
constexpr Partial kPad[] = {{1, 1.0}, {2, 0.12}};
constexpr Partial kBass[] = {{1, 1.0}, {2, 0.35}};

}  // namespace

AudioClip AudioSynth::Click() {
    Canvas c(kClickSeconds, 1, false);
    constexpr Partial partials[] = {{1, 1.0}, {2, 0.3}, {0.5, 0.25}};
    c.AddNote({0, kClickSeconds, 1900, 1.0f}, partials, {0.0008, 0.009, 0.015});
    return std::move(c).Finish("click", kEffectPeak);
}

AudioClip AudioSynth::Touch() {
    // A soft wooden "tock": a low tone whose pitch falls quickly.
    Canvas c(kTouchSeconds, 1, false);
    const Envelope env{0.002, 0.025, 0.03};
    double phase = 0;
    for (int i = 0; i < c.frames(); ++i) {
        const double t = double(i) / kRate;
        const double f = 400.0 + 160.0 * std::exp(-t / 0.02);
        // The phase is summed sample by sample because the pitch moves, from 560 Hz at the start
        // to about 459 Hz after 0.02 s. Computing sin(2 pi f t) from the current f would bend the
        // pitch wrongly.
        phase += kTwoPi * f / kRate;
        const double v = std::sin(phase) + 0.15 * std::sin(2 * phase);
        c.Add(i, static_cast<float>(v * EnvelopeAt(env, t, kTouchSeconds)));
    }
    return std::move(c).Finish("touch", kEffectPeak * 0.8f);
}

AudioClip AudioSynth::Slide() {
    // Noise through a band-pass filter whose centre sweeps up and back: a short whoosh.
    Canvas c(kSlideSeconds, 1, false);
    Noise noise;
    double low = 0;
    double band = 0;
    constexpr double kDamping = 0.9;
    for (int i = 0; i < c.frames(); ++i) {
        const double x = double(i) / c.frames();
        // The exponent moves the top of the sweep forward: the centre climbs from 500 Hz to 1800
        // Hz at about 37% of the sound, then returns to 500 Hz.
        const double centre = 500.0 + 1300.0 * std::sin(std::numbers::pi * std::pow(x, 0.7));
        const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
        // low and band carry the filter's state between samples. The order matters: high uses both
        // old values, then band is updated, and low takes the new band.
        const double high = noise.Next() - low - kDamping * band;
        band += f * high;
        low += f * band;
        const double shape = std::sin(std::numbers::pi * x);
        c.Add(i, static_cast<float>(band * shape * shape));
    }
    return std::move(c).Finish("slide", kEffectPeak * 0.7f);
}

AudioClip AudioSynth::Victory(int variant) {
    struct Jingle {
        int arpeggio[4];  // 0 = no note
        int chord[4];
    };
    static constexpr Jingle kJingles[kVictoryVariants] = {
        {{72, 76, 79, 84}, {72, 76, 79, 84}},  // C major, straight up
        {{67, 71, 74, 79}, {67, 71, 74, 83}},  // G major with a bright top
        {{77, 81, 84, 0}, {72, 76, 79, 84}},   // F rising, resolving on C
    };
    // The second modulo handles negative variants: -1 % 3 is -1, adding 3 gives 2, so -1 picks the
    // last jingle.
    const int index = ((variant % kVictoryVariants) + kVictoryVariants) % kVictoryVariants;
    const Jingle& j = kJingles[index];
    Canvas c(kVictorySeconds, 1, false);
    constexpr double kStep = 0.11;
    for (int i = 0; i < 4; ++i) {
        // A missing note still uses up its time step, so the chord starts at the same moment in
        // each jingle.
        if (j.arpeggio[i] == 0) continue;
        c.AddNote({i * kStep, 0.9, MidiHz(j.arpeggio[i]), 0.5f}, kBell, {0.004, 0.35, 0.2});
    }
    // Works out at 0.5 s, which leaves the chord 1.3 s to the end of the canvas. Earlier notes
    // last 0.9 s and ring on into it.
    const double chordAt = 4 * kStep + 0.06;
    for (int note : j.chord) {
        c.AddNote({chordAt, kVictorySeconds - chordAt, MidiHz(note), 0.3f}, kBell,
                  {0.006, 0.6, 0.35});
    }
    return std::move(c).Finish("victory" + std::to_string(index), kEffectPeak);
}

AudioClip AudioSynth::Music() {
    // 8 bars of 4 seconds: warm pads, a soft bass on beats 1 and 3, a plucked melody above.
    constexpr double kBar = 4.0;
    static constexpr int kChords[8][4] = {
        {60, 64, 67, 71},  // Cmaj7
        {57, 60, 64, 67},  // Am7
        {53, 57, 60, 64},  // Fmaj7
        {55, 59, 62, 64},  // G6
        {60, 64, 67, 71},  // Cmaj7
        {52, 55, 59, 62},  // Em7
        {53, 57, 60, 64},  // Fmaj7
        {55, 60, 62, 67},  // Gsus4
    };
    static constexpr int kRoots[8] = {48, 45, 41, 43, 48, 40, 41, 43};
    struct MelodyNote {
        int bar;
        double beat;
        int note;
        double beats;
    };
    static constexpr MelodyNote kMelody[] = {
        {0, 0, 76, 1.5}, {0, 1.5, 79, 0.5}, {0, 2, 81, 1},     {0, 3, 79, 1},   {1, 0, 76, 1},
        {1, 1, 72, 1},   {1, 2, 74, 0.5},   {1, 2.5, 76, 1.5}, {2, 0, 81, 1.5}, {2, 1.5, 79, 0.5},
        {2, 2, 77, 1},   {2, 3, 76, 1},     {3, 0, 74, 2},     {3, 2, 76, 0.5}, {3, 2.5, 79, 1.5},
        {4, 0, 79, 1},   {4, 1, 76, 1},     {4, 2, 84, 2},     {5, 0, 83, 1.5}, {5, 1.5, 79, 0.5},
        {5, 2, 76, 2},   {6, 0, 81, 1},     {6, 1, 84, 1},     {6, 2, 81, 1},   {6, 3, 79, 1},
        {7, 0, 79, 2},   {7, 2, 74, 1.5},
    };
    Canvas c(kMusicSeconds, 2, true);
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * kBar;
        for (int k = 0; k < 4; ++k) {
            const double f = MidiHz(kChords[bar][k]);
            // The pads outlast their bar by 1.6 s, fading out while the next chord fades in over
            // 1.2 s. The last bar's pads end at 33.6 s, so their final 1.6 s wrap to the start of
            // the track.
            const Envelope pad{1.2, 0, 1.6};
            // Two slightly detuned voices, one per side, for a gentle chorus.
            c.AddNote({at, kBar + 1.6, f * 1.0015, 0.06f, -0.6f}, kPad, pad);
            c.AddNote({at, kBar + 1.6, f * 0.9985, 0.06f, 0.6f}, kPad, pad);
        }
        for (int beat : {0, 2}) {
            // A beat lasts one second here, so the beat number is added to the bar's start
            // directly.
            c.AddNote({at + beat, 2.2, MidiHz(kRoots[bar]), 0.16f}, kBass, {0.03, 1.0, 0.4});
        }
    }
    for (const MelodyNote& m : kMelody) {
        // The extra 1.2 s lets a plucked note ring over the one after it.
        c.AddNote({m.bar * kBar + m.beat, m.beats + 1.2, MidiHz(m.note), 0.14f, 0.25f}, kPluck,
                  {0.005, 0.55, 0.4});
    }
    return std::move(c).Finish("music", kMusicPeak);
}

AudioSynth::SoundSet AudioSynth::MakeEffects() {
    SoundSet set;
    set.click = std::make_shared<const AudioClip>(Click());
    set.touch = std::make_shared<const AudioClip>(Touch());
    set.slide = std::make_shared<const AudioClip>(Slide());
    for (int v = 0; v < kVictoryVariants; ++v) {
        // Filled in variant order, so victory[v] holds the jingle of Victory(v).
        set.victory.push_back(std::make_shared<const AudioClip>(Victory(v)));
    }
    return set;
}

std::shared_future<AudioClipPtr> AudioSynth::MakeMusicLater() {
    auto make = [] { return AudioClipPtr(std::make_shared<const AudioClip>(Music())); };
    // A future from std::async makes its last owner wait: dropping the last copy before the music
    // is rendered blocks until it is done.
    if (kHasThreads) return std::async(std::launch::async, make).share();
    // Without threads it is made now, ready at once.
    std::promise<AudioClipPtr> made;
    made.set_value(make());
    return made.get_future().share();
}

AudioSynth::SoundSet AudioSynth::MakeAll() {
    SoundSet set = MakeEffects();
    set.music = std::make_shared<const AudioClip>(Music());
    return set;
}

}  // namespace vexlo::platform
