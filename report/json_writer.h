#pragma once
// The JSON form of a range of reports: one document for the whole range,
// written a day at a time (docs/json-format.md describes it).

#include <memory>
#include <string>

#include "report/day_record.h"
#include "report/range_writers.h"

namespace daybrim {

// The version of the document's layout; within one version fields are only
// ever added.
inline constexpr int JSON_SCHEMA_VERSION = 1;

// begin() opens the document, each day() adds one day object (on a line of
// its own), end() closes it; nothing of a day is kept after its call.
std::unique_ptr<range_writer> make_json_writer(const writer_options& options);

// One day's object, without a line end.
std::string json_day(const day_record& day);

}  // namespace daybrim
