// The wrapper around the dynamic loader (platform/shared_library.h): a
// library that is not there gives the loader's reason, and a library that
// is gives its functions by name, typed, or the reason it has none.
#include "platform/shared_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using daybrim::shared_library;

TEST(SharedLibrary, ALibraryThatIsNotThereGivesTheLoadersReason) {
  std::string error;
  const std::optional<shared_library> library =
      shared_library::open("libdaybrim-no-such-library.so.0", &error);
  EXPECT_FALSE(library.has_value());
  EXPECT_NE(error.find("libdaybrim-no-such-library.so.0"), std::string::npos) << error;
}

TEST(SharedLibrary, FunctionsAreFoundByNameWithTheTypeTheirHeaderDeclares) {
  std::string error;
  std::optional<shared_library> libc = shared_library::open("libc.so.6", &error);
  ASSERT_TRUE(libc.has_value()) << error;
  const auto get_pid = libc->function<decltype(&::getpid)>("getpid", &error);
  ASSERT_NE(get_pid, nullptr) << error;
  EXPECT_EQ(get_pid(), ::getpid());

  error.clear();
  EXPECT_EQ(libc->function<decltype(&::getpid)>("daybrim_no_such_function", &error), nullptr);
  EXPECT_NE(error.find("daybrim_no_such_function"), std::string::npos) << error;

  // A moved library stays open in its new owner.
  const shared_library moved = std::move(*libc);
  EXPECT_NE(moved.function<decltype(&::getpid)>("getpid", &error), nullptr) << error;
}

}  // namespace
