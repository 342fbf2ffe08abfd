/*
 * Paints runs of pixels in one row, either in a single colour or from a texture. Each painter
 * handles blocks of four pixels with SSE2 where that is compiled in, and a scalar loop finishes
 * the remainder, or does the whole run without SSE2. Both paths must round alike, or a pixel's
 * colour would depend on where it falls in its block. BlendSpan hands opaque colours to FillSpan,
 * and SampleSpan hands its remainder to SampleSpanEach along with the stepped coordinates. Nothing
 * here clips against the frame, so the caller passes a run that lies wholly in its memory.
 */
#include "engine/app/RasterSpans.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::raster {

void FillSpan(uint32_t* p, size_t n, uint32_t colour) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    // Unaligned stores let a run start at any pixel. Writing the test as i + 4 <= n keeps the
    // unsigned count from wrapping when n is below 4.
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
    for (; i < n; ++i) p[i] = colour;
}

void BlendSpan(uint32_t* p, int n, uint32_t src) {
    uint32_t a = src >> 24;
    // The test for n comes before the cast to size_t below, where a negative count would turn into
    // a huge one.
    if (a == 0 || n <= 0) return;
    if (a == 255) {
        FillSpan(p, static_cast<size_t>(n), src);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i na = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The source times its alpha, plus the rounding term, in 16-bit lanes for two pixels.
    __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
    // Source and rounding term are the same for every pixel, so they are worked out once. The
    // largest sum a lane can reach, 255 · 255 + 128 = 65153, still fits its unsigned 16 bits.
    __m128i sp =
        _mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<short>(a))), _mm_set1_epi16(128));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // For example, source 200 at alpha 128 over 100 gives 200 · 128 + 100 · 127 + 128 = 38428;
        // adding 38428 >> 8 = 150 makes 38578, and >> 8 gives 150, as 38300 ÷ 255 rounds to.
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), na), sp);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), na), sp);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);  // ÷ 255, rounded
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        // The alpha lanes were blended along with the colours, so their result is overridden to
        // keep the frame opaque.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; i < n; ++i) p[i] = Over(p[i], src);
}

namespace {

// The cast truncates towards zero and the clamp then holds the row in the texture. The texture
// needs at least one row and one column, as clamp requires a low bound no greater than its high
// one.
inline int Row(const TexturedSpan& s) {
    return std::clamp(static_cast<int>(s.v), 0, s.h - 1);
}

inline int TexelIndex(const TexturedSpan& s) {
    return Row(s) * s.w + std::clamp(static_cast<int>(s.u), 0, s.w - 1);
}

// 256 is the neutral factor because Tint shifts by 8: 200 · 256 >> 8 is 200, while a factor of 255
// would give 199.
inline bool Untinted(const TexturedSpan& s) {
    return s.a >= 256 && s.r >= 256 && s.g >= 256 && s.b >= 256;
}

}  // namespace

void SampleSpanEach(uint32_t* p, int n, TexturedSpan s) {
    const bool white = Untinted(s);
    for (int i = 0; i < n; ++i) {
        uint32_t px = Texel(s.rgba, TexelIndex(s));
        // Tinting comes before the alpha test because it scales alpha too: an opaque texel with a
        // tint alpha of 128 becomes 255 · 128 >> 8 = 127 and has to be blended.
        if (!white) px = Tint(px, s.a, s.r, s.g, s.b);
        s.u += s.du;
        s.v += s.dv;
        // Opaque pixels are stored without reading what was there.
        const uint32_t alpha = px >> 24;
        if (alpha == 255)
            p[i] = px;
        else if (alpha)
            p[i] = Over(p[i], px);
    }
}

