// Start-up and shut-down.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/ListerApp.h"
#include "app/OpenFiles.h"
#include "app/SettingsCheck.h"
#include "app/SignalGuard.h"
#include "app/StandardInput.h"
#include "app/Switches.h"
#include "archive/LoadConfig.h"
#include "archive/ShellRegion.h"
#include "host/bios/Machine.h"
#include "host/dos/Descriptors.h"
#include "host/terminal/TtyTerminal.h"
#include "locale/FrameworkTexts.h"
#include "print/PrinterChannel.h"
#include "services/ServicesState.h"
#include "tv/Screen.h"

using namespace app;

namespace {

constexpr int kBadSettingExit = 2;
constexpr int kWriteFailedExit = 1;

std::vector<std::string> Parameters(int argc, char** argv) {
  // Empty words give no parameters.
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '\0') parameters.emplace_back(argv[i]);
  return parameters;
}

// Prints a switch's text; a text that cannot be written (a full disk, a closed pipe)
// ends with exit code 1.
int Answer(const SwitchAnswer& answer) {
  std::FILE* stream = answer.toStandardError ? stderr : stdout;
  const bool written = std::fwrite(answer.text.data(), 1, answer.text.size(), stream) == answer.text.size();
  return written && std::fflush(stream) == 0 ? answer.exitCode : kWriteFailedExit;
}

}  // namespace

int main(int argc, char** argv) {
  print::OpenPrinterChannel();
  archive::CaptureShellAttr();
  const std::vector<std::string> parameters = Parameters(argc, argv);
  if (const std::optional<SwitchAnswer> answer = HandleSwitches(parameters)) return Answer(*answer);
  if (const std::optional<std::string> error = SettingsError([](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return kBadSettingExit;
  }
  StandardInput input = TakeStandardInput();
  host::Terminal terminal = input.terminal ? host::OpenTerminal() : host::Terminal{};
  if (!terminal.display || !terminal.input) {
    std::fputs("Velutix braucht ein Terminal (Standardein- und -ausgabe).\n", stderr);
    return 1;
  }
  tv::TScreen::attach(terminal.display.get(), terminal.input.get());
  // A monochrome adapter (video mode 7) shows the attributes the monochrome way.
  tv::TScreen::setMonochrome(host::bios::VideoMode() == 7);
  InstallSignalGuard();
  locale::InstallFrameworkTexts();
  // The application object lives for the whole run, outside the heap budget's reach.
  std::optional<TListerApp> listerApp(std::in_place);
  services::State().LastFileSpec = "*.*";
  host::dos::RaiseDescriptorLimit();
  const TCommandLineOpened opened =
      OpenCommandLineFiles(FileParameters(parameters), std::move(input.pipe), FirstStartCommand(parameters));
  // The windows are on the screen before the configuration is read; its messages come
  // over them. Alt-X typed meanwhile ends the program before that.
  listerApp->paint();
  if (!opened.quitTyped) {
    archive::LoadConfig();
    for (const std::string& directory : opened.directories) OpenSelectedFile(directory);
  }
  listerApp->run();
  listerApp.reset();
  tv::TScreen::detach();
  return 0;
}
