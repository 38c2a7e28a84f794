/*
 * Holds a single process-wide run_values, made on the first call.
 */
#include "report/kld.h"

namespace daybrim {

run_values& run_state() {
  static run_values values;
  return values;
}

}  // namespace daybrim
