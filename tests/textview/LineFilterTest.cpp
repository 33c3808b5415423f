// Filtering the lines of a text: the lines found and the numbers they carry against a
// model, in short and long texts; the filter's window, its gutter, Esc, and a filter of
// a filter.
#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "CompressedBy.h"
#include "ViewDesk.h"
#include "host/dos/File.h"
#include "textview/FileTextSource.h"
#include "textview/FilteredTextSource.h"
#include "textview/MemoryTextSource.h"
#include "textview/StreamTextSource.h"
#include "textview/TextOfFile.h"
#include "textview/TextQuery.h"
#include "textview/TextWindow.h"
#include "tv/BackgroundWork.h"
#include "tv/Keys.h"

using namespace textview;

namespace {

// A line of `n` whose words repeat every 7 and 13 lines, and a long tail now and then.
std::string LineOf(int n) {
  std::string line = std::to_string(n) + (n % 7 == 0 ? " Sieben" : " sieben?") + (n % 13 == 0 ? " dreizehn" : " x");
  if (n % 1000 == 999) line += std::string(3000, 'l');
  return line;
}

std::string TextOf(int lines, const std::string& end) {
  std::string text;
  for (int n = 1; n <= lines; ++n) text += LineOf(n) + end;
  return text;
}

struct TFound {
  std::string text;
  std::vector<std::uint64_t> numbers;
  bool operator==(const TFound&) const = default;
};

// What filtering the lines with `keep` finds: each kept line ended by LF, and its number.
TFound Model(int lines, const std::function<bool(const std::string&)>& keep) {
  TFound found;
  for (int n = 1; n <= lines; ++n)
    if (keep(LineOf(n))) {
      found.text += LineOf(n) + "\n";
      found.numbers.push_back(static_cast<std::uint64_t>(n));
    }
  return found;
}

TFound Read(TTextSource& source) {
  TFound found;
  found.text.resize(source.Size());
  found.text.resize(source.ReadAt(0, found.text));
  const auto lines = static_cast<std::uint64_t>(std::count(found.text.begin(), found.text.end(), '\n'));
  for (std::uint64_t n = 0; n < lines; ++n) found.numbers.push_back(source.NumberOf(n));
  return found;
}

std::unique_ptr<TFilteredTextSource> FilterOf(std::unique_ptr<TTextSource> text, const search::TSearchRequest& request,
                                              std::uint64_t cap = std::uint64_t{1} << 40) {
  auto query = QueryFor(request, false);
  return TFilteredTextSource::Open(std::move(text), TLineForm{}, std::move(std::get<TTextQuery>(query)), cap);
}

// Filters to the end as the loop would, and takes what was found.
TFound FilterAll(TFilteredTextSource& filter) {
  while (tv::RunBackgroundWork()) {
  }
  filter.Refresh();
  EXPECT_TRUE(filter.Complete());
  return Read(filter);
}

std::unique_ptr<TTextSource> FileSource(const std::string& path) {
  return std::make_unique<TFileTextSource>(*host::dos::File::OpenRead(path));
}

TEST(LineFilter, FindsTheLinesAModelFindsWithTheirNumbersInShortAndLongTexts) {
  viewer_testing::ViewDesk d;
  const auto contains = [](std::string word) { return [word](const std::string& line) { return line.find(word) != std::string::npos; }; };
  const auto folded = [](const std::string& line) { return line.find("sieben") != std::string::npos || line.find("Sieben") != std::string::npos; };
  // ^[0-9]*5 S: the number ends in 5 and "Sieben" follows.
  const auto regex = [](const std::string& line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && line[digits - 1] == '5' && line.compare(digits, 2, " S") == 0;
  };
  struct Case {
    const char* what;
    search::TSearchRequest request;
    std::function<bool(const std::string&)> keep;
  };
  const std::vector<Case> cases = {
      {"plain, with case", {"Sieben", true}, contains("Sieben")},
      {"plain, without case", {"SIEBEN", false}, folded},
      {"a word in every line but two spellings", {"dreizehn", true}, contains("dreizehn")},
      {"a question mark taken as it is", {"sieben?", true}, contains("sieben?")},
      {"an expression", {"^[0-9]*5 S", true, false, false, false, true}, regex},
      {"nothing matches", {"neun", false}, contains("neun")},
  };
  // 300 lines are read whole; 60,000 (over 2 MiB) are counted and searched in blocks,
  // with LF and with CR LF ends.
  for (const auto& [lines, end] : std::vector<std::pair<int, std::string>>{{300, "\n"}, {60000, "\n"}, {60000, "\r\n"}}) {
    const std::string path = d.write("t.txt", TextOf(lines, end));
    for (const Case& c : cases) {
      auto filter = FilterOf(FileSource(path), c.request);
      EXPECT_EQ(FilterAll(*filter), Model(lines, c.keep)) << c.what << ", " << lines << " lines";
    }
  }
}

TEST(LineFilter, AFilterOfAFilterKeepsTheNumbersOfTheFirstText) {
  auto first = FilterOf(std::make_unique<TMemoryTextSource>(TextOf(2000, "\n")), {"Sieben", true});
  (void)FilterAll(*first);
  auto second = FilterOf(first->Twin(), {"dreizehn", true});
  EXPECT_EQ(FilterAll(*second), Model(2000, [](const std::string& line) {
              return line.find("Sieben") != std::string::npos && line.find("dreizehn") != std::string::npos;
            }));
}

TEST(LineFilter, StopsAtTheSpoolCapAfterWholeLines) {
  auto filter = FilterOf(std::make_unique<TMemoryTextSource>(TextOf(2000, "\n")), {"sieben", false}, 1000);
  const TFound found = FilterAll(*filter);
  EXPECT_EQ(filter->Ending(), TFilteredTextSource::End::capped);
  const TFound model = Model(2000, [](const std::string& line) { return line.find("ieben") != std::string::npos; });
  ASSERT_GE(found.text.size(), 1000u);
  EXPECT_LT(found.text.size(), 1000u + 30);
  EXPECT_TRUE(found.text.ends_with('\n'));
  EXPECT_EQ(model.text.substr(0, found.text.size()), found.text);
  EXPECT_EQ(std::vector(model.numbers.begin(), model.numbers.begin() + static_cast<long>(found.numbers.size())), found.numbers);
}

// A stream's text, spooled to its end (the writer closes it).
std::unique_ptr<TTextSource> StreamOf(const std::string& text, const std::string& directory) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  std::thread writer([&text, fd = fds[1]] {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::close(fd);
  });
  auto stream = std::make_unique<TStreamTextSource>(*host::dos::StreamSpool::Open(host::dos::UniqueFd(fds[0]), directory));
  stream->Want(std::uint64_t{1} << 40);
  while (!stream->Complete()) stream->Refresh();
  writer.join();
  return stream;
}

