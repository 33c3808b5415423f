/*
 * Walks very long lines piece by piece and keeps, for each line key, the places where pieces
 * start, so that columns and cells are worked out from a nearby place. ColumnAt and Part walk as
 * far as they need; the wrapping methods first have Width walk to the line's end, because rows are
 * kept one per place and the places must no longer change. Lines without wide characters wrap by
 * plain division, the others are broken into rows span by span.
 */
#include "textview/LongLineShapes.h"

#include <algorithm>
#include <iterator>


namespace textview {

namespace {

constexpr std::size_t kPiece = kShapedPiece;
// Lines noted before what was noted goes.
constexpr std::size_t kWalkedMax = 64;
// Places noted on one line before every other one goes.
constexpr std::size_t kPlacesMax = 4096;
// Widths at which a line's rows are kept (the gutter tries a few).
constexpr std::size_t kWidthsKept = 4;

}  // namespace

// A key already noted never causes the clearing: WalkedWhole looks its line up again right after
// Width and must find the walk just made.
TLongLineShapes::TWalked& TLongLineShapes::Walked(std::uint64_t key) {
  if (walked_.size() >= kWalkedMax && !walked_.contains(key)) walked_.clear();
  return walked_[key];
}

std::string_view TLongLineShapes::Piece(const TLine& line, std::uint64_t offset) {
  return FirstPiece(line.read(offset, kPiece), line.utf8);
}

// Offsets must rise, so a stretch walked again adds nothing. At 4096 places those with odd indexes
// go and 2048 stay; the place at offset 0 survives, which the searches need when they step back
// from upper_bound.
void TLongLineShapes::Note(TWalked& walked, TPlace place, bool wide) {
  if (place.offset <= walked.places.back().offset) return;
  if (walked.places.size() >= kPlacesMax) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walked.places.size(); i += 2) {
      TPlace merged = walked.places[i];
      // The flag covers the span up to the next place, so a kept place takes over the flag of the
      // dropped one after it.
      if (i + 1 < walked.places.size()) merged.wide |= walked.places[i + 1].wide;
      walked.places[kept++] = merged;
    }
    walked.places.resize(kept);
  }
  walked.places.back().wide |= wide;
  walked.wide |= wide;
  walked.places.push_back(place);
}

std::uint64_t TLongLineShapes::Width(const TLine& line) {
  TWalked& walked = Walked(line.key);
  TPlace at = walked.places.back();
  while (!walked.ended) {
    const std::string_view piece = Piece(line, at.offset);
    if (piece.empty()) {
      walked.ended = true;
      break;
    }
    const TPieceSize size = MeasurePiece(piece, line.utf8, line.linuxForm, at.column);
    at = {at.column + size.width, at.offset + piece.size()};
    Note(walked, at, size.wide);
  }
  return walked.places.back().column;
}

std::uint64_t TLongLineShapes::ColumnAt(const TLine& line, std::uint64_t offset) {
  TWalked& walked = Walked(line.key);
  const auto after = std::upper_bound(walked.places.begin(), walked.places.end(), offset,
                                      [](std::uint64_t o, const TPlace& p) { return o < p.offset; });
  TPlace at = *std::prev(after);
  for (;;) {
    const std::string_view piece = Piece(line, at.offset);
    if (piece.empty() || at.offset + piece.size() > offset) {
      // Measured from at.column, since a tab's width depends on where it stands. At the line's end
      // the piece is empty and at.column is the answer.
      const std::string_view before = piece.substr(0, static_cast<std::size_t>(offset - at.offset));
      return at.column + PieceWidth(before, line.utf8, line.linuxForm, at.column);
    }
    const TPieceSize size = MeasurePiece(piece, line.utf8, line.linuxForm, at.column);
    at = {at.column + size.width, at.offset + piece.size()};
    Note(walked, at, size.wide);
  }
}

