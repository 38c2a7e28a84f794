#pragma once
// Helpers of the section and lookup tests: temporary directories with event
// files, environment and working-directory guards, and a run of the kld
// program with its output and status.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace daybrim {

class scratch_dir {
 public:
  scratch_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "daybrim-sections-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::string& path() const { return path_; }

  // Writes a file below the directory (making its folders) and returns its path.
  std::string write(const std::string& name, const std::string& content) const {
    std::filesystem::path file = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

  std::string mkdir(const std::string& name) const {
    std::filesystem::path dir = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(dir);
    return dir.string();
  }

 private:
  std::string path_;
};

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class env_guard {
 public:
  env_guard(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~env_guard() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  env_guard(const env_guard&) = delete;
  env_guard& operator=(const env_guard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class cwd_guard {
 public:
  explicit cwd_guard(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~cwd_guard() { std::filesystem::current_path(old_); }
  cwd_guard(const cwd_guard&) = delete;
  cwd_guard& operator=(const cwd_guard&) = delete;

 private:
  std::filesystem::path old_;
};

inline std::string shell_quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct kld_result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs kld in dir with the given arguments. KLDDIR is always set (to an empty
// directory when the test names none), so the front end's default folders
// never leak into a test; TZ=UTC0 makes the moon lines predictable.
inline kld_result run_kld(const std::string& dir, const std::string& args,
                          const std::string& klddir = "", const std::string& tz = "UTC0") {
  std::string err_file = dir + "/.kld-stderr";
  std::string empty_dir = dir + "/.no-data";
  std::filesystem::create_directories(empty_dir);
  std::string command = "cd " + shell_quoted(dir) + " && TZ=" + shell_quoted(tz) +
                        " KLDDIR=" + shell_quoted(klddir.empty() ? empty_dir : klddir) + " " +
                        shell_quoted(KLD_BINARY) + " " + args + " 2>" + shell_quoted(err_file);
  kld_result result;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(err_file);
  result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::filesystem::remove(err_file);
  return result;
}

inline bool kld_built() {
  return std::filesystem::exists(KLD_BINARY);
}

}  // namespace daybrim
