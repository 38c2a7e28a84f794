#pragma once
// printf-style formatting into a string of whatever length the text needs.

#include <cstdarg>
#include <string>

namespace daybrim {
std::string vformat(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace daybrim
