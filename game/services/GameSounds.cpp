/*
 * Builds the game's effects and music by synthesis, from recipes kept under the clips' names. A
 * request goes from Clip or MakeAhead to Find, which returns the clip already in Made or lets
 * Background hand the recipe to the sound maker. Pools groups clip names into variants, and
 * RegisterSoundPools offers those groups as assets that resolve their names through Clip. Made has
 * no lock, so calls that reach Find belong on one thread. The recipes may run on the sound maker's
 * thread, and they change nothing that is shared.
 */
#include "game/services/GameSounds.h"

#include <array>
#include <functional>
#include <map>
#include <utility>

#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"
#include "game/services/SoundPool.h"

namespace game {
namespace {

using engine::MidiFrequency;
using engine::SynthBuffer;
using engine::SynthNote;
using engine::Waveform;

// A struck metal edge: inharmonic partials that die fast, over the click of the blow.
SynthBuffer Clang(float pitch, uint32_t seed) {
    // The partials' ratios are not whole numbers, which is what makes the tone metallic rather
    // than sung. The decay shrinks with the ratio: 0.11 s for the lowest partial, about 0.03 s for
    // the one at 8.93, so the ring darkens as it dies.
    SynthBuffer b(0.35f);
    const std::array<std::pair<float, float>, 4> partials{
        {{1.0f, 0.30f}, {2.76f, 0.22f}, {5.40f, 0.14f}, {8.93f, 0.08f}}};
    for (auto [ratio, amp] : partials)
        b.AddNote({.start = 0,
                   .length = 0.3f,
                   .frequency = pitch * ratio,
                   .amplitude = amp,
                   .attack = 0.001f,
                   .release = 0.04f,
                   .decay = 0.09f / ratio + 0.02f});
    b.AddNoise(0, 0.04f, 0.5f, seed, -0.6f, 0.01f, 0.0005f);
    // A different seed from the click's, so that the two noises are not the same sequence laid
    // over itself.
    b.AddNoise(0, 0.1f, 0.25f, seed + 7, 0.8f, 0.03f);
    return b;
}

// A thrown javelin or a loosed arrow cutting the air.
SynthBuffer Whoosh(float length, uint32_t seed, float weight) {
    // The buffer is 0.05 s longer than the noise, which leaves a little silence at its end.
    SynthBuffer b(length + 0.05f);
    b.AddNoise(0, length, 0.6f, seed, 0.2f + weight, 0, length * 0.35f, 0.9f);
    return b;
}

// A man's last cry: a falling voice over the thud of the fall.
SynthBuffer Death(float pitch, uint32_t seed) {
    SynthBuffer b(0.75f);
    b.AddNote({.start = 0,
               .length = 0.45f,
               .frequency = pitch,
               .amplitude = 0.35f,
               .waveform = Waveform::Saw,
               .attack = 0.02f,
               .release = 0.15f,
               .decay = 0.35f,
               .frequencyEnd = pitch * 0.55f,
               .vibratoDepth = 0.4f,
               .vibratoRate = 7,
               .darken = 0.8f});
    // A ratio of 2.02 instead of 2 puts this voice just off the octave. At a pitch of 165 it
    // starts at 333.3 Hz against the first voice's 330 Hz overtone, and the small gap beats and
    // roughens the cry.
    b.AddNote({.start = 0,
               .length = 0.45f,
               .frequency = pitch * 2.02f,
               .amplitude = 0.12f,
               .waveform = Waveform::Saw,
               .attack = 0.02f,
               .release = 0.15f,
               .decay = 0.25f,
               .frequencyEnd = pitch * 1.1f,
               .darken = 0.85f});
    // The fall starts at 0.4 s, while the voice still has 0.05 s to go, and its noise ends at 0.7
    // s, inside the 0.75 s buffer.
    b.AddNoise(0.4f, 0.3f, 0.5f, seed, 0.93f, 0.08f);
    return b;
}

// A deep blow: a falling sine for the body and dark noise for the debris.
SynthBuffer Boom(float length, float pitch, float weight, uint32_t seed) {
    // Weight lengthens the decays, not the buffer. BOULDER_HIT_GROUND, with 0.9 s, pitch 70 and
    // weight 0.7, gets a sine of 0.54 s falling from 70 to 28 Hz with a decay of 0.225 s, and dark
    // noise over 0.81 s.
    SynthBuffer b(length);
    b.AddNote({.start = 0,
               .length = length * 0.6f,
               .frequency = pitch,
               .amplitude = 0.6f,
               .attack = 0.002f,
               .release = length * 0.35f,
               .decay = 0.12f + 0.15f * weight,
               .frequencyEnd = pitch * 0.4f});
    b.AddNoise(0, length * 0.9f, 0.6f, seed, 0.94f, 0.1f + 0.2f * weight);
    b.AddNoise(0.01f, length * 0.5f, 0.25f, seed + 3, 0.3f, 0.06f + 0.05f * weight);
    return b;
}

// A bow or a ballista: the string's twang and the shot leaving.
SynthBuffer Twang(float pitch, float weight, uint32_t seed) {
    // The recipes pass weight 0 for the bow and 1 for the ballista. Weight stretches buffer, pluck
    // and whoosh together: 0.5 s of buffer at 0, 0.8 s at 1.
    SynthBuffer b(0.5f + 0.3f * weight);
    b.AddPluck(0, pitch, 0.5f, 0.35f + 0.3f * weight, seed);
    // Skipped at weight 0, where the thump would have no amplitude: a bow has no heavy frame to
    // shake.
    if (weight > 0)
        b.AddNote({.start = 0,
                   .length = 0.12f,
                   .frequency = 170,
                   .amplitude = 0.5f * weight,
                   .attack = 0.001f,
                   .release = 0.08f,
                   .decay = 0.06f,
                   .frequencyEnd = 60});
    // The shot leaves 0.02 s after the string and at about a third of its own level, so the twang
    // stays in front.
    b.Mix(Whoosh(0.25f + 0.15f * weight, seed + 11, 0.3f * weight), 0.02f, 0.35f);
    return b;
}

// Old timber giving: a slow, rough, wavering tone.
void Creak(SynthBuffer& b, float start, float length, float from, float to, float amp) {
    // The fast, deep vibrato, at a rate of 23, is heard as roughness in the wood rather than as a
    // sung wobble.
    b.AddNote({.start = start,
               .length = length,
               .frequency = from,
               .amplitude = amp,
               .waveform = Waveform::Saw,
               .attack = 0.05f,
               .release = 0.1f,
               .frequencyEnd = to,
               .vibratoDepth = 1.5f,
               .vibratoRate = 23,
               .darken = 0.7f});
}

// A horn call: several detuned brass voices on each note.
void Horn(SynthBuffer& b, float start, float length, float midi, float amp) {
    // The detuning is in fractions of a semitone: around middle C, 261.6 Hz, the voices lie near
    // 260.4, 261.6 and 262.7 Hz and beat slowly against each other. amp counts for each of the
    // three voices, so a note can peak near three times amp.
    for (float detune : {-0.08f, 0.0f, 0.07f})
        b.AddNote({.start = start,
                   .length = length,
                   .frequency = MidiFrequency(midi + detune),
                   .amplitude = amp,
                   .waveform = Waveform::Saw,
                   .attack = 0.04f,
                   .release = 0.12f,
                   .vibratoDepth = 0.08f,
                   .vibratoRate = 5.5f,
                   .darken = 0.82f});
}

// The pitch sags by one semitone as the skin relaxes, and a short noise of 0.6 times the amplitude
// gives the mallet's stroke. It adds to the caller's buffer, so several strokes can share one
// sound.
void Timpani(SynthBuffer& b, float start, float midi, float amp, uint32_t seed) {
    b.AddNote({.start = start,
               .length = 0.5f,
               .frequency = MidiFrequency(midi),
               .amplitude = amp,
               .attack = 0.002f,
               .release = 0.2f,
               .decay = 0.25f,
               .frequencyEnd = MidiFrequency(midi - 1)});
    b.AddNoise(start, 0.15f, amp * 0.6f, seed, 0.9f, 0.04f);
}

void Chime(SynthBuffer& b, float start, float midi, float amp, float ring = 0.25f) {
    b.AddNote({.start = start,
               .length = ring * 2,
               .frequency = MidiFrequency(midi),
               .amplitude = amp,
               .waveform = Waveform::Triangle,
               .attack = 0.002f,
               .release = 0.1f,
               .decay = ring});
    b.AddNote({.start = start,
               .length = ring * 2,
               .frequency = MidiFrequency(midi + 12),
               .amplitude = amp * 0.3f,
               .attack = 0.002f,
               .release = 0.1f,
               .decay = ring * 0.6f});
}

SynthBuffer Fanfare(bool second) {
    SynthBuffer b(2.4f);
    // Two variants for the win pool, both climbing a major chord. Three short notes 0.16 s apart
    // lead to the top one, held from 0.5 s for 1.3 s.
    const std::array<float, 4> up =
        second ? std::array<float, 4>{60, 64, 67, 72} : std::array<float, 4>{55, 60, 64, 67};
    for (int i = 0; i < 3; ++i) Horn(b, i * 0.16f, 0.12f, up[i], 0.09f);
    Horn(b, 0.5f, 1.3f, up[3], 0.1f);
    // The second voice lies below the held note: 59 under 67 in the first variant, 65 under 72 in
    // the second.
    Horn(b, 0.5f, 1.3f, up[3] - 8 + (second ? 1 : 0), 0.06f);
    Timpani(b, 0.5f, 43, 0.45f, 5);
    Timpani(b, 0.75f, 43, 0.3f, 6);
    for (int i = 0; i < 4; ++i) Chime(b, 0.55f + 0.09f * i, 84 + 2 * i, 0.08f);
    return b;
}

SynthBuffer Lament(bool second) {
    SynthBuffer b(2.6f);
    const std::array<float, 4> down =
        second ? std::array<float, 4>{62, 61, 58, 57} : std::array<float, 4>{60, 58, 56, 55};
    // Notes of 0.36 s every 0.42 s leave a short breath between them. The last starts at 1.26 s,
    // one more step on, and is held for 1.0 s with a voice nine semitones below and a drum stroke
    // under it.
    for (int i = 0; i < 3; ++i) Horn(b, i * 0.42f, 0.36f, down[i], 0.08f);
    Horn(b, 1.26f, 1.0f, down[3], 0.08f);
    Horn(b, 1.26f, 1.0f, down[3] - 9, 0.06f);
    Timpani(b, 1.26f, 38, 0.5f, 9);
    return b;
}

// --- Music: six short loops, each a chord per bar over a bass, a lyre or a pad, a melody drawn from
// the chords by a fixed seed, and drums. ---

struct TrackStyle {
    // Also the clip's name in Recipes. It must start with "Music/", since IsTrack goes by that
    // prefix, and must match the entry in Pools.
    const char* name;
    // Sets the length of the loop as well: eight bars of four beats are 32 beats, so 96 bpm gives
    // 20 s.
    float bpm;
    int root;                   // MIDI note of the key's tonic
    std::array<int, 7> scale;   // semitones of the mode's degrees
    // Counted from 0, the tonic. All six tracks open on 0, so the melody's close on the tonic at
    // the end of the loop leads back into the tonic chord.
    std::array<int, 8> chords;  // degree of each bar's chord
    Waveform lead;
    float leadDarken;
    bool lyre;  // plucked chords (calm); otherwise a held pad
    int drums;  // 0 none, 1 a frame drum, 2 war drums
    // Feeds the melody, the lyre's strings and the drums' noise; changing it gives the track
    // another tune.
    uint32_t seed;
    float melodyDensity;  // chance of two eighths instead of a quarter
};

// Seven entries, the first of them 0, is what Degree relies on. The second step tells the moods
// apart: in kPhrygian it lies one semitone above the tonic, in the other three two.
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};

// In track index order: camp, map, invasion, challenge, wave, pre-invasion.
const std::array<TrackStyle, 6> kTracks{{
    {"Music/Camp", 96, 62, kDorian, {0, 3, 6, 0, 2, 3, 4, 0}, Waveform::Triangle, 0.3f, true, 1, 11, 0.25f},
    {"Music/Map",
     108,
     60,
     kMixolydian,
     {0, 6, 3, 0, 4, 3, 6, 0},
     Waveform::Square,
     0.85f,
     true,
     1,
     23,
     0.35f},
    {"Music/Invasion", 138, 57, kMinor, {0, 5, 6, 0, 5, 3, 4, 0}, Waveform::Saw, 0.8f, false, 2, 37, 0.5f},
    {"Music/Challenge",
     124,
     65,
     kMixolydian,
     {0, 3, 4, 0, 5, 3, 6, 0},
     Waveform::Triangle,
     0.2f,
     true,
     1,
     41,
     0.45f},
    {"Music/Wave", 144, 52, kPhrygian, {0, 1, 0, 6, 0, 5, 1, 0}, Waveform::Saw, 0.75f, false, 2, 53, 0.55f},
    {"Music/PreInvasion", 80, 50, kMinor, {0, 0, 5, 5, 3, 3, 4, 4}, Waveform::Saw, 0.9f, false, 2, 67, 0.1f},
}};

// The MIDI note of a scale degree that may lie outside 0 to 6. Integer division in C++ cuts
// towards zero, so the negative branch rounds down by hand and d stays within 0 to 6. In the camp
// track, root 62 in kDorian, degree 9 is one octave and step 2, 62 + 12 + 3 = 77; degree -1 is
// octave -1 and step 6, 62 - 12 + 10 = 60.
int Degree(const TrackStyle& s, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - octave * 7;
    return s.root + 12 * octave + s.scale[static_cast<size_t>(d)];
}

// A small generator of its own, so that a tune depends on nothing but its seed and the order of
// the draws. Next gives 0 to n - 1; n must not be 0.
struct Lcg {
    uint32_t x;
    uint32_t Next(uint32_t n) {
        x = x * 1664525u + 1013904223u;
        // The upper 16 bits are used because the low bits of such a generator repeat after a few
        // steps. Unsigned overflow in the line above simply wraps and is part of the method.
        return (x >> 16) % n;
    }
};

SynthBuffer ComposeTrack(const TrackStyle& s) {
    const float beat = 60.0f / s.bpm;
    const float bar = 4 * beat;
    // At 96 bpm a beat is 0.625 s, a bar 2.5 s and the buffer 20 s. It is made as a loop, so that
    // the end can join the start.
    SynthBuffer b(bar * 8, true);
    // The draws below come from this one sequence. Adding, removing or reordering a draw changes
    // the notes that follow it, up to the end of the track.
    Lcg rng{s.seed};
    int melody = 7;  // degree of the melody's last note, an octave above the tonic
    for (int m = 0; m < 8; ++m) {
        const float t0 = m * bar;
        const int chord = s.chords[static_cast<size_t>(m)];
        // Every second step of the scale, so the mode decides between major and minor. Chord 6
        // gives 6, 8 and 10; Degree carries the last two into the next octave.
        const std::array<int, 3> tones{chord, chord + 2, chord + 4};
        // Bass on the first and third beats.
        for (int k : {0, 2})
            b.AddNote({.start = t0 + k * beat,
                       .length = beat * 1.6f,
                       .frequency = MidiFrequency(Degree(s, chord) - 24.0f),
                       .amplitude = 0.22f,
                       .waveform = Waveform::Triangle,
                       .attack = 0.01f,
                       .release = 0.1f,
                       .decay = beat * 1.5f});
        if (s.lyre) {
            for (int e = 0; e < 8; ++e) {
                // Over the eight eighths this picks tones 0, 2, 1, 0, 0, 2, 1, 0: the e / 4 term
                // shifts the second half, so that it starts on the root again.
                int tone = tones[static_cast<size_t>((e * 2 + e / 4) % 3)];
                // m * 8 + e runs from 0 to 63 over the track, so no two plucks of it share a seed.
                b.AddPluck(t0 + e * beat / 2, MidiFrequency(static_cast<float>(Degree(s, tone))), 0.12f,
                           beat * 1.2f, s.seed + static_cast<uint32_t>(m * 8 + e));
            }
        } else {
            // The pad sits an octave below the written chord and swells over a quarter of the bar.
            // It stops 0.05 s before the bar line, which keeps two chords from smearing together.
            for (int tone : tones)
                b.AddNote({.start = t0,
                           .length = bar - 0.05f,
                           .frequency = MidiFrequency(static_cast<float>(Degree(s, tone) - 12)),
                           .amplitude = 0.05f,
                           .waveform = Waveform::Saw,
                           .attack = bar * 0.25f,
                           .release = 0.2f,
                           .vibratoDepth = 0.05f,
                           .vibratoRate = 4,
                           .darken = 0.93f});
        }
        // The melody: chord tones on the beats, steps between them; the last bar comes home.
        for (int k = 0; k < 4; ++k) {
            // The last two beats of the last bar ignore the draws and play degree 7, the tonic an
            // octave up, as two plain quarters.
            const bool last = m == 7 && k >= 2;
            // The + 7 lifts the chord tone by an octave, clear of the accompaniment.
            int target = last ? 7 : tones[rng.Next(3)] + 7;
            // One time in three the melody moves a single step from the note before it instead of
            // jumping to a chord tone.
            if (!last && rng.Next(3) == 0) target = melody + (rng.Next(2) ? 1 : -1);
            // A density of 0.25 becomes 25, and draws of 0 to 24 out of 100 split the beat into
            // two eighths.
            int halves = !last && rng.Next(100) < static_cast<uint32_t>(s.melodyDensity * 100) ? 2 : 1;
            for (int h = 0; h < halves; ++h) {
                // The second eighth is a step above or below the first, so it passes between chord
                // tones.
                int degree = h == 0 ? target : target + (rng.Next(2) ? 1 : -1);
                float len = beat / halves;
                b.AddNote({.start = t0 + k * beat + h * len,
                           .length = len * 0.85f,
                           .frequency = MidiFrequency(static_cast<float>(Degree(s, degree))),
                           .amplitude = 0.11f,
                           .waveform = s.lead,
                           .attack = 0.015f,
                           .release = 0.06f,
                           .vibratoDepth = 0.1f,
                           .vibratoRate = 5,
                           .darken = s.leadDarken});
                // Kept after each eighth, not just each beat, so that a later step starts from the
                // note really heard last.
                melody = degree;
            }
        }
        // Drums.
        for (int k = 0; k < 4 && s.drums > 0; ++k) {
            const float t = t0 + k * beat;
            // m * 4 + k numbers the beats from 0 to 31, which gives each stroke its own noise.
            const auto seed = s.seed * 31u + static_cast<uint32_t>(m * 4 + k);
            if (s.drums == 1) {
                // The frame drum goes low, high, low, high: 110 Hz on beats one and three, 160 Hz
                // with a light rattle on two and four.
                b.AddNote({.start = t,
                           .length = 0.1f,
                           .frequency = k % 2 ? 160.0f : 110.0f,
                           .amplitude = 0.22f,
                           .attack = 0.001f,
                           .release = 0.08f,
                           .decay = 0.08f,
                           .frequencyEnd = 70});
                if (k % 2) b.AddNoise(t, 0.06f, 0.08f, seed, -0.5f, 0.02f);
            } else {
                b.AddNote({.start = t,
                           .length = 0.18f,
                           .frequency = 90,
                           .amplitude = 0.35f,
                           .attack = 0.001f,
                           .release = 0.1f,
                           .decay = 0.12f,
                           .frequencyEnd = 45});
                b.AddNoise(t, 0.12f, 0.12f, seed, 0.85f, 0.05f);
                // On the bar's last beat three lighter strokes follow, a quarter of a beat apart,
                // and roll into the next bar. At 144 bpm they come about 0.104 s apart.
                if (k == 3)
                    for (int r = 1; r < 4; ++r)
                        b.AddNote({.start = t + r * beat / 4,
                                   .length = 0.1f,
                                   .frequency = 140,
                                   .amplitude = 0.18f,
                                   .attack = 0.001f,
                                   .release = 0.06f,
                                   .decay = 0.06f,
                                   .frequencyEnd = 80});
            }
        }
    }
    // The amplitudes above only set the balance between the voices; the final level is fixed here.
    // It is a little below the 0.8 that Background gives the effects.
    b.Normalize(0.7f);
    return b;
}

// --- Effects ---

using Recipe = std::function<SynthBuffer()>;

// The recipes by clip name, in the order in which Names lists them and MakeAhead works through
// them. Names must be unique: Find stops at the first match, so a second entry under the same name
// would not be heard.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
    // Never destroyed: the sound maker's thread may still be making a clip by its recipe while the
    // process exits.
    static const auto& recipes = *new const std::vector<std::pair<std::string, Recipe>>([] {
        std::vector<std::pair<std::string, Recipe>> r;
        r.emplace_back(GameSounds::CLICK_DEFAULT, [] {
            SynthBuffer b(0.09f);
            b.AddNote({.length = 0.05f,
                       .frequency = 1400,
                       .amplitude = 0.5f,
                       .attack = 0.001f,
                       .release = 0.03f,
                       .decay = 0.02f,
                       .frequencyEnd = 900});
            b.AddNoise(0, 0.008f, 0.3f, 1, -0.5f);
            return b;
        });
        // Two chimes five semitones apart, the higher one 0.07 s later; the rise tells a purchase
        // from the plain click.
        r.emplace_back(GameSounds::CLICK_BUY, [] {
            SynthBuffer b(0.45f);
            Chime(b, 0, 91, 0.35f, 0.09f);
            Chime(b, 0.07f, 96, 0.35f, 0.12f);
            b.AddNoise(0, 0.01f, 0.2f, 2, -0.6f);
            return b;
        });
        r.emplace_back(GameSounds::CLICK_CLOSE, [] {
            SynthBuffer b(0.12f);
            b.AddNote({.length = 0.08f,
                       .frequency = 900,
                       .amplitude = 0.45f,
                       .attack = 0.001f,
                       .release = 0.03f,
                       .decay = 0.04f,
                       .frequencyEnd = 480});
            return b;
        });
        // Three short calls 0.2 s apart, then the top note from 0.6 to 1.5 s with a drum stroke
        // under its start.
        r.emplace_back(GameSounds::START_INVASION, [] {
            SynthBuffer b(1.8f);
            const std::array<float, 4> call{55, 60, 64, 67};
            for (int i = 0; i < 3; ++i) Horn(b, i * 0.2f, 0.16f, call[static_cast<size_t>(i)], 0.1f);
            Horn(b, 0.6f, 0.9f, call[3], 0.12f);
            Timpani(b, 0.6f, 43, 0.5f, 3);
            return b;
        });
        // A rising C major chord, a chime every 0.1 s. The last one rings longer: it starts at 0.3
        // s and lasts twice 0.4 s, ending at 1.1 s, exactly the buffer's length.
        r.emplace_back(GameSounds::LEVEL_UP, [] {
            SynthBuffer b(1.1f);
            const std::array<float, 4> arp{72, 76, 79, 84};
            for (int i = 0; i < 4; ++i)
                Chime(b, i * 0.1f, arp[static_cast<size_t>(i)], 0.22f, i == 3 ? 0.4f : 0.12f);
            b.AddNote({.start = 0.3f,
                       .length = 0.5f,
                       .frequency = MidiFrequency(60),
                       .amplitude = 0.15f,
                       .waveform = Waveform::Square,
                       .attack = 0.02f,
                       .release = 0.2f,
                       .darken = 0.9f});
            return b;
        });
        // Six chimes fall by three semitones from 96 to 81, and at 0.4 s, just after the last has
        // started, the horns answer with a held major chord.
        r.emplace_back(GameSounds::CHARACTER_UNLOCK, [] {
            SynthBuffer b(1.4f);
            for (int i = 0; i < 6; ++i) Chime(b, i * 0.07f, 96.0f - 3 * i, 0.14f, 0.2f);
            Horn(b, 0.4f, 0.7f, 60, 0.07f);
            Horn(b, 0.4f, 0.7f, 64, 0.06f);
            Horn(b, 0.4f, 0.7f, 67, 0.06f);
            return b;
        });
        r.emplace_back(GameSounds::WINDOW_OPEN, [] {
            SynthBuffer b(0.3f);
            b.AddNoise(0, 0.25f, 0.4f, 4, -0.2f, 0, 0.1f, -0.9f);
            b.AddNote({.length = 0.18f,
                       .frequency = 420,
                       .amplitude = 0.2f,
                       .attack = 0.03f,
                       .release = 0.06f,
                       .frequencyEnd = 820});
            return b;
        });
        r.emplace_back(GameSounds::CRYSTALS_WON, [] {
            SynthBuffer b(0.9f);
            const std::array<float, 5> sparkle{88, 91, 93, 96, 100};
            for (int i = 0; i < 5; ++i) Chime(b, i * 0.06f, sparkle[static_cast<size_t>(i)], 0.18f, 0.18f);
            return b;
        });
        r.emplace_back(GameSounds::LOGO, [] {
            SynthBuffer b(2.0f);
            for (float n : {60.0f, 67.0f, 72.0f, 76.0f, 79.0f})
                b.AddNote({.length = 1.2f,
                           .frequency = MidiFrequency(n),
                           .amplitude = 0.12f,
                           .attack = 0.01f,
                           .release = 0.6f,
                           .decay = 0.8f});
            for (int i = 0; i < 4; ++i) Chime(b, 0.15f + 0.08f * i, 84.0f + 3 * i, 0.06f, 0.3f);
            Timpani(b, 0, 36, 0.4f, 8);
            return b;
        });
        // The names are put together here and written out in full in Pools, so a change in number
        // or spelling must be made in both. The variants differ in pitch, 620, 705 and 790, and in
        // seed. i is captured by value, because the recipe runs after the loop has ended.
        for (int i = 0; i < 3; ++i)
            r.emplace_back("Battle/SwordHit" + std::to_string(i + 1),
                           [i] { return Clang(620.0f + 85.0f * i, 100u + static_cast<uint32_t>(i)); });
        for (int i = 0; i < 2; ++i)
            r.emplace_back("Battle/JavelinThrow" + std::to_string(i + 1),
                           [i] { return Whoosh(0.28f + 0.06f * i, 110u + static_cast<uint32_t>(i), 0.1f); });
        for (int i = 0; i < 3; ++i)
            r.emplace_back("Battle/Death" + std::to_string(i + 1),
                           [i] { return Death(165.0f + 25.0f * i, 120u + static_cast<uint32_t>(i)); });
        for (int i = 0; i < 2; ++i)
            r.emplace_back("Battle/BowShot" + std::to_string(i + 1),
                           [i] { return Twang(196.0f + 30.0f * i, 0, 130u + static_cast<uint32_t>(i)); });
        // Lower strings than the bows' and weight 1, which adds the thump that Twang leaves out at
        // 0.
        for (int i = 0; i < 2; ++i)
            r.emplace_back("Battle/BallistaShot" + std::to_string(i + 1),
                           [i] { return Twang(98.0f + 12.0f * i, 1, 140u + static_cast<uint32_t>(i)); });
        for (int i = 0; i < 2; ++i)
            r.emplace_back("Battle/ArrowHit" + std::to_string(i + 1), [i] {
                SynthBuffer b(0.18f);
                b.AddNote({.length = 0.05f,
                           .frequency = 320.0f + 40 * i,
                           .amplitude = 0.45f,
                           .attack = 0.001f,
                           .release = 0.05f,
                           .decay = 0.03f,
                           .frequencyEnd = 120});
                b.AddNoise(0, 0.06f, 0.3f, 150u + static_cast<uint32_t>(i), 0.5f, 0.02f);
                return b;
            });
        r.emplace_back(GameSounds::SIEGE_ATTACK, [] {
            SynthBuffer b = Boom(0.6f, 95, 0.4f, 160);
            b.AddNoise(0, 0.05f, 0.35f, 161, 0.2f, 0.015f);  // the wood of the ram cracking
            return b;
        });
        // The arm creaks first, the whoosh starts at 0.1 s and the thud of the arm against its
        // stop comes at 0.12 s, so the three read as one movement.
        r.emplace_back(GameSounds::CATAPULT_SHOOT, [] {
            SynthBuffer b(1.0f);
            Creak(b, 0, 0.15f, 60, 48, 0.2f);
            b.Mix(Whoosh(0.5f, 170, 0.5f), 0.1f, 0.8f);
            b.AddNote({.start = 0.12f,
                       .length = 0.1f,
                       .frequency = 130,
                       .amplitude = 0.5f,
                       .attack = 0.001f,
                       .release = 0.1f,
                       .decay = 0.08f,
                       .frequencyEnd = 55});
            return b;
        });
        // Eight clicks of a ratchet, 0.12 s apart from 0.1 to 0.94 s, over a creak that rises from
        // 55 to 70 Hz as the rope tightens.
        r.emplace_back(GameSounds::CATAPULT_RELOAD, [] {
            SynthBuffer b(1.3f);
            for (int i = 0; i < 8; ++i)
                b.AddNoise(0.1f + i * 0.12f, 0.025f, 0.45f, 180u + static_cast<uint32_t>(i), 0.3f, 0.008f);
            Creak(b, 0.05f, 1.0f, 55, 70, 0.12f);
            return b;
        });
        r.emplace_back(GameSounds::BOULDER_HIT_GROUND, [] { return Boom(0.9f, 70, 0.7f, 190); });
        // A whistle falling from 1250 to 380 Hz over 1.3 s, the sound of something coming down
        // from high up; the hit is a clip of its own.
        r.emplace_back(GameSounds::POWER_BOULDER_START, [] {
            SynthBuffer b(1.5f);
            b.AddNote({.length = 1.3f,
                       .frequency = 1250,
                       .amplitude = 0.18f,
                       .attack = 0.2f,
                       .release = 0.15f,
                       .frequencyEnd = 380});
            b.AddNoise(0, 1.4f, 0.3f, 200, 0.6f, 0, 0.6f);
            return b;
        });
        r.emplace_back(GameSounds::POWER_BOULDER_HIT, [] {
            SynthBuffer b = Boom(1.3f, 60, 1.0f, 210);
            // A second, smaller blow 0.12 s after the first, at 0.6 of its level; it ends at 1.02
            // s, within the 1.3 s of the first.
            b.Mix(Boom(0.9f, 75, 0.6f, 211), 0.12f, 0.6f);
            return b;
        });
        r.emplace_back(GameSounds::GATE_OPEN, [] {
            SynthBuffer b(1.5f);
            Creak(b, 0, 1.2f, 70, 115, 0.22f);
            Creak(b, 0.3f, 0.8f, 140, 180, 0.08f);
            // The thud comes at 1.25 s, just after the long creak has ended at 1.2 s: the gate
            // reaching its stop.
            b.AddNote({.start = 1.25f,
                       .length = 0.1f,
                       .frequency = 110,
                       .amplitude = 0.4f,
                       .attack = 0.001f,
                       .release = 0.1f,
                       .decay = 0.07f,
                       .frequencyEnd = 50});
            return b;
        });
        r.emplace_back(GameSounds::GATE_DESTROY, [] {
            SynthBuffer b = Boom(1.8f, 55, 1.0f, 220);
            // Six cracks 0.13 s apart, falling in amplitude from 0.35 to 0.15, as the pieces come
            // down after the blow.
            for (int i = 0; i < 6; ++i)
                b.AddNoise(0.05f + i * 0.13f, 0.08f, 0.35f - 0.04f * i, 221u + static_cast<uint32_t>(i), 0.2f,
                           0.03f);
            Creak(b, 0, 0.5f, 90, 40, 0.2f);
            return b;
        });
        r.emplace_back(GameSounds::WAR_CRY, [] {
            SynthBuffer b(1.8f);
            // Seven voices at unrelated pitches make a crowd. Starts staggered by up to 0.04 s and
            // vibrato rates from 5.0 to 7.4 keep them from blending into one chord, and all of
            // them slide up by 12 percent.
            const std::array<float, 7> voices{138, 151, 165, 174, 196, 220, 247};
            for (size_t i = 0; i < voices.size(); ++i)
                b.AddNote({.start = 0.02f * static_cast<float>(i % 3),
                           .length = 1.1f,
                           .frequency = voices[i],
                           .amplitude = 0.1f,
                           .waveform = Waveform::Saw,
                           .attack = 0.12f,
                           .release = 0.4f,
                           .frequencyEnd = voices[i] * 1.12f,
                           .vibratoDepth = 0.3f,
                           .vibratoRate = 5.0f + static_cast<float>(i) * 0.4f,
                           .darken = 0.75f});
            b.AddNoise(0, 1.4f, 0.25f, 230, 0.5f, 0, 0.15f);
            Timpani(b, 0, 40, 0.4f, 231);
            return b;
        });
        // Four layers of 4 s start 2 s apart in an 8 s loop. The last runs from 6 to 10 s, so its
        // second half has to carry over the seam and lie under the first layer's rise; shorter
        // layers would leave a gap there.
        r.emplace_back(GameSounds::AMBIENT_WIND, [] {
            SynthBuffer b(8.0f, true);
            for (int i = 0; i < 4; ++i)
                b.AddNoise(i * 2.0f, 4.0f, 0.35f, 240u + static_cast<uint32_t>(i), 0.985f, 0, 2.0f, 0.97f);
            b.Normalize(0.35f);
            return b;
        });
        // Two 4 s layers of rumble, 2 s apart in a 4 s loop, overlap across the seam in the same
        // way. The 40 crackles fall at drawn times from 0 to 3.999 s, the same ones each time the
        // clip is made.
        r.emplace_back(GameSounds::AMBIENT_FIRE, [] {
            SynthBuffer b(4.0f, true);
            for (int i = 0; i < 2; ++i)
                b.AddNoise(i * 2.0f, 4.0f, 0.15f, 250u + static_cast<uint32_t>(i), 0.96f, 0, 1.5f);
            Lcg rng{251};
            for (int i = 0; i < 40; ++i)
                b.AddNoise(static_cast<float>(rng.Next(4000)) / 1000.0f, 0.01f, 0.3f,
                           260u + static_cast<uint32_t>(i), -0.3f, 0.004f);
            b.Normalize(0.3f);
            return b;
        });
        for (size_t i = 0; i < 2; ++i) {
            r.emplace_back("Sfx/Win" + std::to_string(i + 1), [i] { return Fanfare(i == 1); });
            r.emplace_back("Sfx/Lose" + std::to_string(i + 1), [i] { return Lament(i == 1); });
        }
        // Capturing the track by reference is sound here: kTracks has static storage and its
        // entries have nothing to destroy, so the reference outlives the sound maker's work.
        for (const TrackStyle& s : kTracks) r.emplace_back(s.name, [&s] { return ComposeTrack(s); });
        return r;
    }());
    return recipes;
}

