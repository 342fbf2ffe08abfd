/* Clicks for an unattended run of the game in SDL's offscreen window: loaded with LD_PRELOAD by
 * scripts/idle-figures.sh, it pushes left-button presses into SDL's event queue at given times, so
 * the game is led to a screen through its own input handling, as a player would lead it, in any
 * build (the shipped one has no option that opens a screen directly).
 *   IDLE_CLICKS="4:640,214 9.5:1180,60"   seconds after the first poll : x,y in window pixels from
 *                                         the top left; a press, and its release 0.1 s later
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxClicks = 32 };
static struct {
    double at;
    int x, y, stage; /* 0 waiting, 1 pressed, 2 released */
} clicks[kMaxClicks];
static int clickCount = -1;
static Uint64 start;

static void ReadClicks(void) {
    clickCount = 0;
    const char* text = getenv("IDLE_CLICKS");
    while (text && *text && clickCount < kMaxClicks) {
        double at;
        int x, y, used = 0;
        if (sscanf(text, " %lf:%d,%d%n", &at, &x, &y, &used) != 3 || used == 0) {
            fprintf(stderr, "idle-clicks: cannot read IDLE_CLICKS at '%s'\n", text);
            break;
        }
        clicks[clickCount].at = at;
        clicks[clickCount].x = x;
        clicks[clickCount].y = y;
        clicks[clickCount].stage = 0;
        ++clickCount;
        text += used;
    }
    start = SDL_GetPerformanceCounter();
}

static void Button(Uint32 type, int x, int y) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

int SDL_PollEvent(SDL_Event* event) {
    static int (*real)(SDL_Event*) = NULL;
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (clickCount < 0) ReadClicks();
    const double now = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
    for (int i = 0; i < clickCount; ++i) {
        if (clicks[i].stage == 0 && now >= clicks[i].at) {
            Button(SDL_MOUSEBUTTONDOWN, clicks[i].x, clicks[i].y);
            clicks[i].stage = 1;
        } else if (clicks[i].stage == 1 && now >= clicks[i].at + 0.1) {
            Button(SDL_MOUSEBUTTONUP, clicks[i].x, clicks[i].y);
            clicks[i].stage = 2;
        }
    }
    return real(event);
}
