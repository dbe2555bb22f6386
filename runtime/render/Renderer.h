#pragma once
// Draws a display tree with Cairo into a BitmapData (premultiplied ARGB32).
#include <memory>

#include "core/Geometry.h"
#include "display/BitmapData.h"
#include "display/Stage.h"

namespace rt {

class ArtCache;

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

    // The show-all mapping of a stage into an output of another size: scaled to fit with the
    // aspect kept, centred.
    static Matrix showAllView(int stageWidth, int stageHeight, int outWidth, int outHeight);

    // Vector art kept rasterised from the frames before.
    const ArtCache& artCache() const { return *cache_; }

private:
    std::unique_ptr<ArtCache> cache_;
};

}  // namespace rt
