#pragma once
// A shared library loaded while the program runs (dlopen), for a feature
// whose library should cost nothing at start-up: the library is opened by
// name, its functions are looked up by name, and it is closed (dlclose) when
// the object goes.

#include <bit>
#include <optional>
#include <string>
#include <type_traits>

namespace daybrim {

class shared_library {
 public:
  // Opens the library `name` (a soname such as "libical.so.3", looked up as
  // the dynamic loader looks up a program's libraries, or a path) with all
  // its symbols bound at once and kept to itself (RTLD_NOW | RTLD_LOCAL).
  // None when it cannot be opened; *error then says why (the loader's text).
  static std::optional<shared_library> open(const std::string& name, std::string* error);

  shared_library(shared_library&& other) noexcept : handle_(other.handle_) {
    other.handle_ = nullptr;
  }
  shared_library& operator=(shared_library&& other) noexcept;
  shared_library(const shared_library&) = delete;
  shared_library& operator=(const shared_library&) = delete;
  ~shared_library();

  // The function `name` of the library as a `Function` pointer (declare it
  // with decltype(&::the_function), so that the header's signature is the
  // one called), or nullptr when the library has none; *error then says why.
  template <class Function>
  Function function(const char* name, std::string* error) const {
    static_assert(
        std::is_pointer_v<Function> && std::is_function_v<std::remove_pointer_t<Function>>,
        "shared_library::function gives pointers to functions");
    return std::bit_cast<Function>(symbol(name, error));
  }

 private:
  explicit shared_library(void* handle) : handle_(handle) {}
  void* symbol(const char* name, std::string* error) const;

  void* handle_ = nullptr;
};

}  // namespace daybrim
