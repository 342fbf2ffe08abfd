#include "engine/app/RasterGraphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "engine/app/RasterSpans.h"
#include "engine/text/Fonts.h"
#include "engine/text/KeptTextLayout.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

using raster::BlendSpan;
using raster::Over;
using raster::Pack;

inline int Byte(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void RasterGraphics::SetSize(int w, int h, uint32_t* pixels) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    const size_t n = static_cast<size_t>(w_) * h_;
    if (pixels && w_ == w && h_ == h) {
        std::vector<uint32_t>().swap(own_);
        frame_ = std::span<uint32_t>(pixels, n);
    } else {
        own_.resize(n);
        frame_ = std::span<uint32_t>(own_);
    }
    raster::FillSpan(frame_.data(), frame_.size(), 0xFF000000u);
    clearPending_ = false;
    clips_.clear();
    scissor_ = {0, 0, w_, h_};
}

void RasterGraphics::SetScissor(const Box& box) {
    Settle();
    scissor_ = {std::clamp(box.x0, 0, w_), std::clamp(box.y0, 0, h_), std::clamp(box.x1, 0, w_),
                std::clamp(box.y1, 0, h_)};
    scissor_.x1 = std::max(scissor_.x1, scissor_.x0);
    scissor_.y1 = std::max(scissor_.y1, scissor_.y0);
}

void RasterGraphics::Clear(Color c) {
    clips_.clear();
    clearColor_ = Pack(255, Byte(c.r), Byte(c.g), Byte(c.b));
    clearPending_ = true;
}

void RasterGraphics::Settle() const {
    if (!clearPending_) return;
    clearPending_ = false;
    if (scissor_.x0 == 0 && scissor_.x1 == w_) {
        raster::FillSpan(frame_.data() + static_cast<size_t>(scissor_.y0) * w_,
                         static_cast<size_t>(scissor_.y1 - scissor_.y0) * w_, clearColor_);
        return;
    }
    for (int y = scissor_.y0; y < scissor_.y1; ++y) {
        raster::FillSpan(frame_.data() + static_cast<size_t>(y) * w_ + scissor_.x0,
                         static_cast<size_t>(scissor_.x1 - scissor_.x0), clearColor_);
    }
}

RasterGraphics::Image RasterGraphics::TextureImage(const Texture& t) {
    Image img;
    img.w = t.width();
    img.h = t.height();
    img.opaque = t.opaque();
    // A texture shorter than its size says draws nothing rather than read past its pixels.
    const auto& p = t.pixels();
    if (p.size() / 4 < static_cast<size_t>(std::max(0, img.w)) * std::max(0, img.h)) img.w = img.h = 0;
    img.rgba = p.data();
    return img;
}

