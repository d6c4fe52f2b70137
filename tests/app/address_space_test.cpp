/*
 * Runs app::addressSpaceRefusal() over a table of limits and compares its answer, character for
 * character, with the line expected for each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "address_space.h"

namespace {

constexpr std::uint64_t kib = 1024;
// The refusals below spell this out as 196608 KiB, so a changed constant needs new texts. One byte
// less, 201326591, is a fraction under 196608 KiB and is expected as 196607.
constexpr std::uint64_t least = app::leastAddressSpaceKiB * kib;

// An absent limitBytes stands for no limit at all, an absent refusal for no objection to the
// start; PrintTo makes GoogleTest show a case by its name.
struct LimitCase {
    const char* name;
    std::optional<std::uint64_t> limitBytes;
    std::optional<std::string> refusal;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class AddressSpaceLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AddressSpaceLimit, RefusesOnlyLessThanTheProgramNeeds) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(app::addressSpaceRefusal(c.limitBytes), c.refusal)
        << "the start under this limit is told otherwise than expected";
}

// A limit set through setrlimit() need not be whole KiB; ulimit -v shows it
// rounded down, and so does the line.
INSTANTIATE_TEST_SUITE_P(
    Limits, AddressSpaceLimit,
    ::testing::Values(
        LimitCase{"none", std::nullopt, std::nullopt},
        LimitCase{"exactly_the_least", least, std::nullopt},
        LimitCase{"far_above", 4096 * 1024 * kib, std::nullopt},
        LimitCase{"one_byte_short", least - 1,
                  "kronthal: не хватает памяти: адресное пространство программы ограничено "
                  "196607 КиБ (ulimit -v), а ей нужно не меньше 196608 КиБ.\n"},
        LimitCase{"kiosk_100000", 100000 * kib,
                  "kronthal: не хватает памяти: адресное пространство программы ограничено "
                  "100000 КиБ (ulimit -v), а ей нужно не меньше 196608 КиБ.\n"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

} // namespace
