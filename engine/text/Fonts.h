#pragma once
// Fonts by name. A small table maps names to font files on the system (a Latin font and a CJK font);
// the game maps its own names onto ours with Alias. Glyphs the chosen font lacks come from the CJK
// font, so Chinese always renders. Fonts open without a window, so text measures the same headless.
#include <string>

struct _TTF_Font;  // SDL_ttf's font handle, kept opaque here

namespace engine {

struct FontFace;
// A font at one pixel size. A font file is opened once (each open face holds its own tables and glyph
// cache, a megabyte or more for the CJK font) and every size of it shares that face, set to a size as it
// is used (Fonts::Use). Its line metrics are read once, so that laying out texts of several sizes does
// not resize the face back and forth.
struct SizedFont {
    FontFace* face = nullptr;
    int size = 0;
    int ascent = 0;
    int lineSkip = 0;
};

class Fonts {
  public:
    // The names every build knows: "default" (a Latin sans font) and "cjk" (the fallback for the glyphs
    // the Latin font lacks).
    static constexpr const char* kDefault = "default";
    static constexpr const char* kFallback = "cjk";

    // Names a font file; boldFile, when given, is used for bold text (synthetic bold otherwise).
    static void Register(const std::string& name, const std::string& file, const std::string& boldFile = "");
    // Makes name stand for target (another name or alias).
    static void Alias(const std::string& name, const std::string& target);
    // The file a name stands for after aliases; the default font's file for an unknown name.
    static std::string FileFor(const std::string& name, bool bold = false);

    // The font for a name at a pixel size, or null when no font file could be read at all (text then
    // measures with built-in metrics and draws nothing). A missing file is reported once and the
    // default font, then the CJK font, stands in.
    // The same name, size and bold answer the same font until the generation changes.
    static const SizedFont* Open(const std::string& name, int size, bool bold = false);
    // The CJK font at a size, for the glyphs the chosen font lacks (null when it cannot be read).
    static const SizedFont* OpenFallback(int size, bool bold = false);
    // SDL_ttf's font set to the font's size, to measure or draw with at once: it serves every size of
    // its file, so the next Use of another size changes it. Null for null.
    static _TTF_Font* Use(const SizedFont* font);
    // Whether the font's file has a glyph for the code point (the same at every size).
    static bool Provides(const SizedFont* font, char32_t codepoint);

    // Closes every font, stops the font library and forgets aliases and registrations back to the
    // built-in table. The engine calls it at its shutdown; a later Open starts again.
    static void Shutdown();
    // Changes whenever a name's meaning changes or fonts close; measurement caches compare it.
    static unsigned generation();

  private:
    // Open without the answers kept for each name, size and bold.
    static const SizedFont* OpenUncached(const std::string& name, int size, bool bold);
};

}  // namespace engine
