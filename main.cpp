#include <cstdlib>

#include "app/Startup.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/EndSignals.h"
#include "platform/win/MessageQueue.h"

// No arguments are read: everything the converter needs comes from its windows and its settings file.
int main()
{
    TStartOptions options;
    // Before any thread starts: a logout, a closed terminal or Ctrl+C then stops a job as closing the
    // window does, instead of leaving its file cut where the tool was.
    options.EndSignals = CatchEndSignals();
    // The display going away (the X server ended with the session) is one more such request.
    SetDisplayLostHandler(RequestEnd);
    // The end-to-end tests start the program dozens of times; they shorten the splash's wait with
    // OMBRIX_SPLASH_MS (milliseconds). Nobody else sets it, and a value that is no number is ignored.
    if (const char* ms = std::getenv("OMBRIX_SPLASH_MS")) {
        int value = 0;
        if (TryStrToInt(ms, value) && value >= 0)
            options.SplashMs = value;
    }
    return RunProgram(options);
}