// Pool path to the clips it chooses from. Each name must also be in Recipes, or the pool is built
// without it. The music pool keeps the order of kTracks, and its first entry is the clip MakeAhead
// starts with.
const std::map<std::string, std::vector<std::string>>& Pools() {
    static const std::map<std::string, std::vector<std::string>> pools{
        {GameSounds::POOL_MUSIC,
         {"Music/Camp", "Music/Map", "Music/Invasion", "Music/Challenge", "Music/Wave", "Music/PreInvasion"}},
        {GameSounds::POOL_WIN, {"Sfx/Win1", "Sfx/Win2"}},
        {GameSounds::POOL_LOSE, {"Sfx/Lose1", "Sfx/Lose2"}},
        {GameSounds::POOL_ATTACK_MELEE, {"Battle/SwordHit1", "Battle/SwordHit2", "Battle/SwordHit3"}},
        {GameSounds::POOL_ATTACK_RANGED, {"Battle/JavelinThrow1", "Battle/JavelinThrow2"}},
        {GameSounds::POOL_DIE, {"Battle/Death1", "Battle/Death2", "Battle/Death3"}},
        {GameSounds::POOL_TOWER_SHOOT, {"Battle/BallistaShot1", "Battle/BallistaShot2"}},
        {GameSounds::POOL_WALL_ARROW, {"Battle/BowShot1", "Battle/BowShot2"}},
        {GameSounds::POOL_ARROW_HIT, {"Battle/ArrowHit1", "Battle/ArrowHit2"}},
    };
    return pools;
}

}  // namespace