void SampleSpan(uint32_t* p, int n, TexturedSpan s) {
    int i = 0;
#if defined(__SSE2__)
    // The channel shuffling below relies on red being the lowest byte of a loaded texel, so other
    // byte orders take the scalar loop for the whole span.
    if constexpr (std::endian::native == std::endian::little) {
        const bool white = Untinted(s);
        const __m128i zero = _mm_setzero_si128();
        const __m128i lowByte = _mm_set1_epi32(0xFF);
        const __m128i alphaGreen = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m128i full = _mm_set1_epi32(255);
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i c255 = _mm_set1_epi16(255);
        const __m128i half = _mm_set1_epi16(128);
        // The tint in the order a pixel's bytes lie in memory: blue, green, red, alpha.
        const __m128i tint = _mm_setr_epi16(static_cast<short>(s.b), static_cast<short>(s.g),
                                            static_cast<short>(s.r), static_cast<short>(s.a),
                                            static_cast<short>(s.b), static_cast<short>(s.g),
                                            static_cast<short>(s.r), static_cast<short>(s.a));
        const __m128i lastColumn = _mm_set1_epi32(s.w - 1), lastRow = _mm_set1_epi32(s.h - 1);
        // Samples off the texture take its edge: each coordinate clamped to 0..last.
        const auto clamp = [zero](__m128i x, __m128i last) {
            // Negative lanes are masked to 0, then lanes beyond the last index are replaced by it;
            // SSE2 has no 32-bit integer minimum or maximum.
            x = _mm_andnot_si128(_mm_cmplt_epi32(x, zero), x);
            const __m128i past = _mm_cmpgt_epi32(x, last);
            return _mm_or_si128(_mm_andnot_si128(past, x), _mm_and_si128(past, last));
        };
        // A span along a row of the texture (a sprite upright) reads one row of it.
        const bool oneRow = s.dv == 0;
        const uint8_t* row = s.rgba + static_cast<size_t>(Row(s)) * s.w * 4;
        for (; i + 4 <= n; i += 4) {
            // The coordinates step one pixel at a time, as SampleSpanEach steps them: the same floats.
            const float u0 = s.u, u1 = u0 + s.du, u2 = u1 + s.du, u3 = u2 + s.du;
            // Left at the first pixel of the next block, so the next round or the scalar remainder
            // carries on without a jump.
            s.u = u3 + s.du;
            alignas(16) int tx[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(tx),
                            clamp(_mm_cvttps_epi32(_mm_setr_ps(u0, u1, u2, u3)), lastColumn));
            alignas(16) uint32_t raw[4];
            if (oneRow) {
                for (int k = 0; k < 4; ++k) std::memcpy(&raw[k], row + static_cast<size_t>(tx[k]) * 4, 4);
            } else {
                const float v0 = s.v, v1 = v0 + s.dv, v2 = v1 + s.dv, v3 = v2 + s.dv;
                s.v = v3 + s.dv;
                alignas(16) int ty[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(ty),
                                clamp(_mm_cvttps_epi32(_mm_setr_ps(v0, v1, v2, v3)), lastRow));
                // The four texels may lie on different rows, so each is fetched by itself.
                // Widening to size_t before multiplying keeps the offset from overflowing an int.
                for (int k = 0; k < 4; ++k)
                    std::memcpy(&raw[k], s.rgba + (static_cast<size_t>(ty[k]) * s.w + tx[k]) * 4, 4);
            }
            const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(raw));
            // RGBA bytes to 0xAARRGGBB: red and blue change places.
            __m128i px = _mm_or_si128(_mm_and_si128(t, alphaGreen),
                                      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(t, lowByte), 16),
                                                   _mm_and_si128(_mm_srli_epi32(t, 16), lowByte)));
            // The largest product, 255 · 256 = 65280, fits an unsigned 16-bit lane, so this
            // matches Tint exactly.
            if (!white)
                px = _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), tint), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), tint), 8));
            const __m128i alpha = _mm_srli_epi32(px, 24);
            // Four fully transparent texels leave the frame untouched. The coordinates have
            // already been stepped, so skipping the rest of the round is harmless.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), px);
                continue;
            }
            // Over, as in Over: an alpha of 255 gives the texel and 0 what was there, exactly.
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // Alpha is copied into both halves of its 32-bit lane, and the unpacking then doubles
            // that, giving all four channels of a pixel their own pixel's alpha.
            const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
            const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
            __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), aLo),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, aLo))),
                                       half);
            __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), aHi),
                                                     _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, aHi))),
                                       half);
            lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);  // ÷ 255, rounded
            hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        }
    }
#endif
    // At most three pixels remain after the SSE2 loop; a count of zero or less paints nothing in
    // either loop.
    SampleSpanEach(p + i, n - i, s);
}

}  // namespace engine::raster
