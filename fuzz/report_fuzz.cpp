// The report driver on any argument vector: the input split at its NUL bytes
// gives the words after "kld". The event files come from the small data
// folder beside this file (KLDDIR), the clock stands still on the default
// report date and TZ is EST5EDT. The driver runs twice on the same words: the
// second run must give the same result and report as the first, since every
// run starts from the same state.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "report/kld.h"

using namespace daybrim;

namespace {

struct outcome {
  int16_t errors = 0;
  int ended = -1;  // the status when the run ended the program
  std::string text;
};

outcome run_once(const std::vector<const char*>& argv) {
  outcome out;
  fuzz::port().begin_run();
  try {
    out.errors = report_main(static_cast<int>(argv.size()), argv.data());
    if (out.errors < 0 || out.errors >= MAX_ERRORS) {
      fuzz::finding("error count out of range", std::to_string(out.errors));
    }
  } catch (const fuzz::run_ended& end) {
    out.ended = end.status;
  }
  if (auto block = take_output_block()) out.text = block->data();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  setenv("KLDDIR", FUZZ_DATA_DIR, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Words are the pieces between NUL bytes; an input ending in NUL has an
  // empty last word.
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size != 0) words.push_back(word);

  std::vector<const char*> argv{"kld"};
  for (const std::string& w : words) argv.push_back(w.c_str());

  const outcome first = run_once(argv);
  const outcome second = run_once(argv);
  if (first.errors != second.errors || first.ended != second.ended || first.text != second.text) {
    fuzz::finding("two runs of the same words differ");
  }
  return 0;
}