namespace {

// rfind with position 0 can match at the start alone, so this tests the prefix without searching
// the rest of the name.
bool IsTrack(const std::string& name) {
    return name.rfind("Music/", 0) == 0;
}

// The clips asked for or handed to the sound maker so far, for the whole process.
std::map<std::string, std::shared_ptr<engine::AudioClip>>& Made() {
    // Holding the clips here keeps them alive for the whole process, so that one name means one
    // clip, however many ask for it.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    return made;
}

// The clip of a recipe, made by the sound maker: a track as it is composed; an effect ending on
// silence (the ambient loops were written to join end to start).
std::shared_ptr<engine::AudioClip> Background(const std::string& name, const Recipe& recipe) {
    // The recipes are never destroyed.
    // Mono: every sound here is heard alike on both sides, and a track kept twice would only take
    // twice the memory.
    if (IsTrack(name)) {
        auto compose = [&recipe] { return recipe().ToMono(); };
        // The camp's and the map's tracks are made ahead: the screens between waves play them at
        // once. A battle's or a mini-game's is composed when it is first played (its voice waits the
        // moment that takes), and a session that never reaches it never holds it.
        if (name == "Music/Camp" || name == "Music/Map") return engine::AudioClip::Background(name, compose, 1);
        return engine::AudioClip::OnDemand(name, compose, 1);
    }
    // The ambient loops skip the fade, which would leave a dip at every repeat, and the 0.8 level,
    // which would undo the quieter 0.35 and 0.3 set in their recipes.
    const bool oneShot = name.rfind("Ambient/", 0) != 0;
    return engine::AudioClip::Background(name, [&recipe, oneShot] {
        SynthBuffer b = recipe();
        if (oneShot) {
            // The fade comes first, so that the level is measured on the samples that are kept; it
            // also takes the end down to silence and avoids a click.
            b.FadeOut(0.01f);
            b.Normalize(0.8f);
        }
        return b.ToMono();
    }, 1);
}

// Returns the clip without waiting for its samples. An unknown name gives null and leaves no entry
// in Made.
std::shared_ptr<engine::AudioClip> Find(const std::string& name) {
    auto& made = Made();
    if (auto it = made.find(name); it != made.end()) return it->second;
    // The recipe must be taken by reference: Background's lambdas hold on to it, and a copy made
    // here would be gone by the time the sound maker calls it.
    for (const auto& [recipeName, recipe] : Recipes()) {
        if (recipeName != name) continue;
        auto clip = Background(name, recipe);
        // Entered at once, while the clip may still be unmade, so that a second request joins the
        // same clip instead of starting the work again.
        made[name] = clip;
        return clip;
    }
    return nullptr;
}

}  // namespace

