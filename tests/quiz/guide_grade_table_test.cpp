// The teacher's guide (docs/ru/teacher.md) states the grade in three tables:
// the bands, worked examples, and the errors each grade allows after a given
// number of questions. Each is read from the guide and held to the grading
// the program runs, so that the guide cannot drift from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "grade.h"

namespace quiz {
namespace {

using Row = std::vector<std::string>;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Row cellsOf(const std::string& line) {
    Row cells;
    std::stringstream stream(line.substr(1)); // past the leading |
    std::string cell;
    while (std::getline(stream, cell, '|')) {
        cells.push_back(trimmed(cell));
    }
    return cells;
}

// The rows of the guide's table whose header line is `header`, without the
// header and the line under it; none when the guide has no such table.
std::vector<Row> guideTable(const std::string& header) {
    std::ifstream guide(KRONTHAL_TEACHER_GUIDE_SOURCE);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(guide, line) && line != header) {
    }
    if (!guide || !std::getline(guide, line)) {
        return rows;
    }
    while (std::getline(guide, line) && line.starts_with('|')) {
        rows.push_back(cellsOf(line));
    }
    return rows;
}

// The whole numbers in a cell, in order ("от 75 % до 90 %" gives 75 and 90).
std::vector<int> numbersIn(const std::string& cell) {
    std::vector<int> numbers;
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi(it->str()));
    }
    return numbers;
}

float justBelow(float percent) {
    return std::nextafter(percent, 0.0f);
}

TEST(TeacherGuide, GradeBandsAreWhereTheProgramDrawsThem) {
    const auto rows = guideTable("| Оценка | Доля верных ответов |");
    ASSERT_EQ(rows.size(), 4u) << "the guide's table of bands, one row a grade from 5 to 2, "
                                  "is not in " KRONTHAL_TEACHER_GUIDE_SOURCE;
    std::optional<int> higherBandFrom;
    for (const Row& row : rows) {
        SCOPED_TRACE("the guide's row: " + row.at(0) + " | " + row.at(1));
        const int grade = std::stoi(row.at(0));
        const std::vector<int> bounds = numbersIn(row.at(1));
        ASSERT_FALSE(bounds.empty());
        const float upper = static_cast<float>(bounds.back());
        if (row.at(1).starts_with("от")) {
            ASSERT_EQ(bounds.size(), 2u);
            const float lower = static_cast<float>(bounds.front());
            EXPECT_EQ(gradeFor(lower), grade) << "the band's lowest share gives another grade";
            EXPECT_EQ(gradeFor(justBelow(lower)), grade - 1)
                << "a share just below the band does not give the next lower grade";
        } else {
            EXPECT_TRUE(row.at(1).starts_with("меньше"))
                << "a band is written «от … до …» or «меньше …»";
            EXPECT_EQ(gradeFor(0.0f), grade) << "no share at all gives another grade";
        }
        EXPECT_EQ(gradeFor(justBelow(upper)), grade)
            << "a share just below the band's top gives another grade";
        if (higherBandFrom) {
            EXPECT_EQ(upper, static_cast<float>(*higherBandFrom))
                << "the band does not end where the next higher one begins";
        } else {
            EXPECT_EQ(upper, 100.0f) << "the highest band does not reach 100 %";
            EXPECT_EQ(gradeFor(100.0f), grade);
        }
        higherBandFrom = bounds.front();
    }
}

TEST(TeacherGuide, WorkedExamplesGiveTheShareAndGradeTheProgramGives) {
    const auto rows = guideTable("| Вопросов | Ошибок | Доля верных | Оценка |");
    ASSERT_FALSE(rows.empty())
        << "the guide's worked examples are not in " KRONTHAL_TEACHER_GUIDE_SOURCE;
    for (const Row& row : rows) {
        SCOPED_TRACE("the guide's example: " + row.at(0) + " questions, " + row.at(1) + " errors");
        const float percent = sharePercent(std::stoi(row.at(0)), std::stoi(row.at(1)));
        // The share as the guide writes it: one decimal after a comma, or none.
        std::ostringstream written;
        written.precision(1);
        written << std::fixed << std::round(percent * 10.0f) / 10.0f;
        std::string share = written.str();
        if (share.ends_with(".0")) {
            share.resize(share.size() - 2);
        }
        std::replace(share.begin(), share.end(), '.', ',');
        EXPECT_EQ(row.at(2), share + " %") << "the guide gives another share";
        EXPECT_EQ(gradeFor(percent), std::stoi(row.at(3))) << "the guide gives another grade";
    }
}

TEST(TeacherGuide, ErrorsForEachGradeAreThoseTheProgramGradesSo) {
    const auto rows = guideTable("| Вопросов | «5» | «4» | «3» | «2» |");
    ASSERT_FALSE(rows.empty())
        << "the guide's table of errors for each grade is not in " KRONTHAL_TEACHER_GUIDE_SOURCE;
    for (const Row& row : rows) {
        SCOPED_TRACE("the guide's row for " + row.at(0) + " questions");
        const int questions = std::stoi(row.at(0));
        int nextError = 0;
        for (int grade = 5; grade >= 2; --grade) {
            const std::vector<int> range = numbersIn(row.at(static_cast<std::size_t>(6 - grade)));
            ASSERT_FALSE(range.empty()) << "no errors given for grade " << grade;
            EXPECT_EQ(range.front(), nextError)
                << "the errors for grade " << grade << " do not follow those of the grade above";
            for (int errors = range.front(); errors <= range.back(); ++errors) {
                EXPECT_EQ(gradeFor(sharePercent(questions, errors)), grade)
                    << "with " << errors << " errors the program gives another grade";
            }
            nextError = range.back() + 1;
        }
        EXPECT_EQ(nextError, questions + 1) << "the row does not reach an error on every question";
    }
}

} // namespace
} // namespace quiz
