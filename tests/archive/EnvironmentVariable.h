// Sets (or, given nullptr, unsets) an environment variable for a test's lifetime.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace archive::testing {

class EnvironmentVariable {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
  // empty saved_ means the variable was unset, which differs from set to "".
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) saved_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (saved_)
      setenv(name_.c_str(), saved_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  // A copy would restore the variable a second time.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace archive::testing
