/*
 * Includes the game module header; main itself just returns 0.
 */
#include "game/GameModule.h"
int main() { return 0; }