// The checked way to a clip, for callers that want to play it. An unknown name is logged and gives
// null, so callers have to test the result, as RegisterSoundPools does.
std::shared_ptr<engine::AudioClip> GameSounds::Clip(const std::string& name) {
    auto clip = Find(name);
    if (!clip) {
        engine::Log::Error("GameSounds: no sound is named '" + name + "'");
        return nullptr;
    }
    // An effect is handed out made, so that its length is known the moment it plays (made here if
    // the sound maker has not got to it yet); a track may still be being composed.
    if (!IsTrack(name)) (void)clip->samples();
    return clip;
}

// Queues the work and returns: it uses Find, not Clip, and so does not wait for an effect to be
// finished. Further calls do nothing.
void GameSounds::MakeAhead() {
    static bool handed = false;
    if (handed) return;
    handed = true;
    // The camp's track first, as the splash plays it at once; then the effects the camp needs when it
    // loads; then the other tracks.
    const std::vector<std::string>& names = Names();
    Find(Pools().at(POOL_MUSIC).front());
    for (const std::string& name : names)
        if (!IsTrack(name)) Find(name);
    // Runs over all names again, but those handed over above come straight back from Made, so just
    // the remaining tracks are new. Of these the map's is made ahead and the others wait until
    // they are played.
    for (const std::string& name : names) Find(name);
}