template <bool Textured, bool Varying>
void RasterGraphics::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc, const Image* tex) {
    // Rows from the top, as the frame is stored.
    const double x0 = va.position.x, y0 = h_ - va.position.y;
    const double x1 = vb.position.x, y1 = h_ - vb.position.y;
    const double x2 = vc.position.x, y2 = h_ - vc.position.y;
    // Edge functions, each zero on one side and positive inside: E0 on v1-v2, E1 on v2-v0, E2 on v0-v1.
    double A[3] = {-(y2 - y1), -(y0 - y2), -(y1 - y0)};
    double B[3] = {x2 - x1, x0 - x2, x1 - x0};
    double C[3] = {-(A[0] * x1 + B[0] * y1), -(A[1] * x2 + B[1] * y2), -(A[2] * x0 + B[2] * y0)};
    double area = A[0] * x0 + B[0] * y0 + C[0];
    if (std::fabs(area) < 1e-9) return;
    if (area < 0) {
        for (int i = 0; i < 3; ++i) A[i] = -A[i], B[i] = -B[i], C[i] = -C[i];
        area = -area;
    }
    // The top-left rule: pixels exactly on an edge belong to it only if it is a left or a top edge.
    bool inclusive[3];
    double invA[3];
    for (int i = 0; i < 3; ++i) {
        inclusive[i] = A[i] > 0 || (A[i] == 0 && B[i] > 0);
        invA[i] = A[i] != 0 ? -1.0 / A[i] : 0.0;
    }

    // The span of a row starts where the clips alone would start it, and the texture and colour steps
    // are taken from there: a row cut by the scissor keeps the values it has in a whole frame.
    const Box base = BaseClip();
    const Box clip = Clip();
    int ry0 = std::max(clip.y0, static_cast<int>(std::ceil(std::min({y0, y1, y2}) - 0.5)));
    int ry1 = std::min(clip.y1 - 1, static_cast<int>(std::floor(std::max({y0, y1, y2}) - 0.5)));
    if (ry0 > ry1) return;

    // Attribute planes: f(px, py) = f0·E0/area + f1·E1/area + f2·E2/area.
    const Vertex* v[3] = {&va, &vb, &vc};
    auto plane = [&](auto get, float& dx, float& dy, double& c0) {
        double fx = 0, fy = 0, fc = 0;
        for (int i = 0; i < 3; ++i) {
            double f = get(*v[i]);
            fx += f * A[i];
            fy += f * B[i];
            fc += f * C[i];
        }
        dx = static_cast<float>(fx / area);
        dy = static_cast<float>(fy / area);
        c0 = fc / area;
    };
    float udx = 0, udy = 0, vdx = 0, vdy = 0;
    double uc = 0, vc0 = 0;
    if constexpr (Textured) {
        plane([&](const Vertex& q) { return q.uv.x * tex->w; }, udx, udy, uc);
        plane([&](const Vertex& q) { return q.uv.y * tex->h; }, vdx, vdy, vc0);
    }
    float cdx[4] = {}, cdy[4] = {};
    double cc[4] = {};
    int ka = 0, kr = 0, kg = 0, kb = 0;  // a constant colour, 0..256
    if constexpr (Varying) {
        plane([&](const Vertex& q) { return q.color.a * 256.0; }, cdx[0], cdy[0], cc[0]);
        plane([&](const Vertex& q) { return q.color.r * 256.0; }, cdx[1], cdy[1], cc[1]);
        plane([&](const Vertex& q) { return q.color.g * 256.0; }, cdx[2], cdy[2], cc[2]);
        plane([&](const Vertex& q) { return q.color.b * 256.0; }, cdx[3], cdy[3], cc[3]);
    } else {
        const Color& k = va.color;
        ka = static_cast<int>(std::clamp(k.a, 0.0f, 1.0f) * 256.0f);
        kr = static_cast<int>(std::clamp(k.r, 0.0f, 1.0f) * 256.0f);
        kg = static_cast<int>(std::clamp(k.g, 0.0f, 1.0f) * 256.0f);
        kb = static_cast<int>(std::clamp(k.b, 0.0f, 1.0f) * 256.0f);
        if (ka == 0) return;
    }
    const uint32_t solid = Pack(std::min(255, ka), std::min(255, kr), std::min(255, kg), std::min(255, kb));
    const int tw = Textured ? tex->w : 1, th = Textured ? tex->h : 1;
    const uint8_t* texels = Textured ? tex->rgba : nullptr;

    for (int y = ry0; y <= ry1; ++y) {
        double py = y + 0.5;
        // The span of this row inside all three edges.
        double left = base.x0, right = base.x1 - 1;
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            double e = B[i] * py + C[i];
            if (A[i] > 0) {
                double t = e * invA[i] - 0.5;
                left = std::max(left, inclusive[i] ? std::ceil(t) : std::floor(t) + 1);
            } else if (A[i] < 0) {
                double t = e * invA[i] - 0.5;
                right = std::min(right, inclusive[i] ? std::floor(t) : std::ceil(t) - 1);
            } else if (e < 0 || (e == 0 && !inclusive[i])) {
                empty = true;
            }
        }
        if (empty || left > right) continue;
        int xs = static_cast<int>(left), xe = std::min(static_cast<int>(right), clip.x1 - 1);
        const int cut = std::max(xs, clip.x0);
        if (cut > xe) continue;
        uint32_t* row = &frame_[static_cast<size_t>(y) * w_];
        double px = xs + 0.5;
        if constexpr (!Textured && !Varying) {
            BlendSpan(row + cut, xe - cut + 1, solid);
            continue;
        }
        float u = 0, vv = 0;
        if constexpr (Textured) {
            u = static_cast<float>(uc + udx * px + udy * py);
            vv = static_cast<float>(vc0 + vdx * px + vdy * py);
        }
        if constexpr (Textured && !Varying) {
            // The steps over the pixels cut off, one at a time as the whole span takes them.
            for (int x = xs; x < cut; ++x) {
                u += udx;
                vv += vdx;
            }
            raster::SampleSpan(row + cut, xe - cut + 1, {texels, tw, th, u, vv, udx, vdx, ka, kr, kg, kb});
            continue;
        }
        float col[4] = {};
        if constexpr (Varying)
            for (int k = 0; k < 4; ++k) col[k] = static_cast<float>(cc[k] + cdx[k] * px + cdy[k] * py);
        // The steps over the pixels cut off, one at a time as the whole span takes them.
        for (int x = xs; x < cut; ++x) {
            if constexpr (Varying)
                for (int k = 0; k < 4; ++k) col[k] += cdx[k];
            if constexpr (Textured) {
                u += udx;
                vv += vdx;
            }
        }
        for (int x = cut; x <= xe; ++x) {
            uint32_t s;
            int a = std::clamp(static_cast<int>(col[0]), 0, 256);
            int r = std::clamp(static_cast<int>(col[1]), 0, 256);
            int g = std::clamp(static_cast<int>(col[2]), 0, 256);
            int b = std::clamp(static_cast<int>(col[3]), 0, 256);
            for (int k = 0; k < 4; ++k) col[k] += cdx[k];
            if constexpr (Textured) {
                int tx = std::clamp(static_cast<int>(u), 0, tw - 1);
                int ty = std::clamp(static_cast<int>(vv), 0, th - 1);
                s = raster::Tint(raster::Texel(texels, ty * tw + tx), a, r, g, b);
                u += udx;
                vv += vdx;
            } else {
                s = Pack(std::min(255, a), std::min(255, r), std::min(255, g), std::min(255, b));
            }
            // Opaque pixels are stored without reading what was there.
            uint32_t alpha = s >> 24;
            if (alpha == 255)
                row[x] = s;
            else if (alpha)
                row[x] = Over(row[x], s);
        }
    }
}

