#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/texture.h"

namespace moor::gles {

// Decodes pictures (PNG, JPEG) with stb_image into GL-ready pixels.
class StbImageLoader : public ImageLoader {
public:
    bool load(const std::string& path, Texture& out) override;
};

// Labels drawn with stb_truetype, white so a node's tint colours them. The
// metrics follow the desktop's: a size is the em in pixels, a line is ascent to
// descent, lines of a text with newlines are centred and one line gap apart.
class StbFonts : public FontBackend {
public:
    // `fallback`: a font used when a label's own is missing or unusable; it may
    // be found only later (a name for the asset search paths) or never.
    explicit StbFonts(std::string fallbackName = "arial.ttf");
    ~StbFonts() override;
    TexturePtr renderText(const std::string& fontPath, float size, const std::string& text, bool& ok) override;

    struct Face;

private:
    Face* face(const std::string& path);
    std::map<std::string, std::unique_ptr<Face>> faces_;  // null: that file failed once
    std::string fallbackName_;
    bool toldNoFallback_ = false;
};

}  // namespace moor::gles
