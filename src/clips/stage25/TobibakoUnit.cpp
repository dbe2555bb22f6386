#include "clips/stage25/TobibakoUnit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TobibakoUnit> registration(TobibakoUnit::CLASS_NAME);
}

TobibakoUnit::TobibakoUnit() : rt::MovieClip(std::string(CLASS_NAME)) {}

void TobibakoUnit::findBoxes() {
    if (!boxes_.empty()) return;
    boxes_.assign(std::size_t(BOX_MAX + 1), nullptr);
    for (int n = BOX_MIN; n <= BOX_MAX; ++n) {
        auto* tier = dynamic_cast<rt::MovieClip*>(getChildByName("box" + std::to_string(n)));
        if (!tier) throw std::runtime_error(where() + ": " + className() + " \"" + name() + "\" has no tier \"box" + std::to_string(n) + "\"");
        boxes_[std::size_t(n)] = tier;
    }
}

// The stages check the tiers as they are built (in the library's error form); this is the same
// form for a unit used elsewhere.
std::string TobibakoUnit::where() const {
    return symbol() ? symbol()->where() : std::string(CLASS_NAME);
}

void TobibakoUnit::_init(int min, int max) {
    min = std::max(min, BOX_MIN);
    max = std::min(max, BOX_MAX);
    findBoxes();
    boxStatArray.assign(std::size_t(BOX_MAX + 1), 0);
    for (int n = min; n <= max; ++n) boxStatArray[std::size_t(n)] = 1;
    // Read once: after the first _reload the absent tiers no longer stand where the layout put them.
    if (boxHeightArray.empty()) {
        boxHeightArray.assign(std::size_t(BOX_MAX + 1), 0);
        for (int k = BOX_MIN + 1; k <= BOX_MAX; ++k)
            boxHeightArray[std::size_t(k)] = boxes_[std::size_t(k)]->y() - boxes_[std::size_t(k - 1)]->y();
    }
    _reload();
}

int TobibakoUnit::getTopBoxNo() const {
    for (int n = BOX_MIN; n <= BOX_MAX; ++n)
        if (has(n)) return n;
    return 0;
}

int TobibakoUnit::getBottomBoxNo() const {
    for (int n = BOX_MAX; n >= BOX_MIN; --n)
        if (has(n)) return n;
    return 0;
}

int TobibakoUnit::getBoxNum() const {
    int num = 0;
    for (int n = BOX_MIN; n <= BOX_MAX; ++n) num += has(n) ? 1 : 0;
    return num;
}

bool TobibakoUnit::reduceBox(int n) {
    if (!has(n) || n != getTopBoxNo()) return false;
    boxStatArray[std::size_t(n)] = 0;
    _reload();
    return true;
}

bool TobibakoUnit::addBox(int n) {
    if (!isBoxNo(n) || boxStatArray.empty() || has(n)) return false;
    if (getBoxNum() > 0 && !has(n + 1)) return false;
    boxStatArray[std::size_t(n)] = 1;
    _reload();
    return true;
}

rt::MovieClip* TobibakoUnit::box(int n) const { return isBoxNo(n) && !boxes_.empty() ? boxes_[std::size_t(n)] : nullptr; }

// The bottom tier stands on the unit's base line (y 0) and each tier above it on the one below,
// by the layout's spacing; only y changes.
void TobibakoUnit::_reload() {
    bool bottomPlaced = false;
    for (int k = BOX_MAX; k >= BOX_MIN; --k) {
        rt::MovieClip* tier = boxes_[std::size_t(k)];
        if (!has(k)) {
            tier->setVisible(false);
            continue;
        }
        if (!bottomPlaced) {
            tier->setY(0);
            bottomPlaced = true;
        } else {
            tier->setY(std::trunc(boxes_[std::size_t(k + 1)]->y() - boxHeightArray[std::size_t(k + 1)]));
        }
        tier->setVisible(true);
    }
}
