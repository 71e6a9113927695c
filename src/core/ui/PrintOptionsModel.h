#pragma once

#include <cstdint>

#include "analysis/DateTime.h"
#include "ui/PrintLayout.h"

namespace orv::ui {

// The rules of the "Print options" dialog: the graph or the table, and for the table all data
// or a From/To range of times within the graph's visible X range. The range's bounds are the
// times of the visible X minimum and maximum on the first plotted data set.
class PrintOptionsModel {
 public:
  static constexpr const char* kCaption = "Print options";
  static constexpr const char* kGraph = "Graph";
  static constexpr const char* kTable = "Table";
  static constexpr const char* kGroup = "Report data selection";
  static constexpr const char* kAllData = "Print all data:";
  static constexpr const char* kFrom = "From:";
  static constexpr const char* kTo = "To:";
  static constexpr const char* kPrint = "Print";
  static constexpr const char* kPreview = "Preview";
  static constexpr const char* kCancel = "Cancel";

  // start and interval: the first plotted data set's; xMin, xMax: the graph's visible X range
  // in its positions. Opens with "Table" and "Print all data:" checked, From and To at the
  // bounds.
  PrintOptionsModel(const analysis::DateTime& start, int intervalSeconds, double xMin, double xMax);

  [[nodiscard]] bool table() const { return table_; }
  void SetTable(bool table) { table_ = table; }
  [[nodiscard]] bool allData() const { return allData_; }
  void SetAllData(bool all) { allData_ = all; }
  [[nodiscard]] bool allDataEnabled() const { return table_; }
  [[nodiscard]] bool rangeEnabled() const { return table_ && !allData_; }

  [[nodiscard]] const analysis::DateTime& lowerBound() const { return lower_; }
  [[nodiscard]] const analysis::DateTime& upperBound() const { return upper_; }
  [[nodiscard]] const analysis::DateTime& from() const { return from_; }
  [[nodiscard]] const analysis::DateTime& to() const { return to_; }
  // From stays between the lower bound and To; To between From and the upper bound.
  void SetFrom(const analysis::DateTime& from);
  void SetTo(const analysis::DateTime& to);

  // "Print": the choice, From and To as positions of the first plotted data set ((time -
  // start) in whole seconds / interval).
  [[nodiscard]] PrintSelection Accept() const;

 private:
  [[nodiscard]] std::int64_t PositionOf(const analysis::DateTime& time) const;

  analysis::DateTime start_;
  int interval_;
  analysis::DateTime lower_;
  analysis::DateTime upper_;
  analysis::DateTime from_;
  analysis::DateTime to_;
  bool table_ = true;
  bool allData_ = true;
};

// The time of a (possibly fractional, possibly huge) position on a data set: start (its
// fraction of a second dropped) + trunc(position) x interval seconds; the start itself for a
// position that is not finite, the nearest representable time beyond the range.
[[nodiscard]] analysis::DateTime TimeAtPosition(const analysis::DateTime& start,
                                                int intervalSeconds, double position);

}  // namespace orv::ui
