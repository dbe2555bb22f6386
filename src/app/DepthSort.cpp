#include "app/DepthSort.h"

#include <algorithm>

namespace {

struct Placed {
    rt::DisplayObject* obj;
    int index;  // the child index before the pass
};

}  // namespace

void DepthSort::sortY(const std::vector<rt::DisplayObject*>& objects, rt::DisplayObjectContainer& container) {
    std::vector<Placed> placed;
    for (rt::DisplayObject* obj : objects) {
        int index = obj ? container.getChildIndex(obj) : -1;
        if (index >= 0) placed.push_back({obj, index});
    }
    std::vector<int> indices;
    for (const Placed& p : placed) indices.push_back(p.index);
    std::sort(indices.begin(), indices.end());
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.obj->y() < b.obj->y(); });
    // Compared with the index recorded before the pass, not the current one: an earlier move
    // may have shifted an object whose recorded index already matched, which the next pass
    // then puts right.
    for (std::size_t k = 0; k < placed.size(); ++k)
        if (placed[k].index != indices[k]) container.setChildIndex(placed[k].obj, indices[k]);
}
