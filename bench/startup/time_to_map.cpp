// Starts a program and reports how long its window titled <title> took to be mapped
// on the X display, then its peak resident memory half a second later; ends it.
// Watching the root window's map events costs the program nothing, unlike polling.
// TIME_TO_MAP_LINGER_MS lets the program run longer after its map before it is ended
// (a program under valgrind needs seconds to paint its first frame).
// Usage: time_to_map <title> <program> [argument...]   prints "<milliseconds> <peak KiB>"
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

bool titled(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return same;
}

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_to_map <title> <program> [argument...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "time_to_map: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && titled(display, event.xmap.window, argv[1]))
            break;
    }
    const auto mapped = std::chrono::steady_clock::now();

    const char* linger = std::getenv("TIME_TO_MAP_LINGER_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(linger ? std::atol(linger) : 500));
    const long peak = peakKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    const auto ms = std::chrono::duration<double, std::milli>(mapped - started).count();
    std::printf("%.1f %ld\n", ms, peak);
    return 0;
}
