#pragma once
// Internal consistency checks. A failed check shows
// "Assertion failed: <expression>, file <module>, line <n>" and ends the
// program abnormally (status 3). No input may ever reach a failed check:
// input errors are reported through show_error instead.
//
// Each source file names its module once, before using the macro:
//   constexpr const char* module_name = "hebrew";

namespace daybrim {
[[noreturn]] void assertion_failed(const char* expression, const char* module, int line);
}  // namespace daybrim

#define DAYBRIM_ASSERT(expr) \
  ((expr) ? static_cast<void>(0) : ::daybrim::assertion_failed(#expr, module_name, __LINE__))
