// Every heading, code and label of the layout tables against report_labels.expected, a list of the
// product's report texts written out by hand: one typo or lost trailing blank in a label changes
// every report a user compares with an earlier one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace tavo32::report {
namespace {

struct Expected {
  std::vector<std::string> headings, lines, tables;
};

Expected ReadExpected() {
  Expected expected;
  std::ifstream in(std::string(PROJECT_SOURCE_DIR) + "/tests/report/report_labels.expected");
  std::string row;
  while (std::getline(in, row)) {
    // Cuts at the first tab only, so a LINE row keeps the tab between code and label, just as
    // LineRow builds it. In a blank row no tab is found: tab + 1 wraps round to 0, both parts are
    // empty, and no list takes it.
    const auto tab = row.find('\t');
    const std::string kind = row.substr(0, tab), rest = row.substr(tab + 1);
    if (kind == "SECTION") expected.headings.push_back(rest);
    if (kind == "LINE") expected.lines.push_back(rest);
    if (kind == "TABLE") expected.tables.push_back(rest);
  }
  return expected;
}

std::string LineRow(const FixedLine& line) {
  std::string row = std::string(line.code) + "\t" + line.label;
  // The separate FS5 label is a third field only where there is one, so adding or losing one
  // changes the row.
  if (line.fs5Label != nullptr) row += std::string("\t") + line.fs5Label;
  return row;
}

void AddTableRows(std::span<const TableGroup> groups, std::vector<std::string>& rows) {
  for (const TableGroup& group : groups) {
    // Zero marks a group without a grid, which gives one row with its bare prefixes.
    if (group.gridFirstRow == 0) {
      rows.push_back(std::string(group.codePrefix) + "\t" + group.labelPrefix);
      continue;
    }
    for (int row = 0; row < 9; ++row) {
      char label[8];
      // A first row of 10 gives the numbers 10 to 18. The buffer holds seven characters and the
      // end mark, so with two digits and the dash a prefix may have at most four.
      std::snprintf(label, sizeof label, "%s%02d-", group.labelPrefix, group.gridFirstRow + row);
      rows.push_back(std::string(group.codePrefix) + "\t" + label + "\tgrid");
    }
  }
}

// Sorting lets the tables list their rows in another order than the fixture, while a missing or
// doubled row still shows as a difference.
std::vector<std::string> Sorted(std::vector<std::string> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(ReportLabels, HeadingsComeInTheWrittenOrder) {
  std::vector<std::string> headings;
  for (const ReportSection& section : ReportSections()) headings.push_back(section.heading);
  EXPECT_EQ(headings, ReadExpected().headings);
}

TEST(ReportLabels, EveryFixedLineHasItsCodeAndLabelToTheCharacter) {
  std::vector<std::string> lines;
  for (const ReportSection& section : ReportSections()) {
    for (const FixedLine& line : section.lines) lines.push_back(LineRow(line));
  }
  const Expected expected = ReadExpected();
  ASSERT_GT(expected.lines.size(), 250u);  // the list was read at all
  EXPECT_EQ(Sorted(lines), Sorted(expected.lines));
}

TEST(ReportLabels, EveryTableGroupHasItsCodeAndLabelPrefixes) {
  std::vector<std::string> tables;
  AddTableRows(AirframeTableGroups(), tables);
  AddTableRows(PistonTableGroups(), tables);
  AddTableRows(TurbineTableGroups(), tables);
  EXPECT_EQ(Sorted(tables), Sorted(ReadExpected().tables));
}

}  // namespace
}  // namespace tavo32::report
