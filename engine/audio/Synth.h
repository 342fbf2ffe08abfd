#pragma once
// A small synthesiser for clips made by code: notes of the basic waveforms with an attack and a decay,
// glides, filtered noise, plucked strings and mixing, summed into one mono buffer and turned into a
// clip. Everything is deterministic: the same calls give the same samples on every machine.
//
// A looping buffer wraps what runs past its end back to its start, so a note held over the bar line
// of a looping track sounds on at the loop's start instead of being cut.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SynthNote {
    float start = 0;      // seconds into the buffer
    float length = 0.1f;  // seconds until the release begins
    float frequency = 440;
    float amplitude = 0.3f;
    Waveform waveform = Waveform::Sine;
    float attack = 0.005f;
    float release = 0.02f;
    // Seconds for the level to fall to about a third (an exponential decay); 0 holds it.
    float decay = 0;
    // Where the pitch glides to over the note's length; 0 keeps it.
    float frequencyEnd = 0;
    // Depth (in semitones) and rate of a vibrato; 0 for none.
    float vibratoDepth = 0;
    float vibratoRate = 5;
    // 0 leaves the sound as it is; towards 1 a one-pole low-pass darkens it.
    float darken = 0;
};

class SynthBuffer {
  public:
    SynthBuffer(float seconds, bool loop = false);

    void AddNote(const SynthNote& note);
    // White noise shaped by an envelope; darken in [0, 1) low-passes it (thuds, rumble), a negative
    // darken high-passes it (hiss, swish). sweepTo, when not 0, moves the darkening over the length.
    void AddNoise(float start, float length, float amplitude, uint32_t seed, float darken = 0,
                  float decay = 0, float attack = 0.002f, float sweepTo = 0);
    // A plucked string (Karplus-Strong): a lyre or a bow string.
    void AddPluck(float start, float frequency, float amplitude, float sustain, uint32_t seed);
    // Another buffer added at a time offset, scaled.
    void Mix(const SynthBuffer& other, float start, float gain = 1.0f);
    // Scales so that the loudest sample reaches the given peak (nothing for a silent buffer).
    void Normalize(float peak);
    // Fades the last seconds to silence: one-shots that must not click at their end.
    void FadeOut(float seconds);

    float seconds() const;
    const std::vector<float>& samples() const { return samples_; }
    // A mono clip (heard alike on both sides), named as given.
    std::shared_ptr<AudioClip> ToClip(std::string name) const;
    // The clip's samples, 16-bit: one a frame, or interleaved left/right, both alike.
    std::vector<int16_t> ToMono() const;
    std::vector<int16_t> ToStereo() const;

  private:
    void Add(int64_t index, float value);
    std::vector<float> samples_;
    bool loop_ = false;
};

// Equal temperament, A4 = 440 Hz: the frequency of a MIDI note number.
float MidiFrequency(float note);

}  // namespace engine