namespace {

// The sides of a quad p0 p1 p2 p3 run along rows and columns: x0..x1 by y0..y1, in the frame's
// rows from the top, as the triangles see them.
bool AxisAligned(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, int h, double& x0,
                 double& x1, double& y0, double& y1) {
    const Vector2 p0 = a.position, p1 = b.position, p2 = c.position, p3 = d.position;
    const bool rowsFirst = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool columnsFirst = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!rowsFirst && !columnsFirst) return false;
    // As the triangle setup computes them: the frame's height less y, in single precision.
    const double ya = h - p0.y, yc = h - p2.y;
    x0 = std::min<double>(p0.x, p2.x);
    x1 = std::max<double>(p0.x, p2.x);
    y0 = std::min(ya, yc);
    y1 = std::max(ya, yc);
    return x0 < x1 && y0 < y1;
}

// Where a column side at x of a quad `height` tall cuts a row, in exactly the arithmetic of the
// triangles' edge functions (a vertical edge's A is ± the height, its C is −A·x).
double ColumnCut(double x, double height) {
    const double A = height, C = -(A * x);
    return C * (-1.0 / A) - 0.5;
}

}  // namespace

bool RasterGraphics::SolidRect(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    if (!(a.color == b.color && b.color == c.color && c.color == d.color)) return false;
    double x0, x1, y0, y1;
    if (!AxisAligned(a, b, c, d, h_, x0, x1, y0, y1)) return false;
    const Color& k = a.color;
    const int ka = static_cast<int>(std::clamp(k.a, 0.0f, 1.0f) * 256.0f);
    if (ka == 0) return true;
    const uint32_t solid =
        Pack(std::min(255, ka), std::min(255, static_cast<int>(std::clamp(k.r, 0.0f, 1.0f) * 256.0f)),
             std::min(255, static_cast<int>(std::clamp(k.g, 0.0f, 1.0f) * 256.0f)),
             std::min(255, static_cast<int>(std::clamp(k.b, 0.0f, 1.0f) * 256.0f)));
    const Box clip = Clip();
    // Pixel centres on the left and top sides belong to the quad, those on the right and bottom
    // sides to its neighbour, as for every triangle.
    const double height = y1 - y0;
    const int left = std::max(clip.x0, static_cast<int>(std::ceil(ColumnCut(x0, height))));
    const int right = std::min(clip.x1 - 1, static_cast<int>(std::ceil(ColumnCut(x1, height))) - 1);
    int top = std::max(clip.y0, static_cast<int>(std::ceil(y0 - 0.5)));
    int bottom = std::min(clip.y1 - 1, static_cast<int>(std::floor(y1 - 0.5)));
    if (bottom >= top && bottom + 0.5 == y1) --bottom;
    if (left > right || top > bottom) return true;
    Settle();
    for (int y = top; y <= bottom; ++y) BlendSpan(&frame_[static_cast<size_t>(y) * w_ + left], right - left + 1, solid);
    return true;
}

