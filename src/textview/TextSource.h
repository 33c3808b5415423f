// The bytes a text window shows, read by position: a file on disk, or a stream spooled
// into a temporary file as far as the view needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace textview {

class TTextSource {
 public:
  virtual ~TTextSource() = default;
  // The bytes known so far: a file's size when last looked at, a stream's bytes spooled.
  virtual std::uint64_t Size() const = 0;
  // Reads up to into.size() bytes at `offset`; fewer at the end, or where the file shrank.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> into) = 0;
  // Looks again for bytes added since (a file that grew or shrank); true when Size()
  // changed.
  virtual bool Refresh() = 0;
  // False while more bytes may still come in without a Refresh finding them (a stream
  // not yet at its end).
  virtual bool Complete() const = 0;
  // The view needs the bytes up to `offset`: a stream reads on that far, plus its
  // bounded read-ahead, as its data arrives.
  virtual void Want(std::uint64_t offset) { (void)offset; }
  // A descriptor that turns readable when bytes have come for Refresh to take (a
  // stream's); -1 for none.
  virtual int ArrivalDescriptor() const { return -1; }
  // Called on the event loop whenever bytes arrived without a Refresh (a stream).
  virtual void OnGrowth(std::function<void()> handler) { (void)handler; }
  // A read failed (once the critical-error prompt let it fail); the text ends before it.
  virtual bool ReadFailed() const { return false; }
  // A descriptor that plain reads may read ahead on, on another thread; -1 for none.
  virtual int ReadAheadDescriptor() const { return -1; }
  // The file the bytes are read from, under the name it was opened by (absolute), for
  // following it under that name; nothing for bytes of no named file (a stream).
  struct TNamedFile {
    std::string name;
    int fd = -1;
  };
  virtual std::optional<TNamedFile> NamedFile() const { return std::nullopt; }
  // A second reader of the bytes known now, independent of this one's life (a filter
  // reads through it); nothing where the bytes cannot be read twice (a stream).
  virtual std::unique_ptr<TTextSource> Twin() const { return nullptr; }
  // Whether a twin made now reads on by itself as the text comes; one of a stream or of a
  // text decoded on a thread reads what has come, and a filter reads the text on first.
  virtual bool TwinReadsOn() const { return true; }
  // The number that line n (from 0) carries: n + 1, or for lines taken from another
  // text, the number they carry there.
  virtual std::uint64_t NumberOf(std::uint64_t line) const { return line + 1; }
};

}  // namespace textview
