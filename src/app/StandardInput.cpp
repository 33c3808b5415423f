/*
 * Moves redirected standard input to a new descriptor and puts the controlling terminal in its
 * place.
 */
#include "app/StandardInput.h"

#include <fcntl.h>
#include <unistd.h>

namespace app {

StandardInput TakeStandardInput() {
  if (isatty(STDIN_FILENO)) return {};
  const host::dos::UniqueFd tty(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!tty.Valid()) return {false, {}};
  // Must precede dup2, which closes the old descriptor 0; the minimum of 3 keeps the copy clear of
  // the standard descriptors.
  host::dos::UniqueFd pipe(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3));
  if (!pipe.Valid() || dup2(tty.Get(), STDIN_FILENO) < 0) return {false, {}};
  return {true, std::move(pipe)};
}

}  // namespace app
