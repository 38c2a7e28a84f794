#include "db/dbread.h"

namespace daybrim {

namespace {
struct reader_state {
  uint32_t line_counter = 0;
};
reader_state state;
}  // namespace

uint32_t event_line_counter() { return state.line_counter; }

}  // namespace daybrim
