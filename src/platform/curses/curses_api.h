#pragma once

// The one place the curses headers come in, with the wide-character interface switched on.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