bool RasterGraphics::CoversFrameOpaquely(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                                         const Image* tex) const {
    if (!clips_.empty() || (tex && !tex->opaque)) return false;
    if (!(a.color == b.color && b.color == c.color && c.color == d.color) || a.color.a < 1.0f) return false;
    double x0, x1, y0, y1;
    if (!AxisAligned(a, b, c, d, h_, x0, x1, y0, y1)) return false;
    const double height = y1 - y0;
    return std::ceil(ColumnCut(x0, height)) <= 0 && std::ceil(ColumnCut(x1, height)) - 1 >= w_ - 1 &&
           std::ceil(y0 - 0.5) <= 0 && std::floor(y1 - 0.5) >= h_ - 1 && (h_ - 1) + 0.5 != y1;
}

void RasterGraphics::DrawGeometry(const Texture* texture, const Vertex* v, int n, const int* idx, int ni) {
    Image image;
    if (texture) image = TextureImage(*texture);
    const Image* tex = texture ? &image : nullptr;
    if (tex && (tex->w <= 0 || tex->h <= 0)) return;
    auto valid = [n](int k) { return k >= 0 && k < n; };
    for (int i = 0; i + 2 < ni; i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        // The two triangles of a quad, as a fan or DrawQuad gives them.
        const bool quad = i + 5 < ni && idx[i + 3] == a && idx[i + 4] == c && valid(idx[i + 5]);
        if (quad && clearPending_ && CoversFrameOpaquely(v[a], v[b], v[c], v[idx[i + 5]], tex))
            clearPending_ = false;  // every pixel of the clear would be painted over
        if (quad && !tex && SolidRect(v[a], v[b], v[c], v[idx[i + 5]])) {
            i += 3;
            continue;
        }
        Settle();
        bool varying = !(v[a].color == v[b].color && v[b].color == v[c].color);
        if (tex) {
            varying ? Triangle<true, true>(v[a], v[b], v[c], tex)
                    : Triangle<true, false>(v[a], v[b], v[c], tex);
        } else {
            varying ? Triangle<false, true>(v[a], v[b], v[c], nullptr)
                    : Triangle<false, false>(v[a], v[b], v[c], nullptr);
        }
    }
}

