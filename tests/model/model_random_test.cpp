#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "failure_report.h"
#include "sequence_runner.h"

// Random pupils against the real main window, each step compared with the
// reference model. In CI fixed seed ranges run as separate tests, so ctest
// can run them side by side. By hand, a run of any length:
//
//   QUIZ_MODEL_MINUTES=60 build/default/tests/model/model_tests --gtest_filter='LongRun.*'
//
// draws fresh seeds from the clock, or counts up from QUIZ_MODEL_SEED when
// that is set; the first seed is printed so a run can be repeated.
namespace windows::model_testing {
namespace {

struct RangeOutcome {
    std::uint64_t sequences = 0;
    std::uint64_t steps = 0;
    Milestones milestones;
    std::string failure; // the shrunk report of the first failing seed
};

RangeOutcome runSeeds(std::uint64_t first, const std::function<bool(std::uint64_t)>& goOn) {
    RangeOutcome outcome;
    for (std::uint64_t seed = first; goOn(outcome.sequences); ++seed) {
        const RunResult result = explore(seed);
        ++outcome.sequences;
        outcome.steps += result.steps.size();
        outcome.milestones |= result.milestones;
        if (result.failed()) {
            outcome.failure = report(result, shrink(result), Origin::RandomPupil);
            break;
        }
    }
    return outcome;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (const auto name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

struct SeedRange {
    const char* name;
    std::uint64_t first;
    std::uint64_t count;
};

void PrintTo(const SeedRange& range, std::ostream* out) {
    *out << "seeds " << range.first << " to " << range.first + range.count - 1;
}

class RandomPupils : public ::testing::TestWithParam<SeedRange> {};

TEST_P(RandomPupils, WindowAgreesWithTheModelAfterEveryStep) {
    const SeedRange range = GetParam();
    const RangeOutcome outcome =
        runSeeds(range.first, [&range](std::uint64_t done) { return done < range.count; });
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
    // A range whose pupils never get there would test little, however much it compares.
    EXPECT_TRUE(outcome.milestones.all())
        << "never reached: " << joined(namesOf(~outcome.milestones));
}

constexpr std::uint64_t seedsPerRange = 500;

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPupils,
                         ::testing::Values(SeedRange{"from_0", 0, seedsPerRange},
                                           SeedRange{"from_500", 500, seedsPerRange},
                                           SeedRange{"from_1000", 1000, seedsPerRange},
                                           SeedRange{"from_1500", 1500, seedsPerRange},
                                           SeedRange{"from_2000", 2000, seedsPerRange},
                                           SeedRange{"from_2500", 2500, seedsPerRange}),
                         [](const auto& info) { return std::string(info.param.name); });

std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

TEST(LongRun, WindowAgreesWithTheModelForQuizModelMinutes) {
    const auto minutes = environmentNumber("QUIZ_MODEL_MINUTES", 0);
    if (minutes == 0) {
        GTEST_SKIP() << "a run by hand: set QUIZ_MODEL_MINUTES";
    }
    const auto clockSeed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::uint64_t first = environmentNumber("QUIZ_MODEL_SEED", clockSeed);
    std::cout << "Seeds from " << first << " for " << minutes << " minutes" << std::endl;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    const RangeOutcome outcome = runSeeds(
        first, [&deadline](std::uint64_t) { return std::chrono::steady_clock::now() < deadline; });
    std::cout << outcome.sequences << " sequences, " << outcome.steps << " steps" << std::endl;
    ASSERT_TRUE(outcome.failure.empty()) << outcome.failure;
}

} // namespace
} // namespace windows::model_testing
