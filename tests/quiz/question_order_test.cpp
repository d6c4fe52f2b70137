#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "fake_view.h"
#include "seeded_random_source.h"

namespace quiz::testing {
namespace {

std::vector<int> orderOf(const TestRun& run) {
    std::vector<int> order;
    for (int position = 1; position <= 60; ++position) {
        order.push_back(run.state().order.at(position));
    }
    return order;
}

TEST(QuestionOrder, IsAllZerosBeforeTheStart) {
    RecordedRun recorded;
    EXPECT_EQ(orderOf(*recorded.run), std::vector<int>(60, 0));
}

TEST(QuestionOrder, RejectsARepeatedCandidateAndRedrawsForTheSamePosition) {
    RecordedRun recorded({drawFor(7), drawFor(7), drawFor(12)});
    recorded.run->startTest();
    const std::vector<int> order = orderOf(*recorded.run);
    EXPECT_EQ(order[0], 7);
    EXPECT_EQ(order[1], 12);
    EXPECT_EQ(order[2], 1);
}

TEST(QuestionOrder, DrawsJustBelowOneAndZeroGiveTheEndsOfTheBank) {
    RecordedRun recorded({0.0, 0.9999999999999999, drawFor(2)});
    recorded.run->startTest();
    EXPECT_EQ(recorded.run->state().order.at(1), 1);
    EXPECT_EQ(recorded.run->state().order.at(2), 60);
}

TEST(QuestionOrder, DrawsOutsideTheUnitRangeAreDrawnAgain) {
    RecordedRun recorded({1.0, -0.01, 7.5, drawFor(9)});
    recorded.run->startTest();
    EXPECT_EQ(recorded.run->state().order.at(1), 9);
    std::vector<int> sorted = orderOf(*recorded.run);
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= 60; ++n) {
        EXPECT_EQ(sorted[n - 1], n);
    }
}

TEST(QuestionOrder, IsAPermutationOfTheBankForManySeeds) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        RecordingView view;
        TestRun run(view, std::make_unique<SeededRandomSource>(seed));
        view.run = &run;
        run.startTest();
        std::vector<int> sorted = orderOf(run);
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> bank(60);
        std::iota(bank.begin(), bank.end(), 1);
        ASSERT_EQ(sorted, bank) << "seed " << seed;
    }
}

TEST(ClockSeededRandomSource, DrawsWithinTheUnitRangeAndDiffersAfterReseeding) {
    ClockSeededRandomSource first;
    first.reseedFromClock();
    std::vector<double> a;
    for (int i = 0; i < 1000; ++i) {
        const double r = first.draw();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        a.push_back(r);
    }
    ClockSeededRandomSource unseeded;
    std::vector<double> b;
    for (int i = 0; i < 1000; ++i) {
        b.push_back(unseeded.draw());
    }
    // The clock changes between program starts; an unseeded engine would not.
    EXPECT_NE(a, b);
}

} // namespace
} // namespace quiz::testing
