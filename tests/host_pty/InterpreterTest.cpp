#include "host/pty/Interpreter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace host::pty {
namespace {

// Sets or removes COMSPEC for one test and puts the old value back.
class ComspecGuard {
 public:
  explicit ComspecGuard(const char* value) {
    if (const char* old = getenv("COMSPEC")) saved_ = old;
    value ? setenv("COMSPEC", value, 1) : unsetenv("COMSPEC");
  }
  ~ComspecGuard() { saved_ ? setenv("COMSPEC", saved_->c_str(), 1) : unsetenv("COMSPEC"); }

 private:
  std::optional<std::string> saved_;
};

TEST(Interpreter, ComspecOrTheShell) {
  {
    ComspecGuard guard(nullptr);
    EXPECT_EQ(CommandInterpreter(), "/bin/sh");
  }
  {
    ComspecGuard guard("");
    EXPECT_EQ(CommandInterpreter(), "/bin/sh");
  }
  ComspecGuard guard("/bin/bash");
  EXPECT_EQ(CommandInterpreter(), "/bin/bash");
}

TEST(Interpreter, NamesFollowTheScriptAsPositionalParameters) {
  ComspecGuard guard(nullptr);
  const std::vector<std::string> expected = {"/bin/sh", "-c", "unzip -o \"${1}\" \"${2}\"", "sh", "/a b.zip",
                                             "/tmp/x/"};
  EXPECT_EQ(InterpreterArguments("unzip -o", {"/a b.zip", "/tmp/x/"}), expected);
  EXPECT_EQ(InterpreterArguments("", {"/a.zip"})[2], " \"${1}\"");
  // A NUL ends the command; the names still follow it.
  EXPECT_EQ(InterpreterArguments(std::string("unzip\0junk", 10), {"/a.zip"})[2], "unzip \"${1}\"");
}

}  // namespace
}  // namespace host::pty
