#include "CUtil/fatal.h"

#include <cstdlib>

namespace zorvecc {

void end_process(const Message& message) {
  IOPrintErrorMessageStartupShutdown(message.text());
  std::exit(1);
}

void fatal(Site site, const char* text) {
  char location[512] = "";
  if (site.file != nullptr && site.file[0] != '\0') {
    ZSnprintf(location, sizeof location, "file =  %s, line = %d", site.file, site.line);
  }
  end_process(Message("Fatal error in Zorvec/C: %s\n%s", text, location));
}

void fatal_status(Site site, Zerror status) { fatal(site, CoreMessage(status).text()); }

}  // namespace zorvecc
