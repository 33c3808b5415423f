/*
 * Checks by tables how an entry's name becomes a relative path below the unpack directory, or is
 * refused, and whether a link's target stays below it, judged from the two strings alone.
 */
#include "unpack/EntryNames.h"

#include <gtest/gtest.h>

namespace unpack {
namespace {

struct NameCase {
  const char* name;
  const char* inside;  // nullptr: skipped
};

TEST(EntryNames, NamesAreKeptBelowTheDirectory) {
  // Empty and "." parts drop out, so ./a//b/./c gives a/b/c, but a ".." part refuses the name even
  // in a/../b, which would end inside.
  for (const NameCase& c : {NameCase{"a/b.txt", "a/b.txt"}, NameCase{"./a//b/./c", "a/b/c"}, NameCase{"ordner/", "ordner"},
                            NameCase{"..", nullptr}, NameCase{"../x", nullptr}, NameCase{"a/../b", nullptr},
                            NameCase{"a/..", nullptr}, NameCase{"/etc/passwd", nullptr}, NameCase{"//x", nullptr},
                            NameCase{"", nullptr}, NameCase{"./", nullptr}, NameCase{"..x/y..", "..x/y.."}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InsideName(c.name), c.inside ? std::optional<std::string>(c.inside) : std::nullopt);
  }
}

struct LinkCase {
  const char* link;
  const char* target;
  bool inside;
};

TEST(EntryNames, LinksMayClimbOnlyFirstAndNoHigherThanTheDirectory) {
  // A target counts from the link's own directory: d/a may climb one level, so ".." passes and
  // "../.." does not.
  for (const LinkCase& c : {LinkCase{"a", "b", true}, LinkCase{"a", "./b/c", true}, LinkCase{"d/a", "..", true},
                            LinkCase{"d/e/a", "../../b", true}, LinkCase{"a", ".", true},
                            LinkCase{"a", "..", false}, LinkCase{"d/a", "../..", false}, LinkCase{"a", "/etc", false},
                            LinkCase{"a", "", false},
                            // A link on the way could make the later ".." climb elsewhere.
                            LinkCase{"a", "d/s/../x", false}, LinkCase{"d/a", "b/../c", false}}) {
    SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
    EXPECT_EQ(LinkStaysInside(c.link, c.target), c.inside);
  }
}

}  // namespace
}  // namespace unpack
