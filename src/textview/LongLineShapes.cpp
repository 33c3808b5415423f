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

}  // namespace

TLongLineShapes::TWalked& TLongLineShapes::Walked(std::uint64_t key) {
  if (walked_.size() >= kWalkedMax && !walked_.contains(key)) walked_.clear();
  return walked_[key];
}

std::string_view TLongLineShapes::Piece(const TLine& line, std::uint64_t offset) {
  const std::string_view bytes = line.read(offset, kPiece);
  return bytes.size() < kPiece ? bytes : bytes.substr(0, PieceEnd(bytes, line.utf8));
}

void TLongLineShapes::Note(TWalked& walked, TPlace place) {
  if (place.offset <= walked.places.back().offset) return;
  if (walked.places.size() >= kPlacesMax) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walked.places.size(); i += 2) walked.places[kept++] = walked.places[i];
    walked.places.resize(kept);
  }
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
    at = {at.column + PieceWidth(piece, line.utf8, line.linuxForm, at.column), at.offset + piece.size()};
    Note(walked, at);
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
      const std::string_view before = piece.substr(0, static_cast<std::size_t>(offset - at.offset));
      return at.column + PieceWidth(before, line.utf8, line.linuxForm, at.column);
    }
    at = {at.column + PieceWidth(piece, line.utf8, line.linuxForm, at.column), at.offset + piece.size()};
    Note(walked, at);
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
    if (cells.empty()) {
      const std::size_t width = PieceWidth(piece, line.utf8, line.linuxForm, at.column);
      if (at.column + width <= column) {
        at = {at.column + width, next.offset};
        Note(walked, at);
        continue;
      }
    }
    // A byte a cell: straight to the column, and no more shaped than is shown.
    if (OneCellEach(piece, line.utf8, line.linuxForm)) {
      const auto skip = static_cast<std::size_t>(std::max(column, at.column) - at.column);
      const std::string_view shown = piece.substr(skip, count - cells.size());
      const TShapedLine shaped = ShapePiece(shown, line.utf8, line.linuxForm, colors, at.column + skip);
      cells.insert(cells.end(), shaped.cells.begin(), shaped.cells.end());
      at = {at.column + piece.size(), next.offset};
      Note(walked, at);
      continue;
    }
    const TShapedLine shaped = ShapePiece(piece, line.utf8, line.linuxForm, colors, at.column);
    const auto from = static_cast<std::size_t>(std::max(column, at.column) - at.column);
    const std::size_t taken = std::min(shaped.cells.size() - std::min(from, shaped.cells.size()), count - cells.size());
    cells.insert(cells.end(), shaped.cells.begin() + static_cast<std::ptrdiff_t>(from),
                 shaped.cells.begin() + static_cast<std::ptrdiff_t>(from + taken));
    at = {at.column + shaped.cells.size(), next.offset};
    Note(walked, at);
  }
  return cells;
}

}  // namespace textview
