#include "app/DepthSort.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/Sprite.h"

namespace {

// Children written from the back as name and y ("A9 B3"); `sorted` names those passed to sortY.
struct Scene {
    rt::Sprite container;
    std::vector<rt::DisplayObject*> sorted;

    Scene(const std::string& children, const std::string& names) {
        std::istringstream in(children);
        for (std::string token; in >> token;) {
            auto child = std::make_shared<rt::Sprite>();
            child->setName(token.substr(0, 1));
            child->setY(std::stod(token.substr(1)));
            container.addChild(child);
        }
        for (char n : names) sorted.push_back(container.getChildByName(std::string(1, n)));
    }
    std::string order() const {
        std::string s;
        for (const auto& c : container.children()) s += c->name();
        return s;
    }
};

TEST(DepthSort, SortYPassesFollowTheRecordedIndices) {
    struct Case {
        const char* children;
        const char* names;
        int passes;
        const char* order;  // from the back
    };
    const Case cases[] = {
        {"A5 B1", "AB", 1, "BA"},                // the one behind is lower on screen: swapped
        {"A1 B5", "AB", 1, "AB"},                // already in order
        {"A5 X0 B1", "AB", 1, "BXA"},            // two keep the indices they held
        {"A5 B3 C1", "ABC", 1, "CBA"},
        {"A5 X0 B3 C1", "ABC", 1, "CXBA"},
        {"A9 B3 C0 D6", "ABCD", 1, "CDBA"},      // y 0, 6, 3, 9: one pass is not enough
        {"A9 B3 C0 D6", "ABCD", 2, "CBDA"},      // y 0, 3, 6, 9
        {"A5 B1", "AB", 3, "BA"},                // stable once in order
    };
    for (const Case& c : cases) {
        Scene scene(c.children, c.names);
        for (int i = 0; i < c.passes; ++i) DepthSort::sortY(scene.sorted, scene.container);
        EXPECT_EQ(scene.order(), c.order) << c.children << " sorting " << c.names << " x" << c.passes;
    }
}

TEST(DepthSort, ObjectsThatAreNotChildrenAreLeftOut) {
    Scene scene("A5 B1", "AB");
    rt::Sprite stray;
    scene.sorted.push_back(&stray);
    scene.sorted.push_back(nullptr);
    DepthSort::sortY(scene.sorted, scene.container);
    EXPECT_EQ(scene.order(), "BA");
}

}  // namespace
