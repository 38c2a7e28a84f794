/*
 * Wraps a dlopen handle that one shared_library owns alone: open clears any stale loader error,
 * opens with RTLD_NOW | RTLD_LOCAL and hands the handle to the private constructor. Moves transfer
 * the handle and null the source; the destructor, or a move assignment onto a held handle, closes
 * it.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace daybrim {

namespace {

// The loader's text for the last failure, or `fallback` when it has none.
std::string loader_error(const std::string& fallback) {
  const char* text = ::dlerror();
  return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

std::optional<shared_library> shared_library::open(const std::string& name, std::string* error) {
  ::dlerror();  // forget an earlier failure
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error != nullptr) *error = loader_error(name + ": cannot be opened");
    return std::nullopt;
  }
  return shared_library(handle);
}

shared_library& shared_library::operator=(shared_library&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::dlclose(handle_);
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

shared_library::~shared_library() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* shared_library::symbol(const char* name, std::string* error) const {
  ::dlerror();
  // dlerror was cleared just before, so a null result reports this lookup's own text; a moved-from
  // object yields nullptr with the fallback message.
  void* address = handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
  if (address == nullptr && error != nullptr) {
    *error = loader_error(std::string("undefined symbol: ") + name);
  }
  return address;
}

}  // namespace daybrim
