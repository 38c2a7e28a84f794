// The report driver on any argument vector: the input split at its NUL bytes
// gives the words after "kld". The event files come from the small data
// folder beside this file (the search path), the clock stands still at noon
// of the default report date and the zone is EST5EDT. The driver runs twice
// on the same words with the same environment: a report is a value, so the
// second result must equal the first.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "report/report.h"

using namespace daybrim;

namespace {

report_result run_once(const std::vector<const char*>& argv, const report_environment& env) {
  report_result result = run_command_line(static_cast<int>(argv.size()), argv.data(), env);
  fuzz::check_diagnostics(result.diagnostics, result.error_count, result.abandoned);
  if (result.abandoned && !result.text.empty()) fuzz::finding("an abandoned report kept its text");
  if (result.abandoned && result.census) fuzz::finding("an abandoned report is a census");
  if (result.census && result.text.rfind("Testing ...\n", 0) != 0) {
    fuzz::finding("a census that does not open with its heading");
  }
  if (result.text.find('\r') != std::string::npos) fuzz::finding("a CR in the report's text");
  return result;
}

bool same(const report_result& a, const report_result& b) {
  if (a.text != b.text || a.error_count != b.error_count || a.abandoned != b.abandoned ||
      a.census != b.census || a.diagnostics.size() != b.diagnostics.size()) {
    return false;
  }
  for (size_t i = 0; i < a.diagnostics.size(); ++i) {
    const diagnostic& x = a.diagnostics[i];
    const diagnostic& y = b.diagnostics[i];
    if (x.text != y.text || x.caption != y.caption || x.file != y.file || x.line != y.line) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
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

  // The listener sees every diagnostic as it happens, and no other.
  size_t heard = 0;
  report_environment env = fuzz::default_environment(std::string(FUZZ_DATA_DIR));
  env.on_diagnostic = [&heard](const diagnostic&) { ++heard; };
  const report_result first = run_once(argv, env);
  if (heard != first.diagnostics.size()) fuzz::finding("the listener missed diagnostics");
  const report_result second = run_once(argv, env);
  if (!same(first, second)) fuzz::finding("two runs of the same words differ");
  return 0;
}