std::vector<host::Cell> TLongLineShapes::Part(const TLine& line, std::uint64_t column, std::size_t count, TLineColors colors) {
  TWalked& walked = Walked(line.key);
  const auto after = std::upper_bound(walked.places.begin(), walked.places.end(), column,
                                      [](std::uint64_t c, const TPlace& p) { return c < p.column; });
  TPlace at = *std::prev(after);
  std::vector<host::Cell> cells;
  while (cells.size() < count) {
    const std::string_view piece = Piece(line, at.offset);
    if (piece.empty()) break;
    const TPlace next{0, at.offset + piece.size()};
    // Before the first cell is gathered, pieces that end at or before the column are measured and
    // passed over. With at.column 4000, a width of 50 and column 4050, the next piece is the first
    // one shown.
    if (cells.empty()) {
      const TPieceSize size = MeasurePiece(piece, line.utf8, line.linuxForm, at.column);
      if (at.column + size.width <= column) {
        at = {at.column + size.width, next.offset};
        Note(walked, at, size.wide);
        continue;
      }
    }
    // A byte a cell: straight to the column, and no more shaped than is shown.
    if (OneCellEach(piece, line.utf8, line.linuxForm)) {
      // For at.column 4000 and column 4010 the skip is 10. In later pieces at.column is past the
      // column, and the max gives 0 where the subtraction would wrap.
      const auto skip = static_cast<std::size_t>(std::max(column, at.column) - at.column);
      const std::string_view shown = piece.substr(skip, count - cells.size());
      const TShapedLine shaped = ShapePiece(shown, line.utf8, line.linuxForm, colors, at.column + skip);
      cells.insert(cells.end(), shaped.cells.begin(), shaped.cells.end());
      at = {at.column + piece.size(), next.offset};
      Note(walked, at, false);
      continue;
    }
    // Here cells and bytes may differ in number, so the whole piece is shaped first and the cells
    // before the column are left out afterwards.
    const TShapedLine shaped = ShapePiece(piece, line.utf8, line.linuxForm, colors, at.column);
    const auto from = static_cast<std::size_t>(std::max(column, at.column) - at.column);
    const std::size_t taken = std::min(shaped.cells.size() - std::min(from, shaped.cells.size()), count - cells.size());
    cells.insert(cells.end(), shaped.cells.begin() + static_cast<std::ptrdiff_t>(from),
                 shaped.cells.begin() + static_cast<std::ptrdiff_t>(from + taken));
    at = {at.column + shaped.cells.size(), next.offset};
    Note(walked, at, HoldsWide(shaped.cells));
  }
  return cells;
}

TLongLineShapes::TWalked& TLongLineShapes::WalkedWhole(const TLine& line) {
  Width(line);
  return Walked(line.key);
}

// Entries of atPlaces match those of places by index, so the line must have been walked to its
// end. Erasing the oldest width or adding one can move the others, so a reference returned earlier
// may no longer hold.
TLongLineShapes::TWrapped& TLongLineShapes::WrappedAt(const TLine& line, TWalked& walked, std::size_t width) {
  for (TWrapped& wrapped : walked.wrapped)
    if (wrapped.width == width) return wrapped;
  if (walked.wrapped.size() >= kWidthsKept) walked.wrapped.erase(walked.wrapped.begin());
  TWrapped& wrapped = walked.wrapped.emplace_back(TWrapped{width, {}});
  TRowAt at;
  wrapped.atPlaces.push_back(at);
  for (std::size_t place = 0; place + 1 < walked.places.size(); ++place) {
    BreakSpan(line, walked, place, width, at, [](const TRowAt&) { return true; });
    wrapped.atPlaces.push_back(at);
  }
  return wrapped;
}

bool TLongLineShapes::BreakCells(std::uint64_t first, std::uint64_t end, std::span<const host::Cell> cells,
                                 std::size_t width, TRowAt& at, const TTake& take) {
  // The strict comparison gives an exactly full row no successor until more cells follow. At width
  // 80, an end of 200 breaks at 80 and 160, an end of 160 at 80 alone.
  while (at.start + width < end) {
    std::uint64_t next = at.start + width;
    // A wide character that does not fit the last column starts the next row.
    const std::uint64_t last = next - 1;
    // At width 80, a wide character at column 79 makes the next row start at 79. At width 1 the
    // step back would leave next equal to at.start, and the loop would not end.
    if (width > 1 && last >= first && last - first < cells.size() && (cells[last - first].style & host::kWide)) --next;
    const TRowAt broken{at.row + 1, next};
    if (!take(broken)) return false;
    // Moved after take has agreed, so a refusal leaves at on the row before the refused one, which
    // RowOf returns.
    at = broken;
  }
  return true;
}

