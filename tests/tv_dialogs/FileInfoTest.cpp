/*
 * Checks the two text functions behind the file information pane: the line that describes a
 * directory entry, and the shortening of a path to a given width. Entries are built by hand with
 * packed DOS time stamps, so no files are needed. The expected lines are in German and need the
 * framework texts installed first.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "host/dos/DosTime.h"
#include "locale/FrameworkTexts.h"
#include "tv/FileInfoPane.h"
#include "utf8/Codec.h"

using host::dos::DirEntry;

namespace {

// The DOS layout: date in the high word ((year-1980)<<9 | month<<5 | day), time in the
// low word (hour<<11 | minute<<5).
std::uint32_t Stamp(int year, int month, int day, int hour, int minute) {
  // For 3 May 1994 the date is 14 << 9 | 5 << 5 | 3 = 0x1CA3. With 14:05 as 0x70A0 the stamp
  // becomes 0x1CA370A0. The seconds stay 0.
  const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5));
  return date << 16 | time;
}

DirEntry Entry(std::string name, bool directory, std::int64_t size, std::uint32_t stamp) {
  DirEntry entry;
  entry.name = std::move(name);
  entry.attributes = directory ? host::dos::faDirectory : host::dos::faArchive;
  entry.size = size;
  entry.timeStamp = stamp;
  return entry;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text) utf8::Append(out, ch);
  return out;
}

TEST(FileInfoText, StampLayoutIsTheOneTheHostPacks) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 94 and 4 mean May 1994.
  local.tm_year = 94, local.tm_mon = 4, local.tm_mday = 3, local.tm_hour = 14, local.tm_min = 5;
  // A negative value lets mktime work out daylight saving time, so the local hour stays 14 in
  // whatever time zone the test runs.
  local.tm_isdst = -1;
  EXPECT_EQ(host::dos::PackDosTime(std::mktime(&local)), Stamp(1994, 5, 3, 14, 5));
}

struct InfoCase {
  DirEntry entry;
  const char* line;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.entry.name; }

class FileInfoLineTest : public ::testing::TestWithParam<InfoCase> {
 protected:
  // The month names and the word for a directory come from these texts.
  void SetUp() override { locale::InstallFrameworkTexts(); }
};

TEST_P(FileInfoLineTest, DescribesTheEntry) {
  EXPECT_EQ(Utf8(tv::FileInfoText(GetParam().entry, 47)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FileInfoLineTest,
    ::testing::Values(
        InfoCase{Entry("REPORT.TXT", false, 1234, Stamp(1994, 5, 3, 14, 5)),
                 " REPORT.TXT   1234      Mai  3, 1994  14:05"},
        InfoCase{Entry("KATALOG", true, 0, Stamp(1994, 5, 3, 14, 5)), " KATALOG      Katalog   Mai  3, 1994  14:05"},
        InfoCase{Entry("A", false, 0, Stamp(2001, 3, 17, 0, 7)), " A            0         Mär 17, 2001   0:07"},
        InfoCase{Entry("B", false, 9, Stamp(1999, 12, 31, 23, 59)), " B            9         Dez 31, 1999  23:59"},
        InfoCase{Entry("C", false, 1, Stamp(1990, 0, 1, 8, 0)), " C            1         ???  1, 1990   8:00"},
        // Longer names widen the name's field while the line fits, and are cut after.
        InfoCase{Entry("sechzehn-zeiche", false, 5, Stamp(2020, 1, 2, 3, 4)),
                 " sechzehn-zeiche 5         Jan  2, 2020   3:04"},
        InfoCase{Entry("ein sehr langer dateiname.txt", false, 5, Stamp(2020, 1, 2, 3, 4)),
                 " ein sehr langer… 5         Jan  2, 2020   3:04"}));

TEST(PathText, ShowsAPathWholeOrItsEnd) {
  EXPECT_EQ(Utf8(tv::PathText("/tmp/dir/*.*", 46)), "/tmp/dir/*.*");
  // Of 16 cells the ellipsis takes one, and the last 15 characters of the path fill the rest.
  EXPECT_EQ(Utf8(tv::PathText("/home/user/ein/tiefer/pfad/*.txt", 16)), "…efer/pfad/*.txt");
}

}  // namespace
