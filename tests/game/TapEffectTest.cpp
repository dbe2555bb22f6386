// One tap ring's course: 25 steps from _set, growing by 1/48 a step and fading over the
// second half, then hidden; it takes no pointer input.
#include <gtest/gtest.h>

#include "app/TapEffect.h"
#include "TestSupport.h"
#include "display/MovieClip.h"
#include "events/Event.h"

namespace {

class TapEffectTest : public rt::test::PlayerTest {
protected:
    rt::Event frame{rt::Event::ENTER_FRAME};
};

TEST_F(TapEffectTest, AShowingLasts25StepsGrowingToSevenTenthsAndFadingFromStepTwelve) {
    auto ring = rt::make<TapEffect>();
    EXPECT_FALSE(ring->_isActive());
    EXPECT_FALSE(ring->visible());
    EXPECT_FALSE(ring->mouseEnabled());
    EXPECT_FALSE(ring->mouseChildren());
    ring->play_loop(frame);  // inactive: nothing
    EXPECT_EQ(ring->cnt(), 0);

    ring->_set();
    EXPECT_TRUE(ring->visible());
    EXPECT_DOUBLE_EQ(ring->scaleX(), 0.2);
    EXPECT_DOUBLE_EQ(ring->alpha(), 1);
    for (int step = 1; step <= 24; ++step) {
        ring->play_loop(frame);
        EXPECT_EQ(ring->cnt(), step);
        EXPECT_NEAR(ring->scaleX(), 0.2 + step / 48.0, 1e-12) << step;
        EXPECT_DOUBLE_EQ(ring->scaleY(), ring->scaleX());
        double alpha = step < 12 ? 1 : 1 - (step - 11) / 12.0;
        EXPECT_NEAR(ring->alpha(), alpha, 1e-12) << step;
        EXPECT_TRUE(ring->_isActive());
    }
    EXPECT_NEAR(ring->scaleX(), 0.7, 1e-12);
    EXPECT_LT(ring->alpha(), 0);  // the thirteenth decrement; drawn fully transparent
    ring->play_loop(frame);
    EXPECT_FALSE(ring->_isActive());
    EXPECT_FALSE(ring->visible());
    EXPECT_EQ(ring->cnt(), 0);
}

}  // namespace
