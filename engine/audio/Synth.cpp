/*
 * Builds sound from layers: notes, noise, plucks and other buffers are worked out sample by sample
 * and summed through Add into one float buffer. Add alone decides what happens to an index outside
 * the buffer. Sums are not limited while layers build up, so Normalize and FadeOut belong after
 * the last layer, and clipping happens only in ToMono, which the stereo and clip conversions go
 * through. Phase, filter and noise state are local to a call, so one layer never disturbs another.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;

// Expects a phase in [0, 1) and gives a level in [-1, 1]. The triangle starts at its peak: 1 at
// phase 0, -1 at 0.5.
float Wave(Waveform w, float phase) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return 4 * std::fabs(phase - 0.5f) - 1;
        case Waveform::Saw:
            return 2 * phase - 1;
    }
    return 0;
}

// xorshift32: the same noise on every machine, unlike the library's generators.
struct Noise32 {
    uint32_t x;
    // Shifts and xors can never leave a state of 0, so a zero seed is replaced; otherwise each
    // sample would be -1.
    explicit Noise32(uint32_t seed) : x(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The top 24 bits fit a float exactly, which keeps the result in [-1, 1).
        return static_cast<float>(x >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// The smoothing factor of a one-pole low-pass for a darkening amount in [0, 1).
float PoleFor(float darken) {
    // A factor of 1 passes the input unchanged; the floor keeps the filter moving even at full
    // darkening.
    return std::clamp(1.0f - darken, 0.005f, 1.0f);
}

}  // namespace

float MidiFrequency(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// At least one sample is kept, so the wrap in Add never divides by zero.
SynthBuffer::SynthBuffer(float seconds, bool loop)
    : samples_(static_cast<size_t>(std::max(1, static_cast<int>(seconds * kRate))), 0.0f), loop_(loop) {}

float SynthBuffer::seconds() const {
    return static_cast<float>(samples_.size()) / kRate;
}

void SynthBuffer::Add(int64_t index, float value) {
    auto n = static_cast<int64_t>(samples_.size());
    if (loop_) {
        // The remainder keeps the sign of the index: with 1000 samples, 1005 becomes 5, but -3
        // stays -3 and needs the length added to reach 997.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void SynthBuffer::AddNote(const SynthNote& note) {
    auto first = static_cast<int64_t>(std::lround(note.start * kRate));
    int total = static_cast<int>((note.length + note.release) * kRate);
    int held = static_cast<int>(note.length * kRate);
    int attack = std::max(1, static_cast<int>(note.attack * kRate));
    int release = std::max(1, static_cast<int>(note.release * kRate));
    float pole = PoleFor(note.darken);
    float phase = 0, filtered = 0;
    for (int i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / kRate;
        float along = note.length > 0 ? std::min(1.0f, t / note.length) : 1.0f;
        float f = note.frequency;
        // Glides by equal ratios, not equal steps: from 440 to 880 Hz the midpoint is about 622.
        // The release stays at the end pitch.
        if (note.frequencyEnd > 0) f = note.frequency * std::pow(note.frequencyEnd / note.frequency, along);
        if (note.vibratoDepth != 0)
            f *= std::pow(2.0f, note.vibratoDepth / 12.0f * std::sin(kTwoPi * note.vibratoRate * t));
        // Phase is accumulated from the current frequency, so glides and vibrato bend the wave
        // without a jump.
        phase += f / kRate;
        phase -= std::floor(phase);
        float env = std::min(1.0f, static_cast<float>(i) / attack);
        if (note.decay > 0) env *= std::exp(-t / note.decay);
        // The release scales whatever level attack and decay have reached, so a note shorter than
        // its attack still ends smoothly.
        if (i >= held) env *= std::max(0.0f, 1.0f - static_cast<float>(i - held) / release);
        filtered += pole * (Wave(note.waveform, phase) - filtered);
        Add(first + i, filtered * env * note.amplitude);
    }
}

void SynthBuffer::AddNoise(float start, float length, float amplitude, uint32_t seed, float darken,
                           float decay, float attack, float sweepTo) {
    auto first = static_cast<int64_t>(std::lround(start * kRate));
    int total = std::max(1, static_cast<int>(length * kRate));
    int rise = std::max(1, static_cast<int>(attack * kRate));
    // A fade of about 10 ms, or the whole length if shorter, brings the last sample to 0.
    int tail = std::min(total, static_cast<int>(0.01f * kRate) + 1);
    Noise32 noise(seed);
    float low = 0;
    for (int i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / kRate;
        float d = sweepTo != 0 ? darken + (sweepTo - darken) * static_cast<float>(i) / total : darken;
        float white = noise.Next();
        float v;
        if (d >= 0) {
            low += PoleFor(d) * (white - low);
            v = low;
        } else {
            // The high-pass is the noise minus its low-passed part. A darken of -0.3 gives a
            // factor of 0.3; at -1 the factor is 1 and nothing is left.
            low += PoleFor(1.0f + d) * (white - low);
            v = white - low;
        }
        float env = std::min(1.0f, static_cast<float>(i) / rise);
        if (decay > 0) env *= std::exp(-t / decay);
        env *= std::min(1.0f, static_cast<float>(total - 1 - i) / tail);
        Add(first + i, v * env * amplitude);
    }
}

void SynthBuffer::AddPluck(float start, float frequency, float amplitude, float sustain, uint32_t seed) {
    // The ring holds one period in whole samples, so the pitch is only as fine as that rounding.
    int period = std::max(2, static_cast<int>(kRate / std::max(20.0f, frequency)));
    std::vector<float> ring(static_cast<size_t>(period));
    Noise32 noise(seed);
    for (float& v : ring) v = noise.Next();
    auto first = static_cast<int64_t>(std::lround(start * kRate));
    int total = static_cast<int>(sustain * kRate);
    // The averaging loses a little each pass; the damping sets how long the string rings.
    float damping = std::clamp(1.0f - 1.0f / (sustain * frequency * 1.5f + 1.0f), 0.9f, 0.9999f);
    int tail = std::min(total, static_cast<int>(0.02f * kRate) + 1);
    for (int i = 0; i < total; ++i) {
        size_t a = static_cast<size_t>(i % period);
        size_t b = static_cast<size_t>((i + 1) % period);
        float out = ring[a];
        // Averaging neighbours on each pass wears away the high frequencies first, turning the
        // noise into a mellowing tone.
        ring[a] = damping * 0.5f * (ring[a] + ring[b]);
        float env = std::min(1.0f, static_cast<float>(total - 1 - i) / tail);
        Add(first + i, out * amplitude * env);
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float start, float gain) {
    auto first = static_cast<int64_t>(std::lround(start * kRate));
    for (size_t i = 0; i < other.samples_.size(); ++i)
        Add(first + static_cast<int64_t>(i), other.samples_[i] * gain);
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float v : samples_) loudest = std::max(loudest, std::fabs(v));
    if (loudest <= 1e-9f) return;
    float k = peak / loudest;
    for (float& v : samples_) v *= k;
}

void SynthBuffer::FadeOut(float seconds) {
    size_t n = std::min(samples_.size(), static_cast<size_t>(std::max(1.0f, seconds * kRate)));
    // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / n;
}

std::vector<int16_t> SynthBuffer::ToMono() const {
    std::vector<int16_t> mono(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i)
        mono[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
    return mono;
}

std::vector<int16_t> SynthBuffer::ToStereo() const {
    std::vector<int16_t> mono = ToMono();
    std::vector<int16_t> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) stereo[i * 2] = stereo[i * 2 + 1] = mono[i];
    return stereo;
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
    return AudioClip::FromMono(std::move(name), ToMono());
}

}  // namespace engine
