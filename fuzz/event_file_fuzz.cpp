// The event file reader on any file content, plain or (with the signature
// up front) compressed. The file is read for the default report date, once
// as in a report and once as in the entry census.
#include <string>

#include "db/dbread.h"
#include "fuzz/fuzz_support.h"

using namespace daybrim;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::write_scratch_file("events.fuzz", data, size);

  for (bool census : {false, true}) {
    fuzz::reset_run_state();
    run_state().test_mode = census;
    try {
      const int16_t result = read_event_file(path.c_str());
      if (!census && result != 0 && result != 1) {
        fuzz::finding("report reading returned neither 0 nor 1", std::to_string(result));
      }
      if (census && result < 0) fuzz::finding("negative entry count", std::to_string(result));
      // Every line read counts once, and a file of n bytes has at most n lines.
      if (event_line_counter() > size) fuzz::finding("more lines than bytes");
    } catch (const fuzz::run_ended&) {
      // The tenth error of the run.
    }
    fuzz::drop_output();
  }
  return 0;
}