// A text window's source over standard input or a compressed file is read a second time
// by the filter, to its end, though the window closed at once: a stream as far as it was
// spooled, a gzip file by a reader of its own, an xz file from the spool its thread fills.
TEST(LineFilter, FiltersAStreamAndCompressedFilesAfterTheirWindowClosed) {
  viewer_testing::ViewDesk d;
  const int lines = 60000;
  const std::string text = TextOf(lines, "\n");
  const TFound model = Model(lines, [](const std::string& line) { return line.find("dreizehn") != std::string::npos; });
  for (const char* command : {"", "gzip -c", "xz -1 -c"}) {
    SCOPED_TRACE(command);
    std::unique_ptr<TTextSource> original;
    if (*command == '\0') {
      original = StreamOf(text, d.dir.Path());
    } else {
      const std::string path = d.write("t.log", decompress_testing::CompressedBy(command, text));
      original = TextOfFile(*host::dos::File::OpenRead(path), "T.LOG");
    }
    ASSERT_TRUE(original);
    std::unique_ptr<TTextSource> twin = original->Twin();
    ASSERT_TRUE(twin);
    original.reset();
    auto filter = FilterOf(std::move(twin), {"dreizehn", true});
    EXPECT_EQ(FilterAll(*filter), model);
  }
}

