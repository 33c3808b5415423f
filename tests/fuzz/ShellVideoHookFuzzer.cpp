// ShellVideoHook and the print-screen hook on any sequence of requests, with any register
// values: the cursor stays inside the window's region and nothing outside it changes.
// The first bytes of an input set up the screen; the rest are the requests.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "ShellScreen.h"
#include "archive/ShellVideoHook.h"

namespace {

using archive::VideoRegs;

enum class Request : std::uint8_t { SetMode, SetCursor, ScrollUp, Teletype, PrintScreen, Other, kMaxValue = Other };

char32_t Character(FuzzedDataProvider& input) {
  return input.ConsumeBool() ? input.ConsumeIntegralInRange<char32_t>(0, 0x20) : input.ConsumeIntegral<char32_t>();
}

VideoRegs AnyRegisters(FuzzedDataProvider& input) {
  VideoRegs regs;
  regs.ah = input.ConsumeIntegral<std::uint8_t>();
  regs.al = input.ConsumeIntegral<std::uint8_t>();
  regs.bh = input.ConsumeIntegral<std::uint8_t>();
  regs.bl = input.ConsumeIntegral<std::uint8_t>();
  regs.ch = input.ConsumeIntegral<std::uint8_t>();
  regs.cl = input.ConsumeIntegral<std::uint8_t>();
  regs.dh = input.ConsumeIntegral<std::uint8_t>();
  regs.dl = input.ConsumeIntegral<std::uint8_t>();
  return regs;
}

void Make(Request request, FuzzedDataProvider& input) {
  if (request == Request::PrintScreen) return archive::ShellPrintScreenHook();
  VideoRegs regs = AnyRegisters(input);
  switch (request) {
    case Request::SetMode: regs.ah = 0x00; break;
    case Request::SetCursor: regs.ah = 0x02; break;
    case Request::ScrollUp: regs.ah = 0x06; break;
    case Request::Teletype:
      regs.ah = 0x0E;
      regs.al = Character(input);
      break;
    default: break;
  }
  archive::ShellVideoHook(regs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string setUp = input.ConsumeBytesAsString(fuzz::ShellScreen::kSetUpBytes);
  const fuzz::ShellScreen screen(setUp);
  while (input.remaining_bytes() > 0) {
    Make(input.ConsumeEnum<Request>(), input);
    screen.CheckCursor();
  }
  screen.CheckCells();
  return 0;
}