// Goes through Clip, which waits for the samples, so all effects are ready when this returns.
// Tracks are left out, as composing them would take far longer.
void GameSounds::MakeEffects() {
    for (const std::string& name : Names())
        if (!IsTrack(name)) Clip(name);
}

// Built once from Recipes, in the same order; the reference stays good for later calls.
const std::vector<std::string>& GameSounds::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, recipe] : Recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

// An unknown path gives an empty list, without a log line. The list is a copy, so a caller may
// change it freely.
std::vector<std::string> GameSounds::PoolClips(const std::string& poolPath) {
    auto it = Pools().find(poolPath);
    return it == Pools().end() ? std::vector<std::string>{} : it->second;
}

// In the alphabetical order of the map, not in the order written in Pools.
const std::vector<std::string>& GameSounds::PoolPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const auto& [path, clips] : Pools()) p.push_back(path);
        return p;
    }();
    return paths;
}

// Registers a builder for each path; the pool is put together when the builder runs. It carries
// its own copy of the names. Building a pool of effects goes through Clip and may therefore wait
// for them to be made, while the music pool receives its tracks unfinished.
void GameSounds::RegisterSoundPools() {
    for (const auto& [path, clips] : Pools()) {
        engine::Resources::RegisterAsset(path, [names = clips] {
            auto pool = std::make_shared<SoundPool>();
            // A name without a clip is left out, so a pool holds no null entries.
            for (const std::string& n : names)
                if (auto clip = Clip(n)) pool->audios.push_back(clip);
            return pool;
        });
    }
}

}  // namespace game
