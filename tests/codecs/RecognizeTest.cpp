/*
 * Builds a file for each case with ordinary command line tools and checks which kind
 * RecognizeArchive gives it. The result is always called x, so the name can give no hint.
 */
#include "codecs/Archives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempDir.h"

namespace codecs {
namespace {

using unpack::ArchiveKind;

// One file to build and the kind expected for it; what also names the test, so it has no blanks.
struct FormatCase {
  const char* what;
  // Run in a directory holding liesmich.txt; writes the file "x", named for no format.
  const char* command;
  ArchiveKind kind;
};

class Recognition : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Recognition, GoesByTheFirstBytesNotByTheName) {
  const testing_support::TempDir work;
  work.WriteFile("liesmich.txt", "Hallo aus dem Archiv\n");
  // The parentheses make the redirection cover the whole chain or pipeline, while a "> x" inside
  // still goes to the file.
  const std::string command = "cd '" + work.Path() + "' && (" + GetParam().command + ") > /dev/null 2>&1";
  // A tool that is not installed fails the test here; the command is printed because its own
  // messages were discarded.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(RecognizeArchive(work / "x"), GetParam().kind);
}

// A compressed tar is an archive, but compressed plain text is none, so the compression alone must
// not decide. zip adds its suffix to a name without one, hence the detour through t.zip. The fifo
// has no writer, so opening it for plain reading would hang the test.
INSTANTIATE_TEST_SUITE_P(
    Formats, Recognition,
    ::testing::Values(
        FormatCase{"tar", "tar -cf x liesmich.txt", ArchiveKind::other},
        FormatCase{"tar_gz", "tar -czf x liesmich.txt", ArchiveKind::other},
        FormatCase{"tar_bz2", "tar -cjf x liesmich.txt", ArchiveKind::other},
        FormatCase{"tar_xz", "tar -cJf x liesmich.txt", ArchiveKind::other},
        FormatCase{"tar_zst", "tar -cf - liesmich.txt | zstd -q > x", ArchiveKind::other},
        FormatCase{"sevenzip", "7z a -bd t.7z liesmich.txt && mv t.7z x", ArchiveKind::other},
        FormatCase{"cpio", "echo liesmich.txt | cpio -o -H newc > x", ArchiveKind::other},
        FormatCase{"iso", "genisoimage -quiet -R -o x liesmich.txt", ArchiveKind::other},
        FormatCase{"cab", "gcab -c x liesmich.txt", ArchiveKind::other},
        FormatCase{"deb", "mkdir -p p/DEBIAN p/usr && mv liesmich.txt p/usr && "
                          "printf 'Package: t\\nVersion: 1\\nArchitecture: all\\nMaintainer: t <t@t>\\nDescription: t\\n' "
                          "> p/DEBIAN/control && dpkg-deb --root-owner-group -b p x",
                   ArchiveKind::other},
        FormatCase{"rpm", "python3 " VELUTIX_MAKE_ARCHIVE " rpm x .", ArchiveKind::other},
        FormatCase{"zip", "zip -q t.zip liesmich.txt && mv t.zip x", ArchiveKind::zip},
        FormatCase{"text", "cp liesmich.txt x", ArchiveKind::none},
        FormatCase{"gzip_of_text", "gzip -c liesmich.txt > x", ArchiveKind::none},
        FormatCase{"xz_of_text", "xz -c liesmich.txt > x", ArchiveKind::none},
        FormatCase{"empty", ": > x", ArchiveKind::none},
        FormatCase{"zeros", "head -c 20480 /dev/zero > x", ArchiveKind::none},
        FormatCase{"plain_ar", "ar rc x liesmich.txt", ArchiveKind::none},
        FormatCase{"directory", "mkdir x", ArchiveKind::none},
        FormatCase{"fifo", "mkfifo x", ArchiveKind::none}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace codecs