bool TLongLineShapes::BreakSpan(const TLine& line, const TWalked& walked, std::size_t place, std::size_t width,
                                TRowAt& at, const TTake& take) {
  const TPlace& from = walked.places[place];
  const TPlace& to = walked.places[place + 1];
  if (!from.wide) return BreakCells(from.column, to.column, {}, width, at, take);
  // No wide character crosses the end of a piece.
  for (TPlace piece = from; piece.offset < to.offset;) {
    const std::string_view bytes = Piece(line, piece.offset);
    if (bytes.empty()) break;
    std::vector<host::Cell> cells;
    std::uint64_t end = piece.column + bytes.size();
    if (!OneCellEach(bytes, line.utf8, line.linuxForm)) {
      // The colours have no effect here: the number of cells and their wide flags are what is
      // used.
      cells = ShapePiece(bytes, line.utf8, line.linuxForm, {0x07, 0x0F}, piece.column).cells;
      end = piece.column + cells.size();
    }
    if (!BreakCells(piece.column, end, cells, width, at, take)) return false;
    piece = {end, piece.offset + bytes.size()};
  }
  return true;
}

TLongLineShapes::TRows TLongLineShapes::Rows(const TLine& line, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  TWalked& walked = WalkedWhole(line);
  // Rounded up, with one row for an empty line: at width 80, 200 cells give 279 / 80 = 3 rows and
  // 160 cells give 239 / 80 = 2.
  if (!walked.wide) return {std::max<std::uint64_t>((walked.places.back().column + width - 1) / width, 1), true};
  return {WrappedAt(line, walked, width).atPlaces.back().row + 1, false};
}

std::vector<std::uint64_t> TLongLineShapes::RowStarts(const TLine& line, std::size_t width, std::uint64_t row,
                                                      std::size_t count) {
  width = std::max<std::size_t>(width, 1);
  TWalked& walked = WalkedWhole(line);
  std::vector<std::uint64_t> starts;
  if (!walked.wide) {
    const std::uint64_t rows = Rows(line, width).count;
    for (std::uint64_t r = row; r < rows && starts.size() < count; ++r) starts.push_back(r * width);
    return starts;
  }
  const std::vector<TRowAt>& atPlaces = WrappedAt(line, walked, width).atPlaces;
  // The last place in the row or above it.
  std::size_t place = static_cast<std::size_t>(
      std::upper_bound(atPlaces.begin(), atPlaces.end(), row, [](std::uint64_t r, const TRowAt& at) { return r < at.row; }) -
      atPlaces.begin() - 1);
  TRowAt at = atPlaces[place];
  // BreakSpan offers the rows after at, not the one at stands in, so that one is added here.
  if (at.row == row && count > 0) starts.push_back(at.start);
  const auto take = [&](const TRowAt& next) {
    if (starts.size() >= count) return false;
    if (next.row >= row) starts.push_back(next.start);
    return true;
  };
  for (; place + 1 < walked.places.size() && starts.size() < count; ++place)
    if (!BreakSpan(line, walked, place, width, at, take)) break;
  return starts;
}

std::uint64_t TLongLineShapes::RowOf(const TLine& line, std::size_t width, std::uint64_t column) {
  width = std::max<std::size_t>(width, 1);
  TWalked& walked = WalkedWhole(line);
  // Column 160 of a line of 160 cells at width 80 would come out as row 2; the cap makes it the
  // last row, 1.
  if (!walked.wide) return std::min(column / width, Rows(line, width).count - 1);
  const std::vector<TRowAt>& atPlaces = WrappedAt(line, walked, width).atPlaces;
  // The last place whose row starts at the column or before it: the column's row starts
  // in the cells up to the next place.
  const auto place = static_cast<std::size_t>(
      std::upper_bound(atPlaces.begin(), atPlaces.end(), column,
                       [](std::uint64_t c, const TRowAt& at) { return c < at.start; }) -
      atPlaces.begin() - 1);
  TRowAt at = atPlaces[place];
  // The first row starting past the column is refused, which leaves at on the row wanted. After
  // the last place there is no span, and its own row is the answer.
  if (place + 1 < walked.places.size())
    BreakSpan(line, walked, place, width, at, [column](const TRowAt& next) { return next.start <= column; });
  return at.row;
}

}  // namespace textview