// Of a stream still coming, what has been spooled when the filter starts is filtered.
TEST(LineFilter, FiltersWhatAStreamHasSentSoFar) {
  viewer_testing::ViewDesk d;
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  host::dos::UniqueFd writeEnd(fds[1]);
  TStreamTextSource stream(*host::dos::StreamSpool::Open(host::dos::UniqueFd(fds[0]), d.dir.Path()));
  const std::string sent = TextOf(300, "\n");
  ASSERT_EQ(::write(writeEnd.Get(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  stream.Want(sent.size());
  stream.Refresh();
  auto filter = FilterOf(stream.Twin(), {"Sieben", true});
  const std::string later = "301 Sieben dreizehn\n";
  ASSERT_EQ(::write(writeEnd.Get(), later.data(), later.size()), static_cast<ssize_t>(later.size()));
  stream.Refresh();
  EXPECT_EQ(FilterAll(*filter), Model(300, [](const std::string& line) { return line.find("Sieben") != std::string::npos; }));
}

struct FilterDesk : viewer_testing::ViewDesk {
  TTextWindow* open(std::unique_ptr<TFilteredTextSource> source) {
    filter = source.get();
    window = tv::TProgram::deskTop->insert(std::make_unique<TTextWindow>("Filter: Sieben – T.TXT", std::move(source)));
    window->Scroller->SetNumbering(true);
    return window;
  }
  void press(tv::ushort keyCode) {
    tv::TEvent key;
    key.what = tv::evKeyDown;
    key.keyDown.keyCode = keyCode;
    window->handleEvent(key);
  }
  TFilteredTextSource* filter = nullptr;
  TTextWindow* window = nullptr;
};

TEST(FilterWindow, ShowsEachLineWithItsNumberInTheGutter) {
  FilterDesk d;
  d.open(FilterOf(FileSource(d.write("t.txt", TextOf(20000, "\n"))), {"Sieben", true}));
  while (tv::RunBackgroundWork()) {
  }
  d.app->paint();
  // As wide as the largest number in view (147 on row 20), not the largest line.
  EXPECT_EQ(viewer_testing::StartOf(d.interiorRow(0), "  7 7 Sieben x"), "  7 7 Sieben x");
  EXPECT_EQ(viewer_testing::StartOf(d.interiorRow(1), " 14 14 Sieben x"), " 14 14 Sieben x");
  EXPECT_EQ(viewer_testing::StartOf(d.interiorRow(20), "147 147 Sieben x"), "147 147 Sieben x");
  EXPECT_EQ(d.window->Scroller->Lines->Count(), 20000u / 7);
  EXPECT_EQ(d.window->getTitle(80), "Filter: Sieben – T.TXT");
}

TEST(FilterWindow, EscStopsTheFilterKeepingTheLinesFound) {
  FilterDesk d;
  // Millions of lines after the first hundred, each matched in turn by an expression
  // without a run for the block search: the filter is still going after its first slices.
  std::string text = TextOf(100, "\n");
  for (int i = 0; i < 4'000'000; ++i) text += "a\n";
  text += "1 Sieben\n";
  d.open(FilterOf(FileSource(d.write("t.txt", text)), {"Sieben|[0-9]{9}", true, false, false, false, true}));
  (void)tv::RunBackgroundWork();
  ASSERT_TRUE(d.filter->Filtering());
  EXPECT_NE(d.window->getTitle(80).find("Filter: Sieben – T.TXT – Suche... "), std::string::npos);
  d.press(tv::kbEsc);
  EXPECT_FALSE(d.filter->Filtering());
  EXPECT_EQ(d.filter->Ending(), TFilteredTextSource::End::stopped);
  EXPECT_EQ(d.window->getTitle(80), "Filter: Sieben – T.TXT");
  while (tv::RunBackgroundWork()) {
  }
  d.filter->Refresh();
  EXPECT_TRUE(d.filter->Complete());
  EXPECT_EQ(Read(*d.filter), Model(100, [](const std::string& line) { return line.find("Sieben") != std::string::npos; }));
  EXPECT_EQ(d.window->Scroller->Lines->Count(), 100u / 7);
}

}  // namespace
