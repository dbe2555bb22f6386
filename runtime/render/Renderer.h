#pragma once
// Draws a display tree with Cairo into a BitmapData (premultiplied ARGB32).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "display/BitmapData.h"
#include "display/Stage.h"

#include "render/ArtCache.h"

namespace rt {

class FrameDamage;

class Renderer {
public:
    Renderer();
    ~Renderer();
    // A copy starts with nothing cached: the cache is a saving, not state.
    Renderer(const Renderer&);
    Renderer& operator=(const Renderer&);

    // Draws the whole stage into `target`, stage coordinates mapped by `view`. Content that
    // lies outside the stage rectangle is drawn wherever `view` puts it (the bands beside or
    // above and below a show-all stage show what lies there).
    void renderStage(Stage& stage, BitmapData& target, const Matrix& view);
    // Draws into `target`, which holds what the last call drew, only what changed since: the
    // rectangles drawn again, none when nothing changed (then not a pixel is touched). The
    // pixels are those renderStage would give on this renderer at this frame. The first call,
    // one on a target of another size and the first after invalidate() draw the whole frame.
    std::vector<Rectangle> renderChanges(Stage& stage, BitmapData& target, const Matrix& view);
    // The target of renderChanges no longer holds the last frame (something else drew on it).
    void invalidate();

    // The show-all mapping of a stage into an output of another size: scaled to fit with the
    // aspect kept, centred.
    static Matrix showAllView(int stageWidth, int stageHeight, int outWidth, int outHeight);

    // Vector art kept rasterised from the frames before.
    const ArtCache& artCache() const { return *cache_; }

private:
    void paintFrame(cairo_t* cr, Stage& stage, const Matrix& view);
    void paintPart(cairo_t* cr, Stage& stage, const Matrix& place, const Rectangle& part);

    std::unique_ptr<ArtCache> cache_;
    std::unique_ptr<FrameDamage> damage_;
    std::uint32_t lastColour_ = 0;
    std::vector<const ArtCache::Entry*> choices_;  // the cache's choices of the frame being drawn
};

}  // namespace rt