namespace {

// A text rendered as SDL_ttf renders it, in white, as 0xAARRGGBB; null when it cannot be.
SDL_Surface* RenderedText(const SizedFont* font, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(Fonts::Use(font), text, SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

const RasterGraphics::Image* RasterGraphics::RunImage(const SizedFont* font, std::string_view text) {
    if (auto it = runs_.find(TextRunKey{font, text}); it != runs_.end()) {
        it->second.lastUsed = frameNo_;
        return it->second.w > 0 ? &it->second : nullptr;
    }
    textScratch_.assign(text);  // SDL_ttf reads a terminated string
    SDL_Surface* c = RenderedText(font, textScratch_.c_str());
    const size_t area = c ? static_cast<size_t>(c->w) * c->h : 0;
    const size_t need = area + text.size();
    // The closest fit among the pictures not drawn in this frame (the oldest of equals), so that big
    // room is not spent on small texts. A picture is blitted as soon as it is found, so one drawn in an
    // earlier frame is free to take.
    auto fit = runs_.end();
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        const Image& old = it->second;
        if (old.lastUsed >= frameNo_ || old.alpha.capacity() < need) continue;
        if (fit == runs_.end() || old.alpha.capacity() < fit->second.alpha.capacity() ||
            (old.alpha.capacity() == fit->second.alpha.capacity() && old.lastUsed < fit->second.lastUsed))
            fit = it;
    }
    decltype(runs_)::node_type node;
    if (fit != runs_.end()) node = runs_.extract(fit);
    Image fresh;
    Image& img = node ? node.mapped() : fresh;
    // New room to the next power of two: the next, slightly larger picture fits in it.
    if (img.alpha.capacity() < need) img.alpha.reserve(std::bit_ceil(std::max<size_t>(need, 64)));
    img.alpha.resize(need);
    img.lastUsed = frameNo_;
    img.w = img.h = 0;
    if (c) {
        img.w = c->w;
        img.h = c->h;
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y) {
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < c->w; ++x) img.alpha[static_cast<size_t>(y) * c->w + x] = row[x] >> 24;
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
    }
    std::copy(text.begin(), text.end(), img.alpha.begin() + static_cast<ptrdiff_t>(area));
    // The key views the text in the picture's own bytes, which a move of the picture keeps in place.
    const TextRunKey key{font, std::string_view(reinterpret_cast<const char*>(img.alpha.data()) + area, text.size())};
    const Image* made = nullptr;
    if (node) {
        node.key() = key;
        made = &runs_.insert(std::move(node)).position->second;
    } else {
        made = &runs_.emplace(key, std::move(fresh)).first->second;
    }
    return made->w > 0 ? made : nullptr;
}

void RasterGraphics::Blit(const Image& mask, int x, int y, Color color) {
    Box clip = Clip();
    int x0 = std::max(x, clip.x0), x1 = std::min(x + mask.w, clip.x1);
    int y0 = std::max(y, clip.y0), y1 = std::min(y + mask.h, clip.y1);
    int ca = Byte(color.a), r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
    for (int py = y0; py < y1; ++py) {
        uint32_t* row = &frame_[static_cast<size_t>(py) * w_];
        const uint8_t* m = &mask.alpha[static_cast<size_t>(py - y) * mask.w];
        for (int px = x0; px < x1; ++px) {
            int a = m[px - x] * ca / 255;
            if (a) row[px] = Over(row[px], Pack(a, r, g, b));
        }
    }
}

void RasterGraphics::DrawRuns(const std::vector<DrawnRun>& runs, Color color) {
    Settle();
    for (const DrawnRun& run : runs)
        if (const Image* img = RunImage(run.font, run.text))
            Blit(*img, static_cast<int>(std::lround(run.x)), static_cast<int>(std::lround(h_ - run.top)), color);
}

RasterGraphics::Box RasterGraphics::TextBounds(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Box b{w_, h_, 0, 0};
    for (const DrawnRun& run : TextLayout::Plan(utf8, style, box))
        if (const Image* img = RunImage(run.font, run.text)) {
            const int x = static_cast<int>(std::lround(run.x)), y = static_cast<int>(std::lround(h_ - run.top));
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + img->w), std::max(b.y1, y + img->h)};
        }
    return b;
}

void RasterGraphics::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    DrawRuns(TextLayout::Plan(utf8, style, box), style.color);
}

void RasterGraphics::DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                                  const Rect& box) {
    if (utf8.empty() || style.color.a <= 0) return;
    kept.Update(utf8, style, box);
    DrawRuns(kept.runs(), style.color);
}

void RasterGraphics::PushClip(const Rect& r) {
    Box b{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(h_ - (r.y + r.height))),
          static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(h_ - r.y))};
    Box p = BaseClip();
    b = {std::max(b.x0, p.x0), std::max(b.y0, p.y0), std::min(b.x1, p.x1), std::min(b.y1, p.y1)};
    b.x1 = std::max(b.x1, b.x0);
    b.y1 = std::max(b.y1, b.y0);
    clips_.push_back(b);
}

void RasterGraphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void RasterGraphics::EndFrame() {
    ++frameNo_;
    // Pictures stay while they are few, even unused: each is room for a new text. Past the budget the
    // longest unused go, never one drawn in the frame just ended.
    constexpr size_t kKeptBytes = size_t{1} << 20;
    constexpr size_t kKeptRuns = 4096;
    if (frameNo_ % 30 != 0) return;
    size_t bytes = 0;
    for (const auto& [key, img] : runs_) bytes += img.alpha.capacity();
    if (bytes <= kKeptBytes && runs_.size() <= kKeptRuns) return;
    byAge_.clear();
    for (const auto& [key, img] : runs_) byAge_.emplace_back(img.lastUsed, &key);
    std::sort(byAge_.begin(), byAge_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : byAge_) {
        if ((bytes <= kKeptBytes && runs_.size() <= kKeptRuns) || used + 1 >= frameNo_) break;
        const auto it = runs_.find(*key);
        bytes -= it->second.alpha.capacity();
        runs_.erase(it);
    }
    byAge_.clear();
}

void RasterGraphics::ReadRgba(std::vector<uint8_t>& out) const {
    Settle();
    out.resize(frame_.size() * 4);
    for (size_t i = 0; i < frame_.size(); ++i) {
        uint32_t p = frame_[i];
        out[i * 4] = static_cast<uint8_t>(p >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(p);
        out[i * 4 + 3] = 255;
    }
}

}  // namespace engine
