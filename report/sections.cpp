// Placeholder until the event sections land; replaced by their implementation.
#include "report/sections.h"

#include <cstdlib>

#include "platform/messages.h"

namespace daybrim {

void print_event_sections(const section_switches&) {}

void make_entry_census() {
  messages().end_program(0);
  std::abort();
}

}  // namespace daybrim
